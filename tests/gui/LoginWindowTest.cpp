/*
 * Drives a freshly shown LoginWindow through simulated clicks, key releases and enter/leave
 * events, and checks what it shows and which requests it signals. The fixture gives each test its
 * own window. Its helpers click a navigation row at the centre of its visual rectangle and wait
 * for a sliding panel to come to rest. The window never carries out a request here: QSignalSpy
 * counts signals such as signInRequested and captchaRequested, and tests compare those counts and
 * the current page. A second fixture first makes the window active, because the focus and Tab
 * tests read the application's focus widget.
 */
#include "support/GuiTestEnvironment.h"

#include "ui/AnimatedLogo.h"
#include "ui/BusyIndicator.h"
#include "ui/HintLineEdit.h"
#include "ui/HoverLabel.h"
#include "ui/LoginWindow.h"
#include "ui/PictureBox.h"
#include "ui/SkinArt.h"

#include <QBuffer>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>

#include <functional>
#include <vector>

namespace cloud::test {
namespace {

class LoginWindowTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // A new window per test keeps page, panel positions, animations and focus from leaking
        // between tests.
        window = std::make_unique<LoginWindow>();
        window->show();
    }

    void clickEntry(int row)
    {
        // Clicks the centre of the row's visual rectangle inside the viewport, so the list's own
        // mouse handling changes the selection as a user click would, rather than setting
        // currentRow directly.
        QListWidget *list = window->navList();
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

    static void click(QWidget *widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    // Requires both the position and that no animation is still running, and gives up after 3000
    // ms.
    bool settlesAt(QWidget *box, int x)
    {
        return QTest::qWaitFor([&] { return box->x() == x && !window->animationsRunning(); }, 3000);
    }

    std::unique_ptr<LoginWindow> window;
};

struct BoxCase
{
    const char *name;
    const char *hint;
    HintLineEdit::Masking masking;
};

TEST_F(LoginWindowTest, EditBoxesCarryTheirNamesHintsAndMasking)
{
    using M = HintLineEdit::Masking;
    // Every box starts out holding its hint as text with echo mode Normal, even those masked once
    // typed into. Masking is a separate property from echoMode.
    const BoxCase boxes[] = {
        {"编辑框打码账号", "用户名/账号", M::Never},   {"编辑框打码密码", "密码", M::MaskTyped},
        {"编辑框图片验证码1", "图片验证码", M::Never}, {"编辑框注册账号", "手机号码", M::Never},
        {"编辑框手机验证码", "短信验证码", M::Never},  {"编辑框注册密码", "密码", M::MaskTyped},
        {"编辑框注册密码1", "确认密码", M::MaskTyped}, {"编辑框打码账号3", "用户名/账号", M::Never},
        {"编辑框打码密码3", "手机号码", M::Never},
    };
    for (const BoxCase &box : boxes) {
        auto *edit = window->findChild<HintLineEdit *>(QString::fromUtf8(box.name));
        // Stops at the first missing box so the lines below never dereference null.
        ASSERT_NE(edit, nullptr) << box.name;
        EXPECT_EQ(edit->text(), QString::fromUtf8(box.hint)) << box.name;
        EXPECT_EQ(edit->masking(), box.masking) << box.name;
        EXPECT_EQ(edit->echoMode(), QLineEdit::Normal) << box.name;
    }
}

TEST_F(LoginWindowTest, ControlsCarryTheirNamesAndCaptions)
{
    EXPECT_EQ(window->objectName(), QStringLiteral("LoginWindow"));
    EXPECT_EQ(window->size(), QSize(700, 500));
    const std::pair<const char *, const char *> buttons[] = {{"按钮打码登录", "登录"},
                                                             {"按钮注册", "注册账号"},
                                                             {"按钮发送验证码", "发送验证码"},
                                                             {"按钮打码登录3", "找回密码"}};
    for (const auto &[name, caption] : buttons) {
        auto *button = window->findChild<QPushButton *>(QString::fromUtf8(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->text(), QString::fromUtf8(caption)) << name;
    }
    EXPECT_EQ(window->findChild<QCheckBox *>(QStringLiteral("选择框登录记住密码"))->text(),
              QStringLiteral("记住密码"));
    EXPECT_EQ(window->findChild<QCheckBox *>(QStringLiteral("选择框登录自动登录"))->text(),
              QStringLiteral("自动登录"));
    for (const char *name :
         {"窗口EX1", "图片框LOGO", "图片框EX1", "图片框版本勾", "标签版本", "列表框EX1",
          "选择夹EX1", "分组框登录", "分组框注册", "分组框找回密码", "登录验证码", "图片框登录进度",
          "图片框注册进度", "图片框登录进度3", "标签关闭", "标签最小化"})
        EXPECT_NE(window->findChild<QWidget *>(QString::fromUtf8(name)), nullptr) << name;
    for (const char *name : {"时钟1", "时钟2", "时钟3", "时钟4"})
        EXPECT_NE(window->findChild<QTimer *>(QString::fromUtf8(name)), nullptr) << name;
    EXPECT_EQ(window->captchaPicture()->size(), QSize(105, 41));
    EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("标签版本"))->text(),
              QStringLiteral("恭喜，当前已是最新版本！"));
}

TEST_F(LoginWindowTest, NavigationListHasThreeEntriesWithSignInSelected)
{
    QListWidget *list = window->navList();
    // Asserted so the item(1) and item(2) calls below always have rows to read.
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("登录"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("注册"));
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("找回密码"));
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(window->currentPage(), LoginWindow::SignInPageIndex);
    EXPECT_EQ(window->navPage(), 0);
}

