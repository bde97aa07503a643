#pragma once

class QApplication;

namespace cloud {

// Gives the application the name the desktop knows it by, so that the window class
// (X11), the application id (Wayland) and the desktop entry agree and the desktop
// shows the program's icon; and the icon itself for the windows, from the icon theme
// of an installed client or from the copy the program carries.
void applyDesktopIdentity(QApplication &app);

} // namespace cloud
