/*
 * Counts the send button down once per second on a worker after a code has been sent. The button
 * stays disabled with the seconds left as its caption, then is re-enabled with the ready caption,
 * and the register button is enabled as well.
 */
#include "account/SmsCountdown.h"

#include "platform/Pacing.h"
#include "ui/Workers.h"

namespace cloud {

SmsCountdown::SmsCountdown(ButtonDriver sendButton, ButtonDriver registerButton)
    : m_sendButton(std::move(sendButton)), m_registerButton(std::move(registerButton))
{}

QString SmsCountdown::captionFor(int left)
{
    return QString::number(left) + QLatin1Char('s');
}

void SmsCountdown::run() const
{
    m_sendButton.setEnabled(false);
    // With seconds at 3, the captions are "2s", "1s", "0s", one second apart. A stop request ends
    // the loop early and still restores both buttons.
    for (int i = 1; i <= seconds && !Workers::stopping(); ++i) {
        m_sendButton.setCaption(captionFor(seconds - i));
        Pacing::instance().pause(std::chrono::seconds(1));
    }
    m_sendButton.setEnabled(true);
    // A registration that succeeded meanwhile disabled its button; it is offered again.
    m_registerButton.setEnabled(true);
    m_sendButton.setCaption(QStringLiteral("发送验证码"));
}

} // namespace cloud