TEST_F(LoginWindowTest, RegisterClickedTwiceSlidesOnce)
{
    QWidget *box = window->registerPage();
    // The first click on row 1 switches the page and starts the slide from an x right of restX.
    clickEntry(1);
    EXPECT_EQ(window->currentPage(), LoginWindow::RegisterPageIndex);
    EXPECT_EQ(window->navPage(), 1);
    EXPECT_GT(box->x(), LoginWindow::restX) << "the panel starts outside and slides in";
    ASSERT_TRUE(settlesAt(box, LoginWindow::restX));
    // Clicking the entry of the page already shown must start no new slide.
    clickEntry(1);
    EXPECT_EQ(box->x(), LoginWindow::restX) << "a second click only re-selects the page";
    EXPECT_FALSE(window->animationsRunning());
    EXPECT_EQ(window->currentPage(), LoginWindow::RegisterPageIndex);
}

TEST_F(LoginWindowTest, RecoveryEntryKeepsThePageAndSignInReturnsWithANewCaptcha)
{
    QSignalSpy web(window.get(), &LoginWindow::recoveryPageRequested);
    QSignalSpy captcha(window.get(), &LoginWindow::captchaRequested);
    // Row 2 emits recoveryPageRequested but leaves the stacked page on sign-in; only navPage, the
    // list's selection, moves to 2.
    clickEntry(2);
    EXPECT_EQ(web.count(), 1);
    EXPECT_EQ(window->currentPage(), LoginWindow::SignInPageIndex);
    EXPECT_EQ(window->navPage(), 2);
    EXPECT_EQ(captcha.count(), 0);

    // Coming back to row 0 from another entry asks for one new captcha and slides the sign-in page
    // in again from right of restX.
    clickEntry(0);
    EXPECT_EQ(captcha.count(), 1);
    EXPECT_EQ(window->navPage(), 0);
    EXPECT_GT(window->signInPage()->x(), LoginWindow::restX);
    EXPECT_TRUE(settlesAt(window->signInPage(), LoginWindow::restX));
}

TEST_F(LoginWindowTest, SignInEntryOnTheSignInPageDoesNothing)
{
    QSignalSpy captcha(window.get(), &LoginWindow::captchaRequested);
    // Unlike the return from row 2, clicking row 0 while navPage is already 0 emits nothing and
    // moves nothing.
    clickEntry(0);
    EXPECT_EQ(captcha.count(), 0);
    EXPECT_EQ(window->signInPage()->x(), LoginWindow::restX);
    EXPECT_FALSE(window->animationsRunning());
}

