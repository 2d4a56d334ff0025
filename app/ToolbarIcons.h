#pragma once

#include <QIcon>

namespace korvel {

// The image of a toolbar button, drawn by the program: a small plate in the colour of its
// toolbar with a short sign of the command. Ids without an image of their own get an empty
// plate.
QIcon ToolbarIcon(int commandId);
// The program's icon (window icon and the About box picture).
QIcon ProgramIcon();

} // namespace korvel
