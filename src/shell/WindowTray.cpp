/*
 * Ties a window to its tray icon. The icon's toggle request shows or hides the window, and the
 * menu label pops the icon's menu just below itself. Minimising hides the window only where a
 * notification area exists. Both the tray and this object are children of the window.
 */
#include "shell/WindowTray.h"

#include "shell/MainTray.h"
#include "ui/HoverLabel.h"

#include <QMenu>
#include <QScreen>
#include <QWidget>

namespace cloud {

WindowTray::WindowTray(QWidget *window, HoverLabel *menuLabel)
    : QObject(window), m_window(window), m_tray(new MainTray(window))
{
    connect(m_tray, &MainTray::toggleRequested, this, &WindowTray::toggle);
    connect(menuLabel, &HoverLabel::clicked, this, [this, menuLabel] {
        m_tray->menu()->popup(menuLabel->mapToGlobal(QPoint(0, menuLabel->height())));
    });
}

// With a notification area the window goes there; without one it stays on the task bar.
void WindowTray::minimise()
{
    if (MainTray::available())
        m_window->hide();
}

void WindowTray::toggle()
{
    if (m_window->isVisible() && !m_window->isMinimized()) {
        m_window->hide();
        return;
    }
    // showNormal also restores a minimised window, which is then centred on its screen's available
    // area; for example, a 900×500 window on a 1920×1040 area moves to (510, 270).
    m_window->showNormal();
    if (const QScreen *screen = m_window->screen())
        m_window->move(screen->availableGeometry().center() - m_window->rect().center());
    m_window->raise();
    m_window->activateWindow();
}

} // namespace cloud