TEST_F(LoginWindowTest, ForgotPasswordLinkOpensTheRecoveryForm)
{
    QSignalSpy web(window.get(), &LoginWindow::recoveryPageRequested);
    QSignalSpy captcha(window.get(), &LoginWindow::captchaRequested);
    // The link leads to the recovery form page, whose resting position is recoveryRestX rather
    // than restX.
    click(window->signInPage()->forgotPasswordLink());
    EXPECT_EQ(window->currentPage(), LoginWindow::RecoveryPageIndex);
    EXPECT_EQ(web.count(), 0) << "the form page, not the web page";
    EXPECT_TRUE(settlesAt(window->recoveryPage(), LoginWindow::recoveryRestX));
    clickEntry(0);
    EXPECT_EQ(window->currentPage(), LoginWindow::SignInPageIndex);
    EXPECT_EQ(captcha.count(), 1);
}

TEST_F(LoginWindowTest, CloseLabelStopsTheAnimationsAndAsksToClose)
{
    QSignalSpy close(window.get(), &LoginWindow::closeRequested);
    // Three animations are started so the close click has to stop every one, including the logo
    // timer.
    window->startLogoAnimation();
    window->slideInSignIn();
    window->showVersionNotice();
    ASSERT_TRUE(window->animationsRunning());
    click(window->closeLabel());
    EXPECT_EQ(close.count(), 1);
    EXPECT_FALSE(window->animationsRunning());
    EXPECT_FALSE(window->logo()->timer()->isActive());
}

TEST_F(LoginWindowTest, CloseLabelWorksWhileASignInRuns)
{
    QSignalSpy close(window.get(), &LoginWindow::closeRequested);
    // Simulates a sign-in in progress: the button is disabled and its busy indicator is running.
    window->signInButton()->setEnabled(false);
    window->signInBusy()->startBusy();
    click(window->closeLabel());
    EXPECT_EQ(close.count(), 1);
}

TEST_F(LoginWindowTest, CaptionLabelsLightUpUnderTheMouse)
{
    for (HoverLabel *label : {window->closeLabel(), window->minimiseLabel()}) {
        EXPECT_EQ(label->textColour(), SkinColours::labelRest);
        // The enter event is sent straight to the label with a point inside it, so no real mouse
        // pointer is needed.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(label, &enter);
        EXPECT_EQ(label->textColour(), SkinColours::labelHover);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(label, &leave);
        // After leaving, the colour is checked by its raw RGBA value, including an alpha of 0xBB.
        EXPECT_EQ(label->textColour().rgba(), qRgba(0xE6, 0xE6, 0xE6, 0xBB));
    }
    EXPECT_EQ(window->closeLabel()->size(), QSize(14, 22));
    EXPECT_EQ(window->minimiseLabel()->size(), QSize(13, 13));
    EXPECT_EQ(window->minimiseLabel()->text(), QStringLiteral("一"));
}

TEST_F(LoginWindowTest, MinimiseLabelMinimises)
{
    click(window->minimiseLabel());
    // Minimising goes through the window system and is not immediate, so the test waits up to 2000
    // ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->isMinimized(); }, 2000));
}

TEST_F(LoginWindowTest, EnterInThePasswordBoxAndTheButtonAskForSignIn)
{
    QSignalSpy signIn(window.get(), &LoginWindow::signInRequested);
    // The boxes are driven with key releases, and the count is checked after each source of the
    // request.
    QTest::keyRelease(window->passwordEdit(), Qt::Key_Return);
    EXPECT_EQ(signIn.count(), 1);
    click(window->signInButton());
    EXPECT_EQ(signIn.count(), 2);
    QTest::keyRelease(window->accountEdit(), Qt::Key_Return);
    EXPECT_EQ(signIn.count(), 2) << "only the password box reacts to Enter";
}

TEST_F(LoginWindowTest, EnterIsIgnoredWhileASignInRuns)
{
    QSignalSpy signIn(window.get(), &LoginWindow::signInRequested);
    // With the button disabled, Enter from the password box emits nothing, unlike the registration
    // page below.
    window->signInButton()->setEnabled(false);
    QTest::keyRelease(window->passwordEdit(), Qt::Key_Return);
    EXPECT_EQ(signIn.count(), 0);
}

