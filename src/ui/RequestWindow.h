#pragma once

#include "ui/SkinnedWindow.h"

class QPushButton;

namespace cloud {

// A skinned window whose one button asks the service and waits for the answer off the GUI
// thread. Closed while its request runs, it only hides: the answer still reaches the user,
// and the window closes once it has been shown. It emits closed() when it really closes.
class RequestWindow : public SkinnedWindow
{
    Q_OBJECT
public:
    using SkinnedWindow::SkinnedWindow;

    bool isBusy() const { return m_busy; }

signals:
    void closed();

protected:
    // Marks a request begun and disables `button`; false when one is already under way.
    bool beginRequest(QPushButton *button);
    // Marks the request ended and enables `button` again.
    void endRequest(QPushButton *button);
    // After a refusal was shown: closes the window if the user closed it meanwhile.
    void closeIfClosedWhileBusy();

    void closeEvent(QCloseEvent *event) override;

private:
    bool m_busy = false;
    bool m_closeWhenDone = false; // closed by the user while busy
};

} // namespace cloud
