#pragma once

class QWidget;

// Window images on the clipboard, shared by the main frame, the scene frames, their views and
// the 'solar' windows. Failures leave the clipboard as it was and are not reported.
namespace korvel {

// The client area: for a child frame its contents without the title bar, for other widgets the
// whole widget.
void CopyClientToClipboard(QWidget* window);
// The whole window with its frame: a child frame with its title bar; a top-level window as the
// screen shows it with its decoration when the platform can capture it, else its own area.
void CopyWindowToClipboard(QWidget* window);

// A frame window is minimised; its image and size commands are then disabled.
bool IsMinimized(const QWidget* window);

} // namespace korvel