TEST_F(LoginWindowTest, RegistrationRequestsFromButtonsAndBothPasswordBoxes)
{
    QSignalSpy registration(window.get(), &LoginWindow::registerRequested);
    QSignalSpy sms(window.get(), &LoginWindow::smsCodeRequested);
    QSignalSpy recovery(window.get(), &LoginWindow::passwordRecoveryRequested);
    window->navigate(LoginWindow::RegisterPageIndex);
    QTest::keyRelease(window->registerPasswordEdit(), Qt::Key_Return);
    // Return and the keypad Enter both count. With the button click that makes three registration
    // requests; the SMS button is counted apart.
    QTest::keyRelease(window->registerConfirmEdit(), Qt::Key_Enter);
    click(window->registerButton());
    click(window->sendSmsButton());
    EXPECT_EQ(registration.count(), 3);
    EXPECT_EQ(sms.count(), 1);
    // A registration that succeeded disables its button; Enter still asks (the flow decides).
    window->registerButton()->setEnabled(false);
    QTest::keyRelease(window->registerConfirmEdit(), Qt::Key_Return);
    EXPECT_EQ(registration.count(), 4);

    window->showRecoveryForm();
    click(window->recoveryButton());
    EXPECT_EQ(recovery.count(), 1);
}

TEST_F(LoginWindowTest, CaptchaPictureClickAsksForANewCaptcha)
{
    QSignalSpy captcha(window.get(), &LoginWindow::captchaRequested);
    click(window->captchaPicture());
    click(window->captchaPicture());
    EXPECT_EQ(captcha.count(), 2);
}

