/*
 * Builds the sign-in window: a stacked tab box with the sign-in, register and recovery pages, each
 * on its own translucent holder, plus the animated logo, the logo picture, a fading version notice
 * and a three-entry navigation list. Page changes go through navigate and showRecoveryForm. These
 * slide a page in from slideStartX to its resting x and record the last page in m_navPage, so a
 * repeated click neither replays the slide nor asks for a new captcha. The pages' requests are
 * re-emitted as the window's own signals, and closing stops every animation before the base close
 * runs.
 */
#include "ui/LoginWindow.h"

#include "ui/AnimatedLogo.h"
#include "ui/HintLineEdit.h"
#include "ui/HoverLabel.h"
#include "ui/PictureBox.h"
#include "ui/PlainText.h"
#include "ui/SkinArt.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QStackedWidget>
#include <QVariantAnimation>

namespace cloud {
namespace {

// Durations in milliseconds: the page slide, then the notice's fade-in and fade-out, which add up
// to 3000 ms for the whole notice.
constexpr int slideMs = 450;
constexpr int fadeInMs = 1200;
constexpr int fadeOutMs = 1800;

// The page moves inside its holder while the stacked box keeps the holder at its full geometry.
QWidget *pageHolder(QStackedWidget *tabBox)
{
    auto *holder = new QWidget(tabBox);
    holder->setAttribute(Qt::WA_TranslucentBackground);
    tabBox->addWidget(holder);
    return holder;
}

QImage versionTickImage(int side, qreal ratio)
{
    // The image is sized in device pixels and tagged with the ratio; for example, side 28 at ratio
    // 2 gives a 56×56 image drawn as 28×28.
    QImage image(QSize(side, side) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    SkinArt::paintVersionTick(painter, QRectF(0, 0, side, side));
    return image;
}

// Animates a plain int rather than a property, and the caller applies each value through
// valueChanged.
QVariantAnimation *fade(int from, int to, int ms, QEasingCurve curve, QObject *parent)
{
    auto *animation = new QVariantAnimation(parent);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(ms);
    animation->setEasingCurve(curve);
    return animation;
}

} // namespace

LoginWindow::LoginWindow(QWidget *parent)
    : SkinnedWindow(QStringLiteral("LoginWindow"), QStringLiteral("窗口EX1"), QSize(700, 500), true,
                    parent)
{
    createPages();
    createDecorations();
    createNavigation();
    // Raised after everything else so the pages and decorations built above do not cover the close
    // and minimise labels.
    closeLabel()->raise();
    minimiseLabel()->raise();
}

void LoginWindow::createPages()
{
    m_tabBox = new QStackedWidget(this);
    m_tabBox->setObjectName(QStringLiteral("选择夹EX1"));
    m_tabBox->setGeometry(158, 63, 520, 413);
    // Holders are added in this order, so each page's stack index equals its navigation row;
    // showPage passes one index to both.
    m_signIn = new SignInPage(m_phase, pageHolder(m_tabBox));
    m_signIn->move(restX, 75);
    m_register = new RegisterPage(m_phase, pageHolder(m_tabBox));
    m_register->move(restX, 75);
    m_recovery = new RecoveryPage(m_phase, pageHolder(m_tabBox));
    m_recovery->move(recoveryRestX, 112);
    m_signInSlide = createSlide(m_signIn);
    m_registerSlide = createSlide(m_register);
    m_recoverySlide = createSlide(m_recovery);

    connect(m_signIn, &SignInPage::signInRequested, this, &LoginWindow::signInRequested);
    connect(m_signIn, &SignInPage::captchaRequested, this, &LoginWindow::captchaRequested);
    // A request from the sign-in page opens the recovery form inside the window, whereas the
    // navigation entry only asks for the web page.
    connect(m_signIn, &SignInPage::recoveryFormRequested, this, &LoginWindow::showRecoveryForm);
    connect(m_register, &RegisterPage::registerRequested, this, &LoginWindow::registerRequested);
    connect(m_register, &RegisterPage::smsCodeRequested, this, &LoginWindow::smsCodeRequested);
    connect(m_recovery, &RecoveryPage::recoveryRequested, this,
            &LoginWindow::passwordRecoveryRequested);
}

void LoginWindow::createDecorations()
{
    m_logo = new AnimatedLogo(QStringLiteral("图片框LOGO"), QStringLiteral("时钟2"), this);
    m_logo->setGeometry(21, 19, 110, 100);
    m_logoImage = new PictureBox(QStringLiteral("图片框EX1"), this);
    m_logoImage->setGeometry(248, 52, 323, 50);

    m_versionTick = new PictureBox(QStringLiteral("图片框版本勾"), this);
    m_versionTick->setGeometry(295, 103, 28, 28);
    m_versionTick->setImage(versionTickImage(28, devicePixelRatioF()));
    m_versionLabel = PlainText::label(QStringLiteral("恭喜，当前已是最新版本！"), this);
    m_versionLabel->setObjectName(QStringLiteral("标签版本"));
    m_versionLabel->setGeometry(332, 103, 199, 32);
    m_versionLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // setVersionNoticeAlpha casts each control's graphicsEffect to the opacity effect set here.
    for (QWidget *widget : versionNotice())
        widget->setGraphicsEffect(new QGraphicsOpacityEffect(widget));
    // The notice stays invisible until showVersionNotice plays the fade.
    setVersionNoticeAlpha(0);
    m_versionFade = new QSequentialAnimationGroup(this);
    // Fade-in to opaque, then fade-out, played in sequence; the group owns both animations.
    for (auto *phase : {fade(0, 255, fadeInMs, QEasingCurve::OutCubic, m_versionFade),
                        fade(255, 0, fadeOutMs, QEasingCurve::InCubic, m_versionFade)}) {
        m_versionFade->addAnimation(phase);
        connect(phase, &QVariantAnimation::valueChanged, this,
                [this](const QVariant &alpha) { setVersionNoticeAlpha(alpha.toInt()); });
    }
}

std::array<QWidget *, 2> LoginWindow::versionNotice() const
{
    return {m_versionTick, m_versionLabel};
}

// Both controls of the notice follow one value, 0 (transparent) to 255 (opaque).
void LoginWindow::setVersionNoticeAlpha(int alpha)
{
    // For example, alpha 128 gives an opacity of about 0.50.
    for (QWidget *widget : versionNotice())
        static_cast<QGraphicsOpacityEffect *>(widget->graphicsEffect())->setOpacity(alpha / 255.0);
}

void LoginWindow::createNavigation()
{
    m_navList = new QListWidget(this);
    m_navList->setObjectName(QStringLiteral("列表框EX1"));
    m_navList->setGeometry(5, 182, 146, 186);
    m_navList->setFocusPolicy(Qt::NoFocus);
    m_navList->setIconSize(QSize(20, 20));
    m_navList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_navList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const qreal ratio = devicePixelRatioF();
    const std::pair<SkinArt::NavIcon, QString> entries[] = {
        {SkinArt::NavIcon::SignIn, QStringLiteral("登录")},
        {SkinArt::NavIcon::Register, QStringLiteral("注册")},
        {SkinArt::NavIcon::Recover, QStringLiteral("找回密码")}};
    for (const auto &[icon, caption] : entries) {
        auto *item = new QListWidgetItem(QIcon(SkinArt::navIcon(icon, 20, ratio)), caption);
        item->setSizeHint(QSize(136, 52));
        m_navList->addItem(item);
    }
    m_navList->setCurrentRow(SignInPageIndex);
    // Because the list reacts to itemClicked, the setCurrentRow calls in showPage and navigate do
    // not re-enter navigate.
    connect(m_navList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { navigate(m_navList->row(item)); });
}

QPropertyAnimation *LoginWindow::createSlide(QWidget *box)
{
    auto *animation = new QPropertyAnimation(box, "pos", this);
    animation->setDuration(slideMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    return animation;
}

void LoginWindow::slide(QPropertyAnimation *animation, int restingX)
{
    auto *box = static_cast<QWidget *>(animation->targetObject());
    // Stopping first lets a repeated slide restart cleanly, and the jump to slideStartX comes
    // before the first frame, so the page is never seen at its resting place.
    animation->stop();
    box->move(slideStartX, box->y());
    animation->setStartValue(QPoint(slideStartX, box->y()));
    animation->setEndValue(QPoint(restingX, box->y()));
    animation->start();
}

void LoginWindow::slideInSignIn()
{
    slide(m_signInSlide, restX);
}

void LoginWindow::showVersionNotice()
{
    // Stop then start replays the whole sequence from transparent, even in the middle of a fade.
    m_versionFade->stop();
    m_versionFade->start();
}

void LoginWindow::startLogoAnimation()
{
    m_logo->start();
}

void LoginWindow::stopAnimations()
{
    for (QPropertyAnimation *animation : {m_signInSlide, m_registerSlide, m_recoverySlide})
        animation->stop();
    m_versionFade->stop();
    m_logo->stop();
}

bool LoginWindow::animationsRunning() const
{
    for (QPropertyAnimation *animation : {m_signInSlide, m_registerSlide, m_recoverySlide})
        if (animation->state() == QAbstractAnimation::Running)
            return true;
    // The logo's animation is not counted here, although stopAnimations stops it.
    return m_versionFade->state() == QAbstractAnimation::Running;
}

void LoginWindow::setLogoImage(const QByteArray &bytes)
{
    m_logoImage->setImageBytes(bytes);
}

void LoginWindow::setCaptchaImage(const QByteArray &bytes)
{
    m_signIn->captchaPicture()->setImageBytes(bytes);
}

int LoginWindow::currentPage() const
{
    return m_tabBox->currentIndex();
}

void LoginWindow::showPage(int page)
{
    // The focus must not stay in a box of a page that goes out of sight.
    windowFrame()->setFocus(Qt::OtherFocusReason);
    m_tabBox->setCurrentIndex(page);
    m_navList->setCurrentRow(page);
}

void LoginWindow::navigate(int entry)
{
    switch (entry) {
    // The page is always shown, but the slide and the captcha request happen only when coming from
    // another page.
    case SignInPageIndex:
        showPage(SignInPageIndex);
        if (m_navPage == SignInPageIndex)
            return;
        slide(m_signInSlide, restX);
        m_navPage = SignInPageIndex;
        emit captchaRequested();
        return;
    // Same as sign-in, without a captcha request.
    case RegisterPageIndex:
        showPage(RegisterPageIndex);
        if (m_navPage == RegisterPageIndex)
            return;
        slide(m_registerSlide, restX);
        m_navPage = RegisterPageIndex;
        return;
    case RecoveryPageIndex:
        // The entry opens the recovery web page; the tab box keeps its page.
        m_navList->setCurrentRow(RecoveryPageIndex);
        m_navPage = RecoveryPageIndex;
        emit recoveryPageRequested();
        return;
    default:
        return;
    }
}

void LoginWindow::showRecoveryForm()
{
    // This checks the stack's page, not m_navPage, so after the recovery entry, which leaves the
    // stack where it was, the form still slides in.
    if (currentPage() != RecoveryPageIndex)
        slide(m_recoverySlide, recoveryRestX);
    showPage(RecoveryPageIndex);
    m_navPage = RecoveryPageIndex;
}

void LoginWindow::paintEvent(QPaintEvent *event)
{
    SkinnedWindow::paintEvent(event);
    // A darker side bar behind the logo and the navigation list.
    QPainter painter(this);
    // The bar covers x 1..155 inside the 1-pixel border; at a height of 500 it spans y 1..498,
    // with a faint light line on its right edge.
    const QRect bar(1, 1, 155, height() - 2);
    painter.fillRect(bar, QColor(0, 0, 0, 46));
    painter.setPen(QColor(255, 255, 255, 14));
    painter.drawLine(bar.topRight(), bar.bottomRight());
}

QWidget *LoginWindow::frameTabTarget() const
{
    // Tab from the frame goes to the account box.
    return accountEdit();
}

void LoginWindow::onCloseLabel()
{
    // Animations stop before the base close runs.
    stopAnimations();
    SkinnedWindow::onCloseLabel();
}

} // namespace cloud
