#pragma once

#include <optional>
#include <string>

#include <QString>

class QWidget;

namespace korvel {

// The file dialogs of picture textures, through the program's dialog seam (UiDialogs). Paths
// come back as the raw 8-bit paths the scene keeps.

// Open Texture File: a picture file whose extension, in lower case, is one of "bmp", "jpg",
// "gif", "ico" and "wmf". It starts in the last texture folder, else in the installation's
// Textures folder. Another extension is refused with a message. The chosen file's folder
// becomes the last texture folder. Nothing when cancelled or refused.
std::optional<std::string> ChooseTextureFile(QWidget* parent);

// The target folder of the link commands: the folder of any file chosen or name typed in an
// open dialog with the given title. It starts in the installation's Textures folder, else in
// the last texture folder. Nothing when cancelled.
std::optional<std::string> ChooseLinkTargetFolder(QWidget* parent, const QString& title);

} // namespace korvel