TEST_F(LoginWindowTest, ImagesFromBytesAndBlankOnGarbage)
{
    // A real PNG of 105 by 41 pixels, the same size as the captcha picture, encoded in memory.
    QImage image(105, 41, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    window->setCaptchaImage(png);
    EXPECT_EQ(window->captchaPicture()->image().size(), QSize(105, 41));
    // Bytes that do not decode leave a null image rather than the previous one.
    window->setCaptchaImage(QByteArray("not an image"));
    EXPECT_TRUE(window->captchaPicture()->image().isNull());
    // Half a PNG has no expectation of its own; it only has to be taken without failing.
    window->setCaptchaImage(png.left(png.size() / 2));
    window->setLogoImage(QByteArray());
    EXPECT_TRUE(window->logoImage()->image().isNull());
}

TEST_F(LoginWindowTest, LogoPlaysOnceAndStopsAtFrameFifty)
{
    AnimatedLogo *logo = window->logo();
    window->startLogoAnimation();
    EXPECT_EQ(logo->frameIndex(), 0);
    // One tick every 40 ms. The test calls tick() directly instead of waiting 50 × 40 = 2000 ms.
    EXPECT_EQ(logo->timer()->interval(), 40);
    EXPECT_TRUE(logo->timer()->isActive());
    for (int i = 0; i < 49; ++i)
        logo->tick();
    EXPECT_TRUE(logo->timer()->isActive());
    // The fiftieth tick reaches frame 50 and stops the timer, and a further tick leaves the frame
    // at 50.
    logo->tick();
    EXPECT_EQ(logo->frameIndex(), 50);
    EXPECT_FALSE(logo->timer()->isActive());
    logo->tick();
    EXPECT_EQ(logo->frameIndex(), 50);
}

TEST_F(LoginWindowTest, IndicatorsOfThePagesShareTheWindowsPhase)
{
    // The three page indicators share one progressPhase: register's Busy is then replaced by
    // recovery's Failure.
    window->registerBusy()->startBusy();
    EXPECT_EQ(window->progressPhase().value(), ProgressPhase::Busy);
    window->recoveryBusy()->showFailure();
    EXPECT_EQ(window->progressPhase().value(), ProgressPhase::Failure);
    // The sign-in indicator is a child of the sign-in button, not of the page.
    EXPECT_EQ(window->signInBusy()->parentWidget(), window->signInButton());
}

class LoginWindowFocusTest : public LoginWindowTest
{
protected:
    void SetUp() override
    {
        LoginWindowTest::SetUp();
        // Focus checks read QApplication::focusWidget, which needs the window to be active, so the
        // test stops if it is not.
        ASSERT_TRUE(showActive(*window));
    }

    static void tabFrom(QWidget *widget)
    {
        // Focus is placed first so the Tab key starts from this widget.
        widget->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(widget, Qt::Key_Tab);
    }
};

TEST_F(LoginWindowFocusTest, WindowFrameHoldsTheFocusSoHintsStayVisible)
{
    // The frame, not the account box, holds the first focus, so the account box still shows its
    // hint; tabbing in then empties it.
    EXPECT_EQ(QApplication::focusWidget(), window->windowFrame());
    EXPECT_TRUE(window->accountEdit()->isShowingHint());
    tabFrom(window->windowFrame());
    EXPECT_EQ(QApplication::focusWidget(), window->accountEdit());
    EXPECT_EQ(window->accountEdit()->text(), QString());
}

TEST_F(LoginWindowFocusTest, TabSwapsBetweenAccountAndPassword)
{
    tabFrom(window->accountEdit());
    EXPECT_EQ(QApplication::focusWidget(), window->passwordEdit());
    // Tab goes from account to password and back. The box left behind untouched shows its hint
    // again with Normal echo.
    EXPECT_EQ(window->passwordEdit()->echoMode(), QLineEdit::Password)
        << "tabbing into the untouched password box masks what is typed";
    EXPECT_EQ(window->accountEdit()->text(), QStringLiteral("用户名/账号"));
    QTest::keyClick(window->passwordEdit(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window->accountEdit());
    EXPECT_EQ(window->passwordEdit()->text(), QStringLiteral("密码"));
    EXPECT_EQ(window->passwordEdit()->echoMode(), QLineEdit::Normal);
    EXPECT_TRUE(window->passwordEdit()->isShowingHint());
}

TEST_F(LoginWindowFocusTest, TabOrderOfTheRegistrationPage)
{
    window->navigate(LoginWindow::RegisterPageIndex);
    // Tab from the mobile box and from the SMS code box both land on the password box.
    const std::pair<HintLineEdit *, HintLineEdit *> moves[] = {
        {window->registerMobileEdit(), window->registerPasswordEdit()},
        {window->smsCodeEdit(), window->registerPasswordEdit()},
        {window->registerPasswordEdit(), window->registerConfirmEdit()}};
    for (const auto &[from, to] : moves) {
        tabFrom(from);
        EXPECT_EQ(QApplication::focusWidget(), to) << from->objectName().toStdString();
    }
}

// A flow disables its page's button; the focus it held must not move on into the page's
// next edit box, which would drop its hint and hand the flow an empty text next time.
TEST_F(LoginWindowFocusTest, DisabledButtonHandsItsFocusToTheWindow)
{
    struct Case
    {
        const char *page;
        std::function<void()> show;
        QPushButton *button;
        std::vector<HintLineEdit *> boxes;
    };
    // The buttons and boxes are taken when the table is built, while each case's show function
    // switches the page later.
    const Case cases[] = {
        {"sign-in",
         [] {},
         window->signInButton(),
         {window->accountEdit(), window->passwordEdit(), window->captchaEdit()}},
        {"registration",
         [this] { window->navigate(LoginWindow::RegisterPageIndex); },
         window->registerButton(),
         {window->registerMobileEdit(), window->smsCodeEdit(), window->registerPasswordEdit(),
          window->registerConfirmEdit()}},
        {"recovery",
         [this] { window->showRecoveryForm(); },
         window->recoveryButton(),
         {window->recoveryAccountEdit(), window->recoveryMobileEdit()}},
    };
    for (const Case &c : cases) {
        c.show();
        // Enabled and focused first so that disabling it in the next steps is what moves the
        // focus.
        c.button->setEnabled(true);
        c.button->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), c.button) << c.page;
        c.button->setEnabled(false);
        EXPECT_EQ(QApplication::focusWidget(), window->windowFrame()) << c.page;
        for (HintLineEdit *box : c.boxes) {
            EXPECT_TRUE(box->isShowingHint()) << c.page << " " << box->objectName().toStdString();
            // The text equals the hint, so the flow would read the hint and not an empty string.
            EXPECT_EQ(box->text(), box->hint()) << c.page;
        }
        // Re-enabled so the window is left as the case found it.
        c.button->setEnabled(true);
    }
}

TEST_F(LoginWindowFocusTest, ChangingPageLeavesTheEditBoxes)
{
    window->passwordEdit()->setFocus(Qt::OtherFocusReason);
    // Changing the page takes the focus from the password box to the frame, and the box shows its
    // hint again.
    window->navigate(LoginWindow::RegisterPageIndex);
    EXPECT_EQ(QApplication::focusWidget(), window->windowFrame());
    EXPECT_TRUE(window->passwordEdit()->isShowingHint());
}

} // namespace
} // namespace cloud::test
