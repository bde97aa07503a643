/*
 * Keeps one ProfileWindow per owner: raises and activates it while it still exists, and otherwise
 * opens a new one over the owner.
 */
#include "shell/ProfileOpener.h"

#include "finance/ProfileWindow.h"

namespace cloud {

void ProfileOpener::open()
{
    if (m_profile) {
        m_profile->raise();
        m_profile->activateWindow();
        return;
    }
    m_profile = ProfileWindow::open(m_owner);
}

ProfileWindow *ProfileOpener::window() const
{
    return m_profile;
}

} // namespace cloud
