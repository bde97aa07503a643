/*
 * Starts a manual sign-in. On the calling thread, signIn claims the display, saves the remembered
 * account, disables the button and shows the busy state. It then hands the requests to a worker.
 * The worker signs out, reads the form, signs in and shows the outcome, then releases the display
 * so another sign-in can be claimed.
 */
#include "account/SignInFlow.h"

#include "account/AccountRequests.h"
#include "account/RememberedAccount.h"
#include "account/SignInDisplay.h"
#include "account/SignInOutcome.h"
#include "platform/Pacing.h"
#include "ui/Workers.h"

namespace cloud {

namespace {

// Steps after the page is set busy, on the worker: a fresh session, then the sign-in.
void requestAndShow(SignInDisplay *display, int okPauseMs, int failPauseMs)
{
    // The sign-out runs first, so the sign-in starts from a fresh session.
    signOutRequest(); // its reply does not matter
    if (const auto form = display->readForm()) {
        const std::string reply = signInRequest(form->account, form->password, form->captcha);
        display->showSignInOutcome(reply, okPauseMs, failPauseMs, SignInFlow::kWrongAccountCaption);
    }
    // Released on every path, also when the form could not be read, or a later claim would always
    // fail.
    display->release();
}

} // namespace

SignInFlow::SignInFlow(SignInDisplay *display, RememberedAccount *remembered)
    : m_display(display), m_remembered(remembered)
{}

bool SignInFlow::signIn()
{
    // A flow that is still running keeps the display claimed, so a second press returns false and
    // changes nothing.
    if (!m_display->claim())
        return false;
    m_remembered->saveRememberedAccount();
    m_display->setButtonEnabled(false);
    Pacing &pacing = Pacing::instance();
    // Both pauses are drawn before the worker starts, though only one of them is used for the
    // outcome.
    const int failPauseMs = pacing.randomBetween(500, 3000);
    const int okPauseMs = pacing.randomBetween(300, 1300);
    m_display->startBusy();
    m_display->setCaption(kSignInBusyCaption);
    SignInDisplay *display = m_display;
    Workers::start(
        [display, okPauseMs, failPauseMs] { requestAndShow(display, okPauseMs, failPauseMs); });
    return true;
}

} // namespace cloud
