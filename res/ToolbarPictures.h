#pragma once

#include <QIcon>

namespace korvel {

// The picture of a toolbar button: the desktop theme's icon for the standard commands (new,
// open, copy, paste, print, print preview) with a picture of ours as the fallback, and a
// picture of ours for every other command. Our pictures are drawn in a 16-unit square at 16,
// 20, 24, 32, 40 and 48 pixels, so they stay sharp at device pixel ratios 1 and 2. An id
// without a picture gets an empty icon.
QIcon ToolbarIcon(int commandId);
// The theme name of a standard command's icon; empty for the others.
const char* ToolbarThemeIconName(int commandId);
// The program's icon (window icon and the About box picture).
QIcon ProgramIcon();
// The icon of the scene frames: a house on its ground under the sky.
QIcon SceneIcon();

} // namespace korvel
