/*
 * Runs the operations that change a host on the service. Each start is gated by a flag in
 * m_running and its request goes through runThenCallback. The callback clears the flag, tells the
 * reply, asks the context to reload the list and emits operationFinished. Restart and refund send
 * at once. Reinstall, password and remark first open a window whose button leads back into
 * installSelectedOs, changeHostPassword or setHostRemark. Boxes appear over that window while it
 * exists, else over boxOwner.
 */
#include "hosts/HostOperations.h"

#include "app/AppSession.h"
#include "data/DiagnosticLog.h"
#include "hosts/ChangePasswordWindow.h"
#include "hosts/HostRequests.h"
#include "hosts/ReinstallWindow.h"
#include "hosts/RemarkWindow.h"
#include "ui/GuiThread.h"
#include "ui/MessageBox.h"

#include <QApplication>

namespace cloud {

namespace {

QString qt(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace

HostOperations::HostOperations(HostActionsContext context, QObject *parent)
    : QObject(parent), m_context(std::move(context))
{}

bool HostOperations::isRunning(Operation operation) const
{
    // The enum's five values index m_running directly, in declaration order.
    return m_running[static_cast<std::size_t>(operation)];
}

bool HostOperations::begin(Operation operation)
{
    // Returns false without touching the flag when the operation already runs, so a double click
    // sends one request.
    if (isRunning(operation))
        return false;
    m_running[static_cast<std::size_t>(operation)] = true;
    return true;
}

void HostOperations::end(Operation operation)
{
    m_running[static_cast<std::size_t>(operation)] = false;
}

// Restart: the request, "操作成功，请耐心等待" or the reply itself, then the reload.
bool HostOperations::restartHost(const HostRecord &host)
{
    if (!begin(Operation::Restart))
        return false;
    // The worker lambda captures only the host id, not the record, so the request does not depend
    // on the row staying in the list.
    runThenCallback<std::string>(
        this, [id = host.id] { return HostRequests::restart(id); },
        [this](std::string reply) {
            // Every reply, success or not, ends the operation, tells its notice and reloads.
            end(Operation::Restart);
            tell(HostReplies::restartNotice(reply), boxOwner());
            reloadHostList();
            emit operationFinished(Operation::Restart);
        });
    return true;
}

// Refund: no confirmation; the self-closing "友情提醒", then the reload.
bool HostOperations::requestRefund(const HostRecord &host)
{
    if (!begin(Operation::Refund))
        return false;
    runThenCallback<std::string>(
        this, [id = host.id] { return HostRequests::refund(id); },
        [this](std::string reply) {
            end(Operation::Refund);
            tell(HostReplies::refundNotice(reply), boxOwner());
            reloadHostList();
            emit operationFinished(Operation::Refund);
        });
    return true;
}

ReinstallWindow *HostOperations::openReinstallWindow(const HostRecord &host)
{
    // Only a running install refuses the window; several reinstall windows may be open at once.
    if (isRunning(Operation::Reinstall))
        return nullptr;
    auto *window = new ReinstallWindow(host.id, m_context.parent);
    connect(window, &ReinstallWindow::installRequested, this,
            [this, window] { installSelectedOs(window); });
    window->open(m_context.parent);
    // The list is requested after open, so the window is already visible and shows its loading
    // state meanwhile.
    loadSystems(window);
    return window;
}

// The list arrives while the window is shown; a window closed meanwhile drops it.
void HostOperations::loadSystems(ReinstallWindow *window)
{
    window->setLoading(true);
    runThenCallback<std::vector<OsEntry>>(
        window, [id = window->hostId()] { return HostRequests::osList(id); },
        [window](std::vector<OsEntry> systems) { window->setSystems(systems); });
}

// Install: the window closes at once; without a chosen system nothing is sent.
bool HostOperations::installSelectedOs(ReinstallWindow *window)
{
    // The check comes before the window is read, so a click while an install runs changes nothing
    // and leaves the window open.
    if (isRunning(Operation::Reinstall))
        return false;
    const std::string osId = window->chosenOsId();
    const std::string id = window->hostId();
    // The chosen system and host id are read into locals before close(), so nothing of the window
    // is used afterwards.
    window->close();
    if (osId.empty()) {
        tell(HostReplies::installWithoutSystemNotice(), boxOwner());
        // operationFinished is emitted even though nothing was sent and the flag was never set.
        emit operationFinished(Operation::Reinstall);
        return false;
    }
    // begin's result is ignored because the check above already found the flag clear.
    begin(Operation::Reinstall);
    runThenCallback<std::string>(
        this, [osId, id] { return HostRequests::install(osId, id); },
        [this](std::string reply) {
            end(Operation::Reinstall);
            tell(HostReplies::installNotice(reply), boxOwner());
            reloadHostList();
            emit operationFinished(Operation::Reinstall);
        });
    return true;
}

ChangePasswordWindow *HostOperations::openChangePasswordWindow(const HostRecord &host)
{
    if (isRunning(Operation::ChangePassword))
        return nullptr;
    auto *window = new ChangePasswordWindow(host.id, m_context.parent);
    connect(window, &ChangePasswordWindow::changeRequested, this,
            [this, window] { changeHostPassword(window); });
    window->open(m_context.parent);
    return window;
}

// Password change: two different entries never leave the window; "1000" reloads
// and closes, the known failures are told and the window stays.
bool HostOperations::changeHostPassword(ChangePasswordWindow *window)
{
    if (isRunning(Operation::ChangePassword))
        return false;
    const QString password = window->newPassword();
    if (password != window->repeatedPassword()) {
        // A mismatch is told over the window itself and leaves the flag unset, so the user can
        // correct it and retry.
        tell(HostReplies::passwordMismatchNotice(), window);
        return false;
    }
    begin(Operation::ChangePassword);
    window->setBusy(true);
    // The QPointer becomes null if the window is destroyed while the request runs; each use below
    // checks it, and the box then falls back to boxOwner.
    QPointer<ChangePasswordWindow> guard(window);
    runThenCallback<std::string>(
        this,
        [password = password.toStdString(), id = window->hostId()] {
            return HostRequests::changePassword(password, id);
        },
        [this, guard](std::string reply) {
            end(Operation::ChangePassword);
            if (guard)
                guard->setBusy(false);
            tell(HostReplies::passwordNotice(reply), guard ? guard.data() : boxOwner());
            // On a reply that passwordAccepted rejects there is no reload or close, but the flag
            // is still cleared and operationFinished emitted.
            if (HostReplies::passwordAccepted(reply)) {
                reloadHostList();
                if (guard)
                    guard->close();
            }
            emit operationFinished(Operation::ChangePassword);
        });
    return true;
}

RemarkWindow *HostOperations::openRemarkWindow(const HostRecord &host)
{
    if (isRunning(Operation::Remark))
        return nullptr;
    auto *window = new RemarkWindow(host.id, m_context.parent);
    connect(window, &RemarkWindow::remarkRequested, this,
            [this, window] { setHostRemark(window); });
    window->open(m_context.parent);
    return window;
}

// Remark: sent with the signed-in account's name and password; every answer is told,
// then the list reloads and the window closes.
bool HostOperations::setHostRemark(RemarkWindow *window)
{
    if (!begin(Operation::Remark))
        return false;
    window->setBusy(true);
    // Account name and password are captured as values when the request is sent, not read again on
    // the worker.
    const AppSession &session = AppSession::instance();
    QPointer<RemarkWindow> guard(window);
    runThenCallback<std::string>(
        this,
        [name = session.accountName(), password = session.accountPassword(), id = window->hostId(),
         remark = window->remark().toStdString()] {
            return HostRequests::setRemark(name, password, id, remark);
        },
        [this, guard](std::string reply) {
            end(Operation::Remark);
            tell(HostReplies::remarkNotice(reply), guard ? guard.data() : boxOwner());
            reloadHostList();
            if (guard)
                guard->close();
            emit operationFinished(Operation::Remark);
        });
    return true;
}

QWidget *HostOperations::boxOwner() const
{
    if (m_context.parent && m_context.parent->isVisible())
        return m_context.parent;
    // topLevelWidgets also lists windows that have a parent widget; the parentWidget check skips
    // them.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && !widget->parentWidget())
            return widget;
    }
    return nullptr;
}

void HostOperations::tell(const HostNotice &notice, QWidget *over) const
{
    // Every notice is logged, including those of kind None that show nothing.
    DiagnosticLog::write(LogArea::Hosts,
                         "host operation outcome \"" + notice.title + "\" \"" + notice.text + "\"");
    switch (notice.kind) {
    case HostNotice::Kind::None:
        return;
    case HostNotice::Kind::Message:
        MessageBox::information(over, qt(notice.text));
        return;
    case HostNotice::Kind::Skinned:
        MessageBox::skinned(over, qt(notice.title), qt(notice.text));
        return;
    case HostNotice::Kind::SelfClosing:
        // Every SelfClosing notice uses the refund timeout, whichever operation produced it.
        MessageBox::autoClosing(over, qt(notice.title), qt(notice.text),
                                HostReplies::kRefundNoticeMs);
        return;
    }
}

void HostOperations::reloadHostList() const
{
    // Without the hook the reload is skipped.
    if (m_context.reloadHostList)
        m_context.reloadHostList();
}

} // namespace cloud
