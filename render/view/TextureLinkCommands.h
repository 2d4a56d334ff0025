#pragma once

#include <functional>

class QWidget;

namespace korvel {

class CGSc;

// What the texture-link commands work on: the dialogs' parent, the scene of the view (asked
// again after every dialog: null or another scene ends the command) and what a changed link
// needs (the document marked modified and every view of it updated).
struct TextureLinkContext {
    QWidget* parent = nullptr;
    std::function<CGSc*()> scene;
    std::function<void()> changed;
};

// The six commands on the links of a scene's picture textures, with their messages and
// dialogs (through UiDialogs). Each answers as the menu's operation does:
//
// Statistics: the counts of objects, zones and textures and their memory; with links to files
// it asks whether to see the list (of broken links when some are broken).
void ShowTextureStatistics(const TextureLinkContext& ctx);
// The folders and distinct links; true when no link is broken (else it offers that list).
bool ShowTextureLinks(const TextureLinkContext& ctx);
// The distinct broken links with the repair hint; true when there are none.
bool ShowBrokenLinks(const TextureLinkContext& ctx);
// Asks for a folder and points every broken link whose file name is found there at that
// file. True when no link is broken afterwards.
bool RedirectBrokenLinks(const TextureLinkContext& ctx);
// Asks for a folder, shows which links would point at the files of the same names there and
// asks before changing them. True when no link is broken afterwards.
bool RedirectAllLinks(const TextureLinkContext& ctx);
// With no broken link: asks for a folder and copies every linked picture file there that is
// not a standard "tx_" file, never replacing anything, and reports what it did. True when
// every file that could be exported was.
bool ExportTextureFiles(const TextureLinkContext& ctx);

} // namespace korvel
