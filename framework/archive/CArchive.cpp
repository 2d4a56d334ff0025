/*
 * Turns values, class tags and whole objects into a growing byte buffer, or reads them back from a
 * filled one, the direction being fixed at construction. Writes pass CheckStoring and append
 * through Put, while reads go through Take, which checks the bounds and advances the position.
 * Objects recurse: WriteObject and ReadObject handle the tag and then call the object's Serialize,
 * which comes back here for its fields. Both directions must take map indices in the same order,
 * because a later class tag holds nothing but an index. The first error stops reads and writes
 * alike, so callers test IsOk() instead of catching exceptions.
 */
#include "framework/archive/CArchive.h"

#include <bit>
#include <cstring>
#include <limits>
#include <utility>

namespace korvel {

namespace {

// A class name or other file text fit for a message: at most 64 bytes, bytes outside printable
// ASCII as \xHH.
std::string Quoted(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text = "'";
    const std::size_t shown = bytes.size() < 64 ? bytes.size() : 64;
    for (std::size_t i = 0; i < shown; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        // The backslash and the quote are escaped too, so an escape in the message cannot be
        // confused with file text: a quote in a name shows as \x27.
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != '\'') {
            text += static_cast<char>(c);
        } else {
            text += "\\x";
            text += kHex[c >> 4];
            text += kHex[c & 0xF];
        }
    }
    if (shown < bytes.size()) {
        text += "...";
    }
    text += "'";
    return text;
}

std::string Hex16(std::uint16_t v) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text = "0x";
    for (int shift = 12; shift >= 0; shift -= 4) {
        text += kHex[(v >> shift) & 0xF];
    }
    return text;
}

std::uint16_t GetLE16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t GetLE32(const std::uint8_t* p) {
    // Each byte is widened to u32 before its shift; as a plain int, a top byte of 0x80 or more
    // would reach the sign bit.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint64_t GetLE64(const std::uint8_t* p) {
    // The upper half must be 64 bits wide before it is shifted by 32, since shifting a u32 by its
    // full width is undefined.
    return static_cast<std::uint64_t>(GetLE32(p)) |
           (static_cast<std::uint64_t>(GetLE32(p + 4)) << 32);
}

} // namespace

CArchive::CArchive() : m_storing(true) {}

// The load map starts with one empty entry, so that index 0 is occupied and the first class read
// lands at index 1, the value m_mapCount then has.
CArchive::CArchive(std::vector<std::uint8_t> data, const CClassRegistry& registry)
    : m_storing(false), m_data(std::move(data)), m_registry(&registry), m_loadMap(1) {}

// ---------------------------------------------------------------- state

void CArchive::Fail(std::string message) {
    FailAt(std::move(message), GetOffset());
}

void CArchive::FailAt(std::string message, std::size_t offset) {
    // Later errors are mostly consequences of the first, so they are dropped here. Warnings have
    // no such test and are passed on even after an error.
    if (IsOk()) {
        m_status.AddError(std::move(message), offset);
    }
}

void CArchive::Warn(std::string message) {
    WarnAt(std::move(message), GetOffset());
}

void CArchive::WarnAt(std::string message, std::size_t offset) {
    m_status.AddWarning(std::move(message), offset);
}

bool CArchive::CheckStoring(const char* what) {
    // An archive that has already failed is refused silently. Using it in the wrong direction is
    // an error of its own and stops all further work.
    if (!IsOk()) {
        return false;
    }
    if (!m_storing) {
        Fail(std::string("cannot write ") + what + " to an archive that is being read");
        return false;
    }
    return true;
}

