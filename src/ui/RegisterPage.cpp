/*
 * Builds the registration page from PageLayout constants: four edit rows spaced by rowStep, a send
 * button sharing the SMS code row, and a full-width registration button under them. The page's
 * height follows from that button. The page performs no request itself. It emits registerRequested
 * (from the button or Enter in either password edit) and smsCodeRequested, and exposes its widgets
 * for the flow to read.
 */
#include "ui/RegisterPage.h"

#include "ui/BusyIndicator.h"
#include "ui/HintLineEdit.h"
#include "ui/PageLayout.h"

#include <QPushButton>

namespace cloud {

using namespace PageLayout;

RegisterPage::RegisterPage(ProgressPhase &phase, QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("分组框注册"));
    createEdits();
    createButtons(phase);
    // Must follow createButtons(), which creates m_button. bottom() is top + height - 1, hence the
    // +1.
    resize(pageWidth, m_button->geometry().bottom() + 1);
}

void RegisterPage::createEdits()
{
    using Masking = HintLineEdit::Masking;
    m_mobile = new HintLineEdit(QStringLiteral("编辑框注册账号"), QStringLiteral("手机号码"),
                                Masking::Never, this);
    m_mobile->setGeometry(0, 0, pageWidth, editHeight);
    m_smsCode = new HintLineEdit(QStringLiteral("编辑框手机验证码"), QStringLiteral("短信验证码"),
                                 Masking::Never, this);
    // Leaves room for the send button. With a page 300 wide, a side button 100 wide and a gap of
    // 8, the edit spans 0 to 192 and the button spans 200 to 300.
    m_smsCode->setGeometry(0, rowStep, pageWidth - sideButtonWidth - gap, editHeight);
    m_password = new HintLineEdit(QStringLiteral("编辑框注册密码"), QStringLiteral("密码"),
                                  Masking::MaskTyped, this);
    m_password->setGeometry(0, 2 * rowStep, pageWidth, editHeight);
    m_confirm = new HintLineEdit(QStringLiteral("编辑框注册密码1"), QStringLiteral("确认密码"),
                                 Masking::MaskTyped, this);
    m_confirm->setGeometry(0, 3 * rowStep, pageWidth, editHeight);

    // Tab from the mobile edit goes to the password edit, as it does from the SMS code edit.
    m_mobile->setTabTarget(m_password);
    m_smsCode->setTabTarget(m_password);
    m_password->setTabTarget(m_confirm);
    // Enter asks whenever the flow is idle, also once a registration has succeeded and its
    // button is disabled; a registration already under way ignores the request.
    connect(m_password, &HintLineEdit::enterReleased, this, &RegisterPage::registerRequested);
    connect(m_confirm, &HintLineEdit::enterReleased, this, &RegisterPage::registerRequested);
}

void RegisterPage::createButtons(ProgressPhase &phase)
{
    m_sendSms = new QPushButton(QStringLiteral("发送验证码"), this);
    m_sendSms->setObjectName(QStringLiteral("按钮发送验证码"));
    m_sendSms->setGeometry(pageWidth - sideButtonWidth, rowStep, sideButtonWidth, editHeight);
    m_sendSms->setCursor(Qt::PointingHandCursor);
    connect(m_sendSms, &QPushButton::clicked, this, &RegisterPage::smsCodeRequested);

    m_button = new QPushButton(QStringLiteral("注册账号"), this);
    m_button->setObjectName(QStringLiteral("按钮注册"));
    // Sits 8 pixels lower than a fifth row would, giving extra space above the button.
    m_button->setGeometry(0, 4 * rowStep + 8, pageWidth, buttonHeight);
    m_button->setCursor(Qt::PointingHandCursor);
    // The busy indicator is placed over the registration button and given the shared phase.
    m_busy = BusyIndicator::overButton(QStringLiteral("图片框注册进度"), QStringLiteral("时钟3"),
                                       phase, m_button);
    connect(m_button, &QPushButton::clicked, this, &RegisterPage::registerRequested);
}

} // namespace cloud
