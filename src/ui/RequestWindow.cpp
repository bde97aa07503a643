/*
 * Allows one request at a time. A close while busy only hides the window and is replayed by
 * closeIfClosedWhileBusy(), which succeeds once endRequest() has cleared the busy flag.
 */
#include "ui/RequestWindow.h"

#include <QCloseEvent>
#include <QPushButton>

namespace cloud {

bool RequestWindow::beginRequest(QPushButton *button)
{
    if (m_busy)
        return false;
    m_busy = true;
    button->setEnabled(false);
    return true;
}

void RequestWindow::endRequest(QPushButton *button)
{
    m_busy = false;
    button->setEnabled(true);
}

void RequestWindow::closeIfClosedWhileBusy()
{
    if (m_closeWhenDone)
        close();
}

void RequestWindow::closeEvent(QCloseEvent *event)
{
    if (m_busy) {
        m_closeWhenDone = true;
        hide();
        // Ignoring the event keeps the window alive for the pending answer.
        event->ignore();
        return;
    }
    emit closed();
    QWidget::closeEvent(event);
}

} // namespace cloud