bool CArchive::CheckLoading(const char* what) {
    if (!IsOk()) {
        return false;
    }
    if (m_storing) {
        Fail(std::string("cannot read ") + what + " from an archive that is being written");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- primitives, storing

void CArchive::Put(const std::uint8_t* bytes, std::size_t n) {
    // Nothing is checked here: callers must have passed CheckStoring first.
    m_data.insert(m_data.end(), bytes, bytes + n);
}

void CArchive::WriteU8(std::uint8_t v) {
    if (CheckStoring("a byte")) {
        m_data.push_back(v);
    }
}

void CArchive::WriteU16(std::uint16_t v) {
    if (CheckStoring("a u16")) {
        const std::uint8_t b[2] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
        Put(b, 2);
    }
}

void CArchive::WriteU32(std::uint32_t v) {
    if (CheckStoring("a u32")) {
        const std::uint8_t b[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                                   static_cast<std::uint8_t>(v >> 16),
                                   static_cast<std::uint8_t>(v >> 24)};
        Put(b, 4);
    }
}

void CArchive::WriteI32(std::int32_t v) {
    WriteU32(static_cast<std::uint32_t>(v));
}

void CArchive::WriteF32(float v) {
    WriteU32(std::bit_cast<std::uint32_t>(v));
}

void CArchive::WriteF64(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    // The low half goes first, so the two u32 writes give the eight little-endian bytes that
    // GetLE64 puts together again.
    WriteU32(static_cast<std::uint32_t>(bits));
    WriteU32(static_cast<std::uint32_t>(bits >> 32));
}

void CArchive::WriteBytes(std::span<const std::uint8_t> bytes) {
    if (CheckStoring("bytes")) {
        Put(bytes.data(), bytes.size());
    }
}

void CArchive::WriteString(std::string_view s) {
    if (!CheckStoring("a string")) {
        return;
    }
    const std::size_t n = s.size();
    // A length of 254 is the single byte FE; 255 becomes FF FF 00. A length of 65534 must already
    // take the u32 form, because the u16 0xFFFE is the marker that ReadString refuses.
    if (n < 0xFF) {
        WriteU8(static_cast<std::uint8_t>(n));
    } else if (n < 0xFFFE) {
        WriteU8(0xFF);
        WriteU16(static_cast<std::uint16_t>(n));
    } else if (n < 0xFFFFFFFFu) {
        WriteU8(0xFF);
        WriteU16(0xFFFF);
        WriteU32(static_cast<std::uint32_t>(n));
    } else {
        // The length is judged before any prefix byte goes out, so a string that is too long
        // leaves the buffer unchanged.
        Fail("a string of " + std::to_string(n) + " bytes is too long for the file");
        return;
    }
    Put(reinterpret_cast<const std::uint8_t*>(s.data()), n);
}

void CArchive::WriteCount(std::size_t n) {
    if (n > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        // Asked first so that an archive being read reports the wrong direction, not the size of
        // the count.
        if (CheckStoring("a count")) {
            Fail("a count of " + std::to_string(n) + " is too large for the file");
        }
        return;
    }
    WriteI32(static_cast<std::int32_t>(n));
}

// ---------------------------------------------------------------- primitives, loading

const std::uint8_t* CArchive::Take(std::size_t n, const char* what) {
    if (!CheckLoading(what)) {
        return nullptr;
    }
    const std::size_t remaining = m_data.size() - m_pos;
    // Comparing n with what remains, instead of adding it to m_pos, keeps a huge n from wrapping
    // around. On failure m_pos stays put, so the error carries the offset where the item begins.
    if (n > remaining) {
        Fail(std::string("unexpected end of data: ") + what + " needs " + std::to_string(n) +
             (n == 1 ? " byte, " : " bytes, ") + std::to_string(remaining) +
             (remaining == 1 ? " remains" : " remain"));
        return nullptr;
    }
    // The pointer leads into m_data itself, so it is good only as long as the buffer is left
    // alone; callers decode or copy from it at once.
    const std::uint8_t* p = m_data.data() + m_pos;
    m_pos += n;
    return p;
}

std::uint8_t CArchive::ReadU8() {
    const std::uint8_t* p = Take(1, "a byte");
    return p != nullptr ? p[0] : 0;
}

std::uint16_t CArchive::ReadU16() {
    const std::uint8_t* p = Take(2, "a u16");
    return p != nullptr ? GetLE16(p) : 0;
}

std::uint32_t CArchive::ReadU32() {
    const std::uint8_t* p = Take(4, "a u32");
    return p != nullptr ? GetLE32(p) : 0;
}

std::int32_t CArchive::ReadI32() {
    const std::uint8_t* p = Take(4, "an i32");
    return p != nullptr ? static_cast<std::int32_t>(GetLE32(p)) : 0;
}

float CArchive::ReadF32() {
    const std::uint8_t* p = Take(4, "an f32");
    return p != nullptr ? std::bit_cast<float>(GetLE32(p)) : 0.0f;
}

double CArchive::ReadF64() {
    const std::uint8_t* p = Take(8, "an f64");
    return p != nullptr ? std::bit_cast<double>(GetLE64(p)) : 0.0;
}

bool CArchive::ReadBytes(std::span<std::uint8_t> out) {
    const std::uint8_t* p = Take(out.size(), "a block of bytes");
    if (p == nullptr) {
        return false;
    }
    // An empty span may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!out.empty()) {
        std::memcpy(out.data(), p, out.size());
    }
    return true;
}

std::string CArchive::ReadString() {
    // Kept so that errors found after the length has been read still point to the start of the
    // string.
    const std::size_t start = GetOffset();
    std::uint32_t n = ReadU8();
    if (n == 0xFF) {
        n = ReadU16();
        if (n == 0xFFFE) {
            FailAt("a wide-character string is not supported", start);
            return {};
        }
        // A longer form than needed is accepted: FF 05 00 reads as length 5, just like the single
        // byte 05.
        if (n == 0xFFFF) {
            n = ReadU32();
        }
    }
    // A failed read answers 0, which would otherwise pass for an empty string.
    if (!IsOk()) {
        return {};
    }
    // Take would refuse this length as well, but it would report the offset behind the length
    // prefix.
    if (n > GetRemaining()) {
        FailAt("a string of " + std::to_string(n) + " bytes does not fit in the " +
                   std::to_string(GetRemaining()) + " bytes that remain",
               start);
        return {};
    }
    if (n == 0) {
        return {};
    }
    const std::uint8_t* p = Take(n, "a string");
    return std::string(reinterpret_cast<const char*>(p), n);
}

std::int32_t CArchive::ReadCount(std::size_t minBytesEach) {
    const std::size_t start = GetOffset();
    const std::int32_t n = ReadI32();
    if (!IsOk()) {
        return 0;
    }
    if (n < 0) {
        FailAt("negative count " + std::to_string(n), start);
        return 0;
    }
    const std::size_t each = minBytesEach > 0 ? minBytesEach : 1;
    // Dividing the remaining bytes avoids the overflow that n * each could cause. With 10 bytes
    // left and 4 per item the limit is 10 / 4 = 2, so a count of 3 fails.
    if (static_cast<std::size_t>(n) > GetRemaining() / each) {
        FailAt("a count of " + std::to_string(n) + " items of at least " + std::to_string(each) +
                   (each == 1 ? " byte" : " bytes") + " does not fit in the " +
                   std::to_string(GetRemaining()) + " bytes that remain",
               start);
        return 0;
    }
    return n;
}

bool CArchive::Skip(std::size_t n) {
    return Take(n, "skipped bytes") != nullptr;
}

// ---------------------------------------------------------------- classes and objects

bool CArchive::TakeMapIndex(std::size_t offset) {
    // After success m_mapCount is the index just taken, and callers use it as such. The limit
    // keeps bit 31 clear, which the long tag form needs for its class flag.
    if (m_mapCount >= kMaxMapIndex) {
        FailAt("too many classes and objects for one archive", offset);
        return false;
    }
    ++m_mapCount;
    return true;
}

void CArchive::WriteClassTag(const CRuntimeClass& cls) {
    // Classes are recognised by the address of their CRuntimeClass, not by name, so a class must
    // be represented by one and the same object throughout.
    const auto found = m_classIndex.find(&cls);
    if (found != m_classIndex.end()) {
        const std::uint32_t index = found->second;
        // Index 3 gives the tag 0x8003. Index 0x7FFF would give 0xFFFF, the new-class tag, so the
        // long form has to begin there.
        if (index < kBigTag) {
            WriteU16(static_cast<std::uint16_t>(kClassTagFlag | index));
        } else {
            WriteU16(kBigTag);
            WriteU32(kBigClassFlag | index);
        }
        return;
    }
    const std::string& name = cls.GetName();
    if (name.empty() || name.size() > 0xFFFF) {
        Fail("class name " + Quoted(name) + " cannot be written");
        return;
    }
    if (!TakeMapIndex(GetOffset())) {
        return;
    }
    // The index is recorded before the record is written, and the reader likewise adds the class
    // to its map before it reads any fields.
    m_classIndex.emplace(&cls, m_mapCount);
    WriteU16(kNewClassTag);
    WriteU16(cls.GetSchema());
    WriteU16(static_cast<std::uint16_t>(name.size()));
    Put(reinterpret_cast<const std::uint8_t*>(name.data()), name.size());
}

const CArchive::LoadEntry* CArchive::ReadClassTag(const CRuntimeClass& expected,
                                                  bool objectPosition) {
    const std::size_t start = GetOffset();
    const auto what = [&]() {
        return (objectPosition ? "an object of class " : "the tag of class ") +
               Quoted(expected.GetName());
    };
    const std::uint16_t tag = ReadU16();
    // This test must come before the tag is compared: a failed read answers 0, which looks like
    // the null tag.
    if (!IsOk()) {
        return nullptr;
    }

    if (tag == kNewClassTag) {
        const std::uint16_t schema = ReadU16();
        const std::uint16_t length = ReadU16();
        // One test covers all three reads, since Take also answers null when the schema or the
        // length could not be read.
        const std::uint8_t* bytes = Take(length, "a class name");
        if (bytes == nullptr) {
            return nullptr;
        }
        const std::string_view name(reinterpret_cast<const char*>(bytes), length);
        const CRuntimeClass* cls = m_registry->Find(name);
        if (cls == nullptr) {
            FailAt("unknown class " + Quoted(name), start);
            return nullptr;
        }
        // The writer introduces a class once and then uses its index. A second record would give
        // one class two indices.
        if (m_classIndex.count(cls) != 0) {
            FailAt("class " + Quoted(name) + " is introduced a second time", start);
            return nullptr;
        }
        if (schema == 0) {
            FailAt("class " + Quoted(name) + " has the invalid schema 0", start);
            return nullptr;
        }
        // A newer schema is only noted; whether to go on is left to the caller, through
        // HasNewerSchema.
        if (schema > cls->GetSchema()) {
            m_newerSchema = true;
        }
        if (!TakeMapIndex(start)) {
            return nullptr;
        }
        m_classIndex.emplace(cls, m_mapCount);
        // m_loadMap grows by one entry for each index taken, so its size stays m_mapCount + 1 and
        // the new entry sits exactly at m_mapCount.
        m_loadMap.push_back(LoadEntry{cls, schema});
        // This points into a vector: the next entry added may move it, so callers must copy what
        // they need before then.
        return &m_loadMap.back();
    }

    if (tag == kNullTag) {
        FailAt("null tag where " + what() + " must stand", start);
        return nullptr;
    }

    std::uint32_t index = 0;
    bool isClass = false;
    if (tag == kBigTag) {
        const std::uint32_t big = ReadU32();
        if (!IsOk()) {
            return nullptr;
        }
        isClass = (big & kBigClassFlag) != 0;
        index = big & ~kBigClassFlag;
    } else {
        isClass = (tag & kClassTagFlag) != 0;
        // The tag 0x8003 is a use of the class at index 3, while 0x0003 refers to the object at
        // index 3.
        index = tag & ~kClassTagFlag & 0xFFFFu;
    }

    // Index 0 is the placeholder. With three indices taken the map has size 4, so 4 is the first
    // index refused.
    if (index == 0 || index >= m_loadMap.size()) {
        FailAt("tag " + Hex16(tag) + " refers to map index " + std::to_string(index) +
                   ", which does not exist yet",
               start);
        return nullptr;
    }
    const LoadEntry& entry = m_loadMap[index];
    // A reference without the class flag is refused whatever it points to; the two branches differ
    // only in the message. Past them, the entry must still prove to be a class and not an object.
    if (!isClass && entry.cls == nullptr) {
        FailAt("reference to object #" + std::to_string(index) + " where " + what() +
                   " must stand (every object is stored once)",
               start);
        return nullptr;
    }
    if (!isClass) {
        FailAt("object reference to map index " + std::to_string(index) +
                   ", which is a class, where " + what() + " must stand",
               start);
        return nullptr;
    }
    if (entry.cls == nullptr) {
        FailAt("class tag refers to map index " + std::to_string(index) +
                   ", which is an object, not a class",
               start);
        return nullptr;
    }
    return &entry;
}

int CArchive::SerializeClass(const CRuntimeClass& cls) {
    if (m_storing) {
        if (!CheckStoring("a class tag")) {
            return -1;
        }
        WriteClassTag(cls);
        if (!IsOk()) {
            return -1;
        }
        m_objectSchema = cls.GetSchema();
        return m_objectSchema;
    }

    const std::size_t start = GetOffset();
    const LoadEntry* entry = ReadClassTag(cls, false);
    if (entry == nullptr) {
        return -1;
    }
    // The class must match exactly; a derived class is refused here, whereas ReadObject accepts
    // one.
    if (entry->cls != &cls) {
        FailAt("class " + Quoted(entry->cls->GetName()) + " where class " + Quoted(cls.GetName()) +
                   " must stand",
               start);
        return -1;
    }
    m_objectSchema = entry->schema;
    return m_objectSchema;
}

void CArchive::WriteObject(CObject& ob) {
    if (!CheckStoring("an object")) {
        return;
    }
    const CRuntimeClass& cls = ob.GetRuntimeClass();
    if (!cls.IsCreatable()) {
        Fail("an object of the abstract class " + Quoted(cls.GetName()) + " cannot be stored");
        return;
    }
    // m_depth counts the objects whose Serialize is running, so the 16th level is still written
    // and the 17th fails. ReadObject has the same limit, so nesting that can be written can also
    // be read.
    if (m_depth >= kMaxObjectDepth) {
        Fail("objects are nested more than " + std::to_string(kMaxObjectDepth) + " deep");
        return;
    }
    WriteClassTag(cls);
    // The object's index is not stored, but it must be counted to keep later class indices in step
    // with the reader. The first object takes 1 for its class and 2 for itself; a second one of
    // that class is tagged 0x8001 and takes 3.
    if (!IsOk() || !TakeMapIndex(GetOffset())) {
        return;
    }
    m_objectSchema = cls.GetSchema();
    ++m_depth;
    ob.Serialize(*this);
    --m_depth;
}

std::unique_ptr<CObject> CArchive::ReadObject(const CRuntimeClass& required) {
    if (!CheckLoading("an object")) {
        return nullptr;
    }
    const std::size_t start = GetOffset();
    if (m_depth >= kMaxObjectDepth) {
        Fail("objects are nested more than " + std::to_string(kMaxObjectDepth) + " deep");
        return nullptr;
    }
    // The required class serves only for messages in this call; whether the class found is
    // acceptable is tested below.
    const LoadEntry* entry = ReadClassTag(required, true);
    if (entry == nullptr) {
        return nullptr;
    }
    // The class and schema are taken out of the entry now, because the push_back below may
    // reallocate m_loadMap and leave entry dangling.
    const CRuntimeClass& cls = *entry->cls;
    const std::uint16_t schema = entry->schema;
    if (!cls.IsDerivedFrom(required)) {
        FailAt("an object of class " + Quoted(cls.GetName()) + " where an object of class " +
                   Quoted(required.GetName()) + " must stand",
               start);
        return nullptr;
    }
    if (!cls.IsCreatable()) {
        FailAt("an object of the abstract class " + Quoted(cls.GetName()), start);
        return nullptr;
    }
    if (!TakeMapIndex(start)) {
        return nullptr;
    }
    // The object's slot must be filled before Serialize runs, so that classes and objects nested
    // in its fields get the indices after it, as they did when written.
    m_loadMap.push_back(LoadEntry{});

    std::unique_ptr<CObject> ob = cls.CreateObject();
    // An object of another class would read these fields by its own layout, so the creator's
    // result must be of exactly the class named by the tag.
    if (ob == nullptr || &ob->GetRuntimeClass() != &cls) {
        FailAt("the creator of class " + Quoted(cls.GetName()) + " gives no object of it", start);
        return nullptr;
    }
    // Set just before Serialize, which can then ask GetObjectSchema for the stored layout. Reading
    // a nested object replaces the value, and it is not restored afterwards.
    m_objectSchema = schema;
    ++m_depth;
    ob->Serialize(*this);
    --m_depth;
    // Serialize returns no result, so a failure within it shows only in the archive's state.
    // Returning null here lets ob destroy the partly filled object.
    if (!IsOk()) {
        return nullptr;
    }
    return ob;
}

} // namespace korvel
