/*
 * Finds the picture files that the zone textures of a scene link to, redirects those links to
 * another folder, copies the files out, and words the reports on all this. CollectTextureLinks
 * stores the distinct paths in the scene's ValidLinks and BrokenLinks; TextureLinksText and
 * BrokenLinksText read them there, so it has to run first and again after links change.
 * Redirecting and exporting each have a planning step that alters nothing and a second step that
 * carries the plan out, which lets a caller show the plan in between.
 */
#include "scene/TextureLinks.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "render/texture/CTx.h"
#include "render/texture/CTxSerialize.h"
#include "render/texture/TxFiles.h"
#include "scene/CGOb.h"
#include "scene/CGSc.h"

namespace korvel {

namespace {

// The lists show this many entries, then " ... ".
constexpr std::size_t kListedEntries = 12;

// The result is cut at 159 characters. Paths can be longer, so the texts append them as strings
// and send only short fixed phrases and numbers through the buffer.
std::string Format(const char* format, int v) {
    char buf[160];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

std::string FormatText(const char* format, const char* s) {
    char buf[160];
    std::snprintf(buf, sizeof buf, format, s);
    return buf;
}

std::string FormatCountText(const char* format, int v, const char* s) {
    char buf[160];
    std::snprintf(buf, sizeof buf, format, v, s);
    return buf;
}

// Twelve entries are all shown without the dots; with thirteen, the first twelve are followed by
// the dots. Callers print the full count themselves, so a shortened list still tells how many
// there are.
void AppendList(std::string& text, const std::vector<std::string>& entries) {
    for (std::size_t i = 0; i < entries.size() && i < kListedEntries; ++i)
        text += "\n" + entries[i];
    if (entries.size() > kListedEntries)
        text += "\n ... ";
}

// Calls f(objectIndex, zone, texture) for every zone texture, in object and zone order.
template <class F> void ForEachZoneTexture(const CGSc& scene, F f) {
    for (int i = 0; i < scene.GetCount(); ++i) {
        const CGOb* obj = scene.GetObjectAt(i);
        // The test of obj in the loop condition skips an empty object slot, and zones without a
        // texture are passed over, so f always gets a real texture. All zones of one object come
        // in a row, which CollectTextureLinks relies on to count objects.
        for (int z = 0; obj && z < obj->GetZoneCount(); ++z)
            if (CTx* tx = obj->GetZoneTexture(z))
                f(i, z, *tx);
    }
}

// The disk is asked on every call and no answer is kept, so two passes can disagree when a file
// appears or vanishes between them. Callers test IsFromFile first, since the path matters only for
// a texture that came from a file.
bool LinkBroken(const CTx& tx) {
    return !TxFileExistsOnDisk(tx.GetPath());
}

// Inserts path into the sorted list unless it is there.
void InsertSorted(std::vector<std::string>& list, const std::string& path) {
    // The binary search needs the list sorted on entry, and inserting at the position it finds
    // keeps it so. Paths are compared character by character: two spellings of one file that
    // differ in case make two entries.
    const auto at = std::lower_bound(list.begin(), list.end(), path);
    if (at == list.end() || *at != path)
        list.insert(at, path);
}

std::string FileNameOf(const std::string& path) {
    return std::string(TxPathFileName(path));
}

} // namespace

bool HasTextures(const CGSc& scene) {
    bool any = false;
    ForEachZoneTexture(scene, [&](int, int, const CTx&) { any = true; });
    return any;
}

bool HasFileTextures(const CGSc& scene) {
    bool any = false;
    ForEachZoneTexture(scene, [&](int, int, const CTx& tx) { any = any || tx.IsFromFile(); });
    return any;
}

bool HasBrokenLinks(const CGSc& scene) {
    bool any = false;
    // The walk cannot stop early, but once a broken link is found the test of any comes first and
    // spares the remaining disk queries.
    ForEachZoneTexture(
        scene, [&](int, int, const CTx& tx) { any = any || (tx.IsFromFile() && LinkBroken(tx)); });
    return any;
}

// Loops by itself instead of using ForEachZoneTexture because the zone total must include zones
// that have no texture. The two flags make an object count once, however many of its zones are
// textured.
TextureStatistics CollectTextureStatistics(const CGSc& scene) {
    TextureStatistics s;
    s.objects = scene.GetCount();
    for (int i = 0; i < scene.GetCount(); ++i) {
        const CGOb* obj = scene.GetObjectAt(i);
        if (!obj)
            continue;
        s.zones += obj->GetZoneCount();
        bool textured = false;
        bool fromFile = false;
        for (int z = 0; z < obj->GetZoneCount(); ++z) {
            const CTx* tx = obj->GetZoneTexture(z);
            if (!tx)
                continue;
            textured = true;
            ++s.textures;
            // Four bytes are counted per pixel of the base image: 1024 by 512 gives 2097152. The
            // width is widened first so that the whole product is computed in 64 bits; 32768 by
            // 32768 would already overflow a 32-bit int.
            s.textureBytes += std::int64_t(tx->GetWidth()) * tx->GetHeight() * 4;
            if (tx->IsFromFile()) {
                fromFile = true;
                ++s.links;
                if (LinkBroken(*tx))
                    ++s.brokenLinks;
            }
        }
        s.texturedObjects += textured ? 1 : 0;
        s.fileTexturedObjects += fromFile ? 1 : 0;
    }
    return s;
}

// The counts go by zone while the lists hold distinct paths: three zones linked to one missing
// file give brokenLinks 3 and a single entry in the broken list. Both lists are emptied first, so
// nothing from an earlier collection remains, and they are references into the scene, which is why
// it is not const.
TextureLinkCounts CollectTextureLinks(CGSc& scene) {
    std::vector<std::string>& valid = scene.ValidLinks();
    std::vector<std::string>& broken = scene.BrokenLinks();
    valid.clear();
    broken.clear();
    TextureLinkCounts counts;
    int lastObject = -1;
    ForEachZoneTexture(scene, [&](int i, int, const CTx& tx) {
        if (!tx.IsFromFile())
            return;
        ++counts.links;
        // Zones of the same object follow each other, so comparing with the last counted index is
        // enough to count each object once. The start value -1 matches no object index.
        if (i != lastObject) {
            ++counts.fileTexturedObjects;
            lastObject = i;
        }
        if (LinkBroken(tx)) {
            ++counts.brokenLinks;
            InsertSorted(broken, tx.GetPath());
        } else {
            InsertSorted(valid, tx.GetPath());
        }
    });
    return counts;
}

// Keeps the file name of each link and looks for it in the new folder. With brokenOnly, links
// whose file is still found are left out. The scene is not touched; ApplyRedirect does that.
std::vector<TextureLinkChange> PlanRedirect(const CGSc& scene, const std::string& folder,
                                            bool brokenOnly) {
    std::vector<TextureLinkChange> plan;
    ForEachZoneTexture(scene, [&](int i, int z, const CTx& tx) {
        if (!tx.IsFromFile() || tx.GetPath().empty())
            return;
        if (brokenOnly && !LinkBroken(tx))
            return;
        const std::string name = FileNameOf(tx.GetPath());
        if (name.empty())
            return;
        std::string candidate = TxJoinPath(folder, name);
        // A link that already has this path needs no change, and a name absent from the folder is
        // left out so that redirecting does not point a link at a file that isn't there.
        if (candidate == tx.GetPath() || !TxFileExistsOnDisk(candidate))
            return;
        plan.push_back({i, z, tx.GetPath(), std::move(candidate)});
    });
    return plan;
}

int ApplyRedirect(CGSc& scene, const std::vector<TextureLinkChange>& plan) {
    int changed = 0;
    for (const TextureLinkChange& c : plan) {
        const CGOb* obj = scene.GetObjectAt(c.object);
        CTx* tx = obj ? obj->GetZoneTexture(c.zone) : nullptr;
        // The plan holds indexes, not pointers, and the scene may have changed since it was made.
        // An entry is applied only if its zone still has a file texture with the old path; others
        // are skipped and not counted in the result.
        if (!tx || !tx->IsFromFile() || tx->GetPath() != c.oldPath)
            continue;
        tx->SetPath(c.newPath);
        tx->RaiseUploadState(TXS_NEW);
        ++changed;
    }
    return changed;
}

std::vector<TextureExportItem> PlanExport(const std::vector<std::string>& validLinks,
                                          const std::string& folder) {
    std::vector<TextureExportItem> plan;
    // File names already claimed in this export. Standard links and sources that are not pictures
    // are sorted out before the insertion, so they claim no name.
    std::set<std::string> names;
    for (const std::string& source : validLinks) {
        const std::string name = FileNameOf(source);
        TextureExportItem item{source, TxJoinPath(folder, name), TextureExportKind::Copy};
        // The order of the tests decides the kind. Take two sources in different folders, both
        // named wood.bmp: the first is Copy and the second SameName. If the target folder already
        // holds a wood.bmp, the first becomes Existing, but the second is still SameName, because
        // the name is claimed before the target is checked.
        if (IsStandardTextureLink(source))
            item.kind = TextureExportKind::Standard;
        else if (name.empty() || !TxHasPictureExtension(name) || !TxIsRegularFile(source))
            item.kind = TextureExportKind::NotPicture;
        else if (!names.insert(name).second)
            item.kind = TextureExportKind::SameName;
        else if (TxPathTaken(item.target))
            item.kind = TextureExportKind::Existing;
        plan.push_back(std::move(item));
    }
    return plan;
}

TextureExportReport RunExport(const std::vector<TextureExportItem>& plan,
                              const std::string& folder) {
    TextureExportReport r;
    r.folder = folder;
    r.sources = int(plan.size());
    for (const TextureExportItem& item : plan) {
        switch (item.kind) {
        case TextureExportKind::Standard:
            ++r.standard;
            break;
        case TextureExportKind::NotPicture:
            ++r.notPictures;
            break;
        case TextureExportKind::SameName:
            r.sameName.push_back(item.source);
            break;
        case TextureExportKind::Existing:
            ++r.existing;
            break;
        case TextureExportKind::Copy:
            // Only items of kind Copy touch the disk. The copy refuses to replace a file, so a
            // target that appeared after planning is kept and counted with the existing ones.
            switch (TxCopyFileNoReplace(item.source, item.target)) {
            case TxCopyResult::Copied:
                ++r.copied;
                break;
            case TxCopyResult::TargetExists:
                ++r.existing;
                break;
            case TxCopyResult::SourceUnusable:
            case TxCopyResult::Failed:
                ++r.failed;
                break;
            }
            break;
        }
    }
    return r;
}

// ---- Texts ------------------------------------------------------------------------------

std::string TextureStatisticsText(const TextureStatistics& s) {
    std::string t = "Textures' statistics of the active scene";
    t += Format("\n\nNumber of the scene objects %i", s.objects);
    t += Format("\nTotal number of color zones %i", s.zones);
    t += Format("\nNumber of objects with textures %i", s.texturedObjects);
    t += Format("\n\nTotal number of textures %i", s.textures);
    t += "\n(one texture per a color zone)";
    char mb[96];
    // A megabyte is 1048576 bytes here, so 2097152 bytes are shown as 2.00.
    std::snprintf(mb, sizeof mb, "\n\nTextures occupy %.2f MB memory",
                  double(s.textureBytes) / 1048576.0);
    t += mb;
    // Without file links there is no list to offer, so the text ends here without the closing
    // question.
    if (s.links == 0)
        return t + "\n\nNo textures from files";
    t += Format("\n\nNumber of objects with textures from files %i", s.fileTexturedObjects);
    t += Format("\nTotal number of links to texture files %i", s.links);
    t += s.brokenLinks > 0 ? Format("\n\nTotal number of broken links %i", s.brokenLinks)
                           : std::string("\n\nNo broken links");
    t += "\n___________________________";
    t += "\n\nDo you want to see the list";
    // The question offers the broken links when there are some, otherwise all links, so the
    // caller's choice of list has to follow the same test of brokenLinks.
    t += FormatText("\nof%s links to texture files?", s.brokenLinks > 0 ? " broken" : "");
    return t;
}

// The counts in c must come from the same CollectTextureLinks call that filled the scene's lists,
// or the totals and the lists disagree.
std::string TextureLinksText(const CGSc& scene, const TextureLinkCounts& c,
                             const std::function<bool(const std::string&)>& folderExists) {
    const std::vector<std::string>& valid = scene.ValidLinks();
    const std::vector<std::string>& broken = scene.BrokenLinks();
    const bool anyBroken = !broken.empty();
    std::string t = "The list of links to texture files of the active scene";
    t += Format("\n\nNumber of objects with textures from files %i", c.fileTexturedObjects);
    t += Format("\nTotal number of links to texture files %i", c.links);
    // A path goes into one list or the other according to the disk, so the two sizes add up to the
    // number of distinct links.
    t += Format("\nNumber of distinct links %i", int(valid.size() + broken.size()));

    std::vector<std::string> folders;
    for (const std::string& path : valid) {
        const std::string folder = TxPathFolder(path);
        // Folders are taken from valid links only and kept in the order they first appear in the
        // sorted paths. The existence test is supplied by the caller.
        if (folderExists(folder) &&
            std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    }
    if (!folders.empty()) {
        t += FormatCountText("\n\nThe list of %i distinct folder(s) of %s links:",
                             int(folders.size()), anyBroken ? "valid" : "the");
        AppendList(t, folders);
    }
    if (!valid.empty()) {
        t += Format(anyBroken ? "\n\nThe list of %i distinct valid link(s):"
                              : "\n\nThe list of %i distinct link(s):",
                    int(valid.size()));
        AppendList(t, valid);
    }
    // Only this branch ends with a question; with no broken links the text is plain information.
    if (anyBroken) {
        t += Format("\n\nTotal number of broken links %i", c.brokenLinks);
        t += Format("\nNumber of distinct broken links %i", int(broken.size()));
        t += "\n___________________________";
        t += "\n\nDo you want to see the list";
        t += "\nof broken links to texture files?";
    } else {
        t += "\n\nNo broken links";
    }
    return t;
}

// Prints the total by zone from c and the distinct paths from the scene, so both must stem from
// one collection.
std::string BrokenLinksText(const CGSc& scene, const TextureLinkCounts& c) {
    const std::vector<std::string>& broken = scene.BrokenLinks();
    std::string t = "The list of broken links of the active scene";
    t += Format("\n\nTotal number of broken links %i", c.brokenLinks);
    t += Format("\nNumber of distinct broken links %i", int(broken.size()));
    t += "\n\nThe list of distinct broken links:";
    AppendList(t, broken);
    t += "\n\nTo repair broken links, use the Menu option:";
    t += "\n'Edit' / 'Redirect Broken Links To ...'";
    t += "\n\nOnce you are there, do the following.";
    t += "\nOpen a desired folder, select any file";
    t += "\nor type any name, click on 'Open' button.";
    t += "\n\nThe program will search the folder for";
    t += "\nthe same file names as in broken links.";
    t += "\nOnce a file is found, the link will";
    t += "\nbe changed to a new (valid) path.";
    return t;
}

std::string ExportBrokenLinksWarning() {
    return "The scene contains broken links to texture files!"
           "\n\nBefore to export all the texture files"
           "\nof the active scene to a desired folder,"
           "\ntry to repair all the broken links."
           "\n\nTo see and repair broken links,"
           "\nuse the following Menu options:"
           "\n'Edit' / 'List of Broken Links ...'"
           "\n'Edit' / 'Redirect Broken Links To ...'"
           "\n___________________________"
           "\n\nDo you want to see the list"
           "\nof broken links to texture files?";
}

// The number of sources and the outcome of copying are always stated; the other groups appear only
// when they are not empty. Name clashes are listed with their full source paths, because the file
// name alone would not tell which source was left behind.
std::string ExportReportText(const TextureExportReport& r) {
    std::string t = "Export texture files of the active scene";
    t += "\nto the selected target folder:\n" + r.folder;
    t += Format("\n\nTotal number of distinct source files %i", r.sources);
    if (r.standard > 0) {
        t += "\n\nNumber of standard 'tx_' files";
        t += Format(" %i\n(no need to export them)", r.standard);
    }
    if (r.existing > 0) {
        t += "\n\nNumber of files with the same names that";
        t += Format("\nalready exist in the target folder %i", r.existing);
        t += "\nNote: we never overwrite existed files!";
    }
    if (!r.sameName.empty()) {
        t += "\n\nNumber of files not copied because another";
        t += Format("\nsource file has the same name %i:", int(r.sameName.size()));
        AppendList(t, r.sameName);
    }
    if (r.notPictures > 0)
        t += Format("\n\nNumber of sources that are not picture files %i\n(not copied)",
                    r.notPictures);
    if (r.failed > 0)
        t += Format("\n\nNumber of files failed to be copied %i", r.failed);
    t += r.copied > 0 ? Format("\n\nNumber of copied files %i", r.copied)
                      : std::string("\n\nNo files were copied");
    return t;
}

std::string RedirectPlanText(const std::vector<TextureLinkChange>& plan,
                             const std::string& folder) {
    std::string t = "Redirect all links to texture files";
    t += "\nto the selected folder:\n" + folder;
    t += Format("\n\nNumber of links to change %i", int(plan.size()));
    std::vector<std::string> lines;
    // Old and new path form one entry of two lines, so the limit in AppendList counts changes, not
    // lines: twelve changes fill 24 lines.
    for (const TextureLinkChange& c : plan)
        lines.push_back(c.oldPath + "\n  -> " + c.newPath);
    AppendList(t, lines);
    t += "\n___________________________";
    t += "\n\nDo you want to change these links?";
    return t;
}

std::string RedirectNothingText(const std::string& folder) {
    return "None of the linked file names was found in the folder:\n" + folder +
           "\n\nNo link was changed.";
}

} // namespace korvel
