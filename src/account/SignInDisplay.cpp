/*
 * Carries the sign-in page's changes from a worker thread to the window and runs the on-screen
 * sequence of a sign-in reply. Every write goes through write(): it is applied at once on the
 * owning thread and otherwise queued with postToGui, so writes land in call order. Reads go
 * through readFromGui and return an empty optional when they cannot be made. claim() and release()
 * bracket one flow: a second claim fails until release(), queued behind the flow's last write,
 * clears the flag and emits released().
 */
#include "account/SignInDisplay.h"

#include "account/SignInOutcome.h"
#include "app/AppSession.h"
#include "data/DiagnosticLog.h"
#include "platform/Pacing.h"
#include "ui/BusyIndicator.h"
#include "ui/GuiThread.h"
#include "ui/HintLineEdit.h"
#include "ui/LoginWindow.h"
#include "ui/StallWatch.h"

#include <QCheckBox>
#include <QPushButton>
#include <QThread>

#include <thread>

namespace cloud {

namespace {

using namespace std::chrono_literals;

// The success animation lasts about half a second, the failure one a little less; an
// indicator that has not reached its end by then is not going to.
constexpr auto kAnimationWaitLimit = 3s;
constexpr auto kAnimationPoll = 20ms;
// How long an outcome caption stays before the animation's end is awaited.
constexpr auto kOutcomeCaptionTime = 1000ms;

QString qText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

SignInDisplay::SignInDisplay(LoginWindow *window, QObject *parent)
    : QObject(parent), m_window(window), m_windowObject(window), m_guard(this)
{}

LoginWindow *SignInDisplay::window() const
{
    return m_window;
}

bool SignInDisplay::claim()
{
    // compare_exchange_strong lets exactly one of several callers switch false to true; the others
    // see true and get false.
    bool expected = false;
    if (!m_claimed.compare_exchange_strong(expected, true))
        return false;
    ++m_claimCount;
    return true;
}

void SignInDisplay::release()
{
    // Through the same queue as the writes: a new flow cannot start before the last
    // caption of this one has been applied.
    auto giveBack = [this] {
        m_claimed = false;
        emit released();
    };
    // On the owning thread the flag is cleared at once; any writes made earlier on this thread
    // were applied at once as well.
    if (QThread::currentThread() == thread())
        giveBack();
    else
        postToGui(m_guard, giveBack);
}

void SignInDisplay::write(std::function<void(LoginWindow &)> change)
{
    // The window is held weakly: a change queued for a window destroyed meanwhile is dropped
    // rather than applied.
    QPointer<LoginWindow> window = m_window;
    auto apply = [window, change = std::move(change)] {
        if (window)
            change(*window);
    };
    if (QThread::currentThread() == thread())
        apply();
    else
        postToGui(m_guard, std::move(apply));
}

void SignInDisplay::setCaption(std::string_view caption)
{
    const QString text = qText(caption);
    // The signal is emitted inside the change, so listeners hear it on the GUI thread and only
    // once the button shows the text.
    write([this, text](LoginWindow &w) {
        w.signInButton()->setText(text);
        emit captionChanged(text);
    });
}

void SignInDisplay::setButtonEnabled(bool enabled)
{
    // The window keeps the focus of a disabled button out of the edit boxes.
    write([enabled](LoginWindow &w) { w.signInButton()->setEnabled(enabled); });
}

void SignInDisplay::startBusy()
{
    write([](LoginWindow &w) { w.signInBusy()->startBusy(); });
}

void SignInDisplay::showSuccess()
{
    write([](LoginWindow &w) { w.signInBusy()->showSuccess(); });
}

void SignInDisplay::showFailure()
{
    write([](LoginWindow &w) { w.signInBusy()->showFailure(); });
}

void SignInDisplay::hideBusy()
{
    write([](LoginWindow &w) { w.signInBusy()->hide(); });
}

void SignInDisplay::handOver()
{
    write([](LoginWindow &w) {
        StallWatch::mark("sign-in window to hide");
        w.hide();
        StallWatch::mark("sign-in window hidden");
        AppSession::instance().setSignedInFlag(true);
    });
}

void SignInDisplay::copyAccountToSession()
{
    write([](LoginWindow &w) {
        AppSession &session = AppSession::instance();
        session.setAccountName(w.accountEdit()->text().toStdString());
        session.setAccountPassword(w.passwordEdit()->text().toStdString());
    });
}

std::optional<SignInDisplay::FormTexts> SignInDisplay::readForm() const
{
    QPointer<LoginWindow> window = m_window;
    return readFromGui<FormTexts>(m_windowObject, [window] {
        return FormTexts{window->accountEdit()->text().toStdString(),
                         window->passwordEdit()->text().toStdString(),
                         window->captchaEdit()->text().toStdString()};
    });
}

std::optional<bool> SignInDisplay::autoSignInTicked() const
{
    QPointer<LoginWindow> window = m_window;
    return readFromGui<bool>(m_windowObject,
                             [window] { return window->autoSignInBox()->isChecked(); });
}

bool SignInDisplay::waitForIndicator(std::function<bool(const BusyIndicator &)> ended) const
{
    QPointer<LoginWindow> window = m_window;
    // With a 3 s limit and a 20 ms poll, at most about 150 reads are made, plus the time each
    // queued read waits.
    const auto deadline = std::chrono::steady_clock::now() + kAnimationWaitLimit;
    while (true) {
        // Read on the GUI thread, behind the writes already queued: the indicator the
        // flow just restarted is looked at, never the frame of an earlier animation.
        const std::optional<bool> done = readFromGui<bool>(
            m_windowObject, [window, ended] { return ended(*window->signInBusy()); });
        // An unreadable indicator, or workers being told to stop, returns false, which callers
        // take as "no hand-over".
        if (!done || Workers::stopping())
            return false;
        // Reaching the deadline counts as ended too, so a stuck animation delays the flow by at
        // most the limit.
        if (*done || std::chrono::steady_clock::now() >= deadline)
            return true;
        std::this_thread::sleep_for(kAnimationPoll);
    }
}

bool SignInDisplay::waitSuccessEnd() const
{
    return waitForIndicator([](const BusyIndicator &busy) { return busy.successEnded(); });
}

bool SignInDisplay::waitFailureEnd() const
{
    return waitForIndicator([](const BusyIndicator &busy) { return busy.failureEnded(); });
}

void SignInDisplay::showSignInOutcome(const std::string &reply, int okPauseMs, int failPauseMs,
                                      std::string_view wrongAccountCaption)
{
    const SignInOutcome outcome = SignInOutcome::judge(reply, wrongAccountCaption);
    DiagnosticLog::write(LogArea::Account, "sign-in outcome " +
                                               SignInOutcome::kindName(outcome.kind) + " \"" +
                                               outcome.caption + "\"");
    if (outcome.kind == SignInOutcome::Kind::Success) {
        showSuccessOutcome(outcome.caption, okPauseMs);
        return;
    }
    // Any reply other than success re-enables the button. An Unknown reply skips the failure
    // caption and goes straight back to the idle caption with the indicator hidden.
    setButtonEnabled(true);
    if (outcome.kind == SignInOutcome::Kind::Failure)
        showFailureOutcome(outcome.caption, failPauseMs);
    setCaption(kSignInIdleCaption);
    hideBusy();
}

void SignInDisplay::showSuccessOutcome(const std::string &caption, int okPauseMs)
{
    Pacing &pacing = Pacing::instance();
    // Queued like any write, so the account and password are read from the boxes on the GUI thread
    // before the pause starts.
    copyAccountToSession();
    pacing.pause(std::chrono::milliseconds(okPauseMs));
    showSuccess();
    setCaption(caption);
    pacing.pause(kOutcomeCaptionTime);
    if (!waitSuccessEnd())
        return; // the program is ending: no hand-over any more
    // The window is hidden and the signed-in flag set only after the success animation has been
    // seen out.
    handOver();
    setCaption(kSignInIdleCaption);
    hideBusy();
}

void SignInDisplay::showFailureOutcome(const std::string &caption, int failPauseMs)
{
    Pacing &pacing = Pacing::instance();
    pacing.pause(std::chrono::milliseconds(failPauseMs));
    showFailure();
    setCaption(caption);
    pacing.pause(kOutcomeCaptionTime);
    // The result is ignored: a failure returns to idle whether the animation ended, timed out or
    // the program is stopping.
    waitFailureEnd();
}

} // namespace cloud
