#pragma once

#include <QObject>

class QWidget;

namespace cloud {

class HoverLabel;
class MainTray;

// Keeps a window in the notification area: makes its icon (MainTray), shows or hides the
// window on a double-click of the icon, and hides it there when the window is minimised.
// Where the desktop has no notification area the window stays on the task bar and its own
// label "菜单" offers the icon's menu.
class WindowTray : public QObject
{
    Q_OBJECT
public:
    WindowTray(QWidget *window, HoverLabel *menuLabel);

    MainTray *tray() const { return m_tray; }

    // The window's minimise label.
    void minimise();
    // A double-click on the icon: hides a shown window, shows a hidden or minimised one
    // in the middle of its screen.
    void toggle();

private:
    QWidget *m_window;
    MainTray *m_tray;
};

} // namespace cloud
