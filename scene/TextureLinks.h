#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace korvel {

class CGSc;
class CTx;

// The links of a scene's picture textures to their files: counts, lists, the texts of the
// link commands, and the plans of redirecting and exporting. A link's file exists when a
// regular file of any size is at its path (TxIsRegularFile); an empty path has none.
// Paths are equal when they are equal byte for byte.

// Some zone of some object has a texture / a texture from a file / a file texture whose
// file is missing.
bool HasTextures(const CGSc& scene);
bool HasFileTextures(const CGSc& scene);
bool HasBrokenLinks(const CGSc& scene);

// The counts of the texture statistics.
struct TextureStatistics {
    int objects = 0;
    int zones = 0;
    int texturedObjects = 0;
    int textures = 0;
    // Width x height x 4 over all zone textures, summed in 64 bits.
    std::int64_t textureBytes = 0;
    int fileTexturedObjects = 0;
    int links = 0;
    int brokenLinks = 0;
};
TextureStatistics CollectTextureStatistics(const CGSc& scene);

// The bookkeeping of the links, rebuilt by CollectTextureLinks.
struct TextureLinkCounts {
    int fileTexturedObjects = 0;
    // Zone textures from files, each counted; and those whose file is missing.
    int links = 0;
    int brokenLinks = 0;
};
// Rebuilds the scene's lists of distinct valid and broken paths (ascending byte order) and
// answers the counts.
TextureLinkCounts CollectTextureLinks(CGSc& scene);

// One link to change: zone z of object i from its path to newPath.
struct TextureLinkChange {
    int object = -1;
    int zone = -1;
    std::string oldPath;
    std::string newPath;
};
// The links that would point into folder: for every file texture (only those whose file is
// missing when brokenOnly; every one with a path otherwise), folder + separator + the link's
// file name when a file exists there. Links that already name that path are left out.
std::vector<TextureLinkChange> PlanRedirect(const CGSc& scene, const std::string& folder,
                                            bool brokenOnly);
// Gives each planned texture its new path (it then loads its picture anew: TXS_NEW). Changes
// whose zone no longer holds a file texture with the planned old path are skipped; answers how
// many links changed.
int ApplyRedirect(CGSc& scene, const std::vector<TextureLinkChange>& plan);

// What exporting one distinct valid link comes to.
enum class TextureExportKind {
    Standard,   // a standard "tx_" file of the installation: never exported
    NotPicture, // not a regular file with a picture extension: not copied
    SameName,   // another source of the same file name comes first: not copied
    Existing,   // something of that name is in the target folder: left as it is
    Copy,       // to be copied
};
struct TextureExportItem {
    std::string source;
    std::string target;
    TextureExportKind kind = TextureExportKind::Copy;
};
std::vector<TextureExportItem> PlanExport(const std::vector<std::string>& validLinks,
                                          const std::string& folder);

// The outcome of an export.
struct TextureExportReport {
    std::string folder;
    int sources = 0;
    int standard = 0;
    int existing = 0;
    int notPictures = 0;
    std::vector<std::string> sameName; // the sources not copied for their name
    int failed = 0;
    int copied = 0;
};
// Copies the planned files, never replacing anything (TxCopyFileNoReplace).
TextureExportReport RunExport(const std::vector<TextureExportItem>& plan,
                              const std::string& folder);

// ---- Texts of the link commands --------------------------------------------------------
// The statistics; ends with a question when the scene has links to files.
std::string TextureStatisticsText(const TextureStatistics& stats);
// The list of links with the scene's current lists; ends with a question when links are broken.
std::string TextureLinksText(const CGSc& scene, const TextureLinkCounts& counts,
                             const std::function<bool(const std::string&)>& folderExists);
std::string BrokenLinksText(const CGSc& scene, const TextureLinkCounts& counts);
// The warning of an export with broken links (it asks to see them).
std::string ExportBrokenLinksWarning();
std::string ExportReportText(const TextureExportReport& report);
// The planned changes of redirecting all links, with the question whether to make them.
std::string RedirectPlanText(const std::vector<TextureLinkChange>& plan, const std::string& folder);
// Nothing in the folder matches any link.
std::string RedirectNothingText(const std::string& folder);

} // namespace korvel
