/*
 * Writes and reads the whole record of a scene object, the archive deciding the direction. The
 * order is class header, parent and CS indexes, placement, parameters, name, flags, colours, zones
 * and textures, and both halves must keep to it. Reading rebuilds as it goes: parameters are bound
 * and set, the shape is checked, topology is built, and only then are zones set up and filled.
 * Counts and textures are present from schema 2 and the name from schema 3; for schema 1 the
 * object itself supplies the counts.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "framework/archive/CArchive.h"
#include "render/texture/CTx.h"
#include "scene/CGOb.h"

namespace korvel {

namespace {

// The newest schema of the object record.
constexpr int kObjectSchema = 3;

// Bytes of one zone record: flags and RGBA.
constexpr std::uint64_t kZoneRecordBytes = 4 + 4 * 4;

// What an object record found that it could not take as it was.
struct ReadNotes {
    int replaced = 0; // values that were not finite and got their defaults
};

// A failed archive also gives the fallback but is not counted, so notes.replaced covers only
// values that were really read.
double ReadFinite(CArchive& ar, double fallback, ReadNotes& notes) {
    const double v = ar.ReadF64();
    if (ar.IsOk() && !std::isfinite(v)) {
        ++notes.replaced;
        return fallback;
    }
    return ar.IsOk() ? v : fallback;
}

// One statement for each component keeps the reads in x, y, z order.
CVec ReadVec(CArchive& ar, const CVec& fallback, ReadNotes& notes) {
    CVec v;
    v.x = ReadFinite(ar, fallback.x, notes);
    v.y = ReadFinite(ar, fallback.y, notes);
    v.z = ReadFinite(ar, fallback.z, notes);
    return v;
}

// A colour component: not finite gives the default, else clamped into [0, 1].
float ReadComponent(CArchive& ar, float fallback, ReadNotes& notes) {
    const float v = ar.ReadF32();
    if (ar.IsOk() && !std::isfinite(v)) {
        ++notes.replaced;
        return fallback;
    }
    // A finite value outside the range is clamped without being counted: 1.5 becomes 1.
    return Clamp01(v);
}

void WriteVec(CArchive& ar, const CVec& v) {
    ar << v.x << v.y << v.z;
}

// Every parameter record of obj := the record of a new object of its type with the
// defaults. False when the type gives no such object.
bool ResetToTypeDefaults(CGOb& obj) {
    const std::unique_ptr<CGOb> def = obj.CreateDefault();
    if (!def) {
        return false;
    }
    // The smaller count bounds each loop and a slot empty on either side is passed over, so tables
    // of unequal length are copied only where they overlap.
    for (int k = 0; k < std::min(obj.GetCountN(), def->GetCountN()); ++k) {
        if (obj.ParN(k) && def->ParN(k)) {
            *obj.ParN(k) = *def->ParN(k);
        }
    }
    for (int k = 0; k < std::min(obj.GetCountI(), def->GetCountI()); ++k) {
        if (obj.ParI(k) && def->ParI(k)) {
            *obj.ParI(k) = *def->ParI(k);
        }
    }
    for (int k = 0; k < std::min(obj.GetCountD(), def->GetCountD()); ++k) {
        if (obj.ParD(k) && def->ParD(k)) {
            *obj.ParD(k) = *def->ParD(k);
        }
    }
    return true;
}

} // namespace

void CGOb::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        if (ar.SerializeClass(CGOb::Class()) < 0) {
            return;
        }
        ar << static_cast<std::int32_t>(m_nParent) << static_cast<std::int32_t>(m_nRefCS);
        WriteVec(ar, m_shift);
        WriteVec(ar, m_euler);
        WriteVec(ar, m_origin);

        // Zone records are written only for an object with faces, a zone map and zone arrays;
        // otherwise the record ends after the edge colour.
        const bool zoneRecords = GetFaceCount() > 0 && HasZoneMap() && HasZoneArrays();
        const bool zoneTextures = zoneRecords && GetZoneCount() >= 1;
        ar.WriteCount(m_tableN.size());
        ar.WriteCount(m_tableI.size());
        ar.WriteCount(m_tableD.size());
        ar.WriteI32(m_nZones);
        // An empty slot is written as 0, since the reader expects exactly as many values as the
        // count says.
        for (const CParN* rec : m_tableN) {
            ar.WriteI32(rec ? rec->value : 0);
        }
        for (const CParI* rec : m_tableI) {
            ar.WriteI32(rec ? rec->value : 0);
        }
        for (const CParD* rec : m_tableD) {
            ar.WriteF64(rec ? rec->value : 0.0);
        }
        ar.WriteString(m_name);
        ar << m_flags;
        ar << m_pointsColor[0] << m_pointsColor[1] << m_pointsColor[2];
        ar << m_edgesColor[0] << m_edgesColor[1] << m_edgesColor[2];
        if (!zoneRecords) {
            return;
        }
        for (int z = 0; z < m_nZones; ++z) {
            // A missing zone is written with the default flags and colour, which keeps the number
            // of records equal to m_nZones.
            const CGObZone* zone = GetZone(z);
            const CGObZone fallback;
            const CGObZone& src = zone ? *zone : fallback;
            ar << src.flags << src.color[0] << src.color[1] << src.color[2] << src.color[3];
        }
        if (!zoneTextures) {
            return;
        }
        for (int z = 0; z < m_nZones; ++z) {
            CTx* tx = GetZoneTexture(z);
            ar.WriteU8(tx ? 1 : 0);
            if (tx) {
                ar.WriteObject(*tx);
            }
        }
        return;
    }

    // Taken before the class header, so that failures and warnings point at the start of this
    // object's record.
    const std::size_t start = ar.GetOffset();
    const std::string className(GetClassName());
    const int stored = ar.SerializeClass(CGOb::Class());
    if (stored < 0) {
        return;
    }
    // A newer schema is read as our own (the archive notes that it was newer).
    const int schema = std::min(stored, kObjectSchema);
    ReadNotes notes;

    std::int32_t parent = 0;
    std::int32_t refCS = 0;
    ar >> parent >> refCS;
    StoreParentIndex(parent);
    StoreRefCSIndex(refCS);
    StoreShift(ReadVec(ar, CVec{}, notes));
    StoreEuler(ReadVec(ar, CVec{}, notes));
    StoreOrigin(ReadVec(ar, CVec{}, notes));

    std::int32_t nN = 0;
    std::int32_t nI = 0;
    std::int32_t nD = 0;
    std::int32_t nZ = 0;
    if (schema >= 2) {
        nN = ar.ReadCount(4);
        nI = ar.ReadCount(4);
        nD = ar.ReadCount(8);
        nZ = ar.ReadCount(kZoneRecordBytes);
        if (!ar.IsOk()) {
            return;
        }
        // The three counts are checked together, in 64 bits so that the sum cannot wrap: counts of
        // 1, 1 and 3 need 4 + 4 + 24 = 32 bytes.
        const std::uint64_t need = 4 * static_cast<std::uint64_t>(nN) +
                                   4 * static_cast<std::uint64_t>(nI) +
                                   8 * static_cast<std::uint64_t>(nD);
        if (need > ar.GetRemaining()) {
            ar.FailAt("object of class '" + className + "': " + std::to_string(nN) + " + " +
                          std::to_string(nI) + " + " + std::to_string(nD) +
                          " parameter values do not fit in the " +
                          std::to_string(ar.GetRemaining()) + " bytes that remain",
                      start);
            return;
        }
    }

    // Values go through the records' clamping setters; only the overlap of the
    // stored and the own counts is applied, surplus values are read and dropped.
    BindParamsN();
    // Schema 1 holds no counts, so the object's own stored count is used; a negative one is taken
    // as none.
    if (schema == 1) {
        nN = std::max(GetStoredCountN(), 0);
    }
    const int appliedN = std::min<int>(GetCountN(), nN);
    for (int k = 0; k < nN && ar.IsOk(); ++k) {
        const std::int32_t v = ar.ReadI32();
        if (k < appliedN && ParN(k)) {
            ParN(k)->SetValue(v);
        }
    }
    BindParams();
    if (schema == 1) {
        nI = std::max(GetStoredCountI(), 0);
        nD = std::max(GetStoredCountD(), 0);
    }
    const int appliedI = std::min<int>(GetCountI(), nI);
    for (int k = 0; k < nI && ar.IsOk(); ++k) {
        const std::int32_t v = ar.ReadI32();
        if (k < appliedI && ParI(k)) {
            ParI(k)->SetValue(v);
        }
    }
    const int appliedD = std::min<int>(GetCountD(), nD);
    for (int k = 0; k < nD && ar.IsOk(); ++k) {
        const double v = ar.ReadF64();
        if (k < appliedD && ParD(k)) {
            if (std::isfinite(v)) {
                ParD(k)->SetValue(v);
            } else {
                // The value is dropped and the record keeps what it held after binding.
                ++notes.replaced;
            }
        }
    }
    if (!ar.IsOk()) {
        return;
    }
    // Checked once all values are in, because validity can depend on several of them together, and
    // before BuildTopology, so that the topology is built after any reset.
    if (IsInvalid()) {
        if (ResetToTypeDefaults(*this)) {
            ar.WarnAt("object of class '" + className +
                          "': its parameter values give no valid shape; the type's defaults "
                          "are used",
                      start);
        }
    }
    BuildTopology();

    if (schema >= 3) {
        SetName(ar.ReadString());
    }
    std::uint32_t flags = 0;
    ar >> flags;
    StoreFlags(flags);
    {
        // Each component is read into its own variable because C++ does not fix the order in which
        // call arguments are evaluated. The colour held so far supplies the fallbacks.
        const std::array<float, 3> oldPoints = m_pointsColor;
        const float r = ReadComponent(ar, oldPoints[0], notes);
        const float g = ReadComponent(ar, oldPoints[1], notes);
        const float b = ReadComponent(ar, oldPoints[2], notes);
        SetPointsColor(r, g, b);
        const std::array<float, 3> oldEdges = m_edgesColor;
        const float er = ReadComponent(ar, oldEdges[0], notes);
        const float eg = ReadComponent(ar, oldEdges[1], notes);
        const float eb = ReadComponent(ar, oldEdges[2], notes);
        SetEdgesColor(er, eg, eb);
    }
    if (!ar.IsOk()) {
        return;
    }

    // Reports all replaced values in one warning. The exits that end a complete read call it;
    // those taken after an archive failure do not.
    const auto finish = [&]() {
        if (notes.replaced > 0 && ar.IsOk()) {
            ar.WarnAt("object of class '" + className + "': " + std::to_string(notes.replaced) +
                          (notes.replaced == 1 ? " value was" : " values were") +
                          " not a finite number and got the default",
                      start);
        }
    };

    if (!SetupZones()) {
        finish();
        return;
    }
    if (schema == 1) {
        nZ = std::max(GetStoredZoneCount(), 0);
    }
    // A schema 1 count comes from the object and has not been compared with the archive before
    // this point; 3 zones need 3 * 20 = 60 bytes.
    if (static_cast<std::uint64_t>(nZ) * kZoneRecordBytes > ar.GetRemaining()) {
        ar.FailAt("object of class '" + className + "': " + std::to_string(nZ) +
                      " zone records do not fit in the " + std::to_string(ar.GetRemaining()) +
                      " bytes that remain",
                  start);
        return;
    }
    const int appliedZ = std::min<int>(m_nZones, nZ);
    for (int z = 0; z < nZ && ar.IsOk(); ++z) {
        // Surplus records are skipped by their size, so that the texture part is found at the
        // right place.
        if (z >= appliedZ) {
            ar.Skip(kZoneRecordBytes);
            continue;
        }
        const std::uint32_t zoneFlags = ar.ReadU32();
        std::array<float, 4> rgba{};
        for (int c = 0; c < 4; ++c) {
            rgba[c] = ReadComponent(ar, CGObZone::kDefaultColor[c], notes);
        }
        StoreZoneFlags(z, zoneFlags);
        StoreZoneColor(z, rgba);
    }
    // Runs before the archive is checked, so the zones stored so far are applied even when reading
    // broke off.
    ApplyZoneColors();
    if (!ar.IsOk()) {
        return;
    }

    if (schema >= 2 && GetFaceCount() > 0 && nZ >= 1) {
        for (int z = 0; z < nZ && ar.IsOk(); ++z) {
            const std::uint8_t has = ar.ReadU8();
            if (!ar.IsOk() || has == 0) {
                continue;
            }
            // Needed for a surplus zone too, since the next zone's presence byte comes after the
            // texture.
            std::unique_ptr<CTx> tx = ar.ReadObject<CTx>();
            if (tx && z < appliedZ) {
                StoreZoneTexture(z, std::move(tx));
            }
            // A texture of a zone the object does not have is read and dropped.
        }
    }
    finish();
}

} // namespace korvel
