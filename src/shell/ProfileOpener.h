#pragma once

#include <QPointer>

class QWidget;

namespace cloud {

class ProfileWindow;

// The main window's one ProfileWindow: opened (modal) over its owner, or raised when it is
// already open.
class ProfileOpener
{
public:
    explicit ProfileOpener(QWidget *owner) : m_owner(owner) {}

    void open();
    // The open window; null when none is open.
    ProfileWindow *window() const;

private:
    QWidget *m_owner;
    QPointer<ProfileWindow> m_profile;
};

} // namespace cloud
