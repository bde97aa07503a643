/*
 * Builds the shared dialog for choosing a rental period: two date rows, a group of three radio
 * buttons, a fee row, and a footer with the balance, a recharge link and an action button, all at
 * fixed coordinates. A Design supplies the texts and object names, and says whether the fee row
 * moves down to leave room for an operating-system row that a subclass adds. Subclasses fill the
 * labels through the accessors, listen to periodClicked and connect the action button themselves.
 * The recharge link calls the context's openRecharge only when that callback is set.
 */
#include "orders/PeriodDialog.h"

#include "orders/LinkLabel.h"
#include "orders/OrdersStyle.h"
#include "ui/HoverLabel.h"
#include "ui/PlainText.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace cloud {
namespace {

// Fixed layout in pixels: kLeft is every row's left margin, kValueX is where values begin, and
// rows kRowHeight high sit kRowStep apart, so the two date rows are at y 62 and 96.
constexpr QSize kSize(509, 343);
constexpr int kLeft = 40;
constexpr int kValueX = 124;
constexpr int kRowHeight = 30;
constexpr int kTimesY = 62;
constexpr int kRowStep = 34;
constexpr int kGroupY = 130;
// The fee row sits under the operating-system row when there is one.
constexpr int kFeeY = 212;
constexpr int kFeeBelowSystemY = 240;
// The footer line also fixes the darker band of paintEvent, which starts 12 pixels above it.
constexpr int kFooterY = 290;

const QString kBalancePrefix = QStringLiteral("当前余额:");

} // namespace

PeriodDialog::PeriodDialog(const Design &design, OrdersContext context, QWidget *parent)
    : SkinnedWindow(design.windowName, QStringLiteral("个人信息1"), kSize, false, parent),
      m_context(std::move(context))
{
    setStyleSheet(ordersStyleSheet());
    m_title = PlainText::label(design.title, this);
    m_title->setObjectName(QStringLiteral("标签EX2"));
    m_title->setGeometry(kLeft, 18, 200, 30);
    setOrdersRole(m_title, "title");
    createTimes();
    createPeriods(design.groupTitle);
    // With a system row the fee drops from y 212 to 240, below the row the subclass places itself.
    const int feeY = design.withSystemRow ? kFeeBelowSystemY : kFeeY;
    rowCaption(QStringLiteral("费用"), QStringLiteral("扣除费用："), feeY);
    m_fee = rowValue(QStringLiteral("费用1"), feeY);
    setOrdersRole(m_fee, "fee");
    createFooter(design);
    connect(this, &SkinnedWindow::closeRequested, this, &QWidget::close);
    // Siblings created later are stacked above earlier ones, so the close label is raised again
    // after all the rows so that it stays clickable.
    closeLabel()->raise();
}

QLabel *PeriodDialog::rowCaption(const QString &name, const QString &text, int y)
{
    QLabel *label = PlainText::label(text, this);
    label->setObjectName(name);
    // Captions fill the 84 pixels between the margin and the value column, so every value starts
    // at x 124.
    label->setGeometry(kLeft, y, kValueX - kLeft, kRowHeight);
    setOrdersRole(label, "caption");
    return label;
}

QLabel *PeriodDialog::rowValue(const QString &name, int y, int width)
{
    QLabel *label = PlainText::label(QString(), this);
    label->setObjectName(name);
    setOrdersRole(label, "value");
    label->setGeometry(kValueX, y, width, kRowHeight);
    return label;
}

void PeriodDialog::createTimes()
{
    rowCaption(QStringLiteral("开通时间"), QStringLiteral("开通时间："), kTimesY);
    m_openTime = rowValue(QStringLiteral("开通时间1"), kTimesY);
    rowCaption(QStringLiteral("到期时间"), QStringLiteral("到期时间："), kTimesY + kRowStep);
    m_expiry = rowValue(QStringLiteral("到期时间1"), kTimesY + kRowStep);
}

void PeriodDialog::createPeriods(const QString &groupTitle)
{
    m_group = new QGroupBox(groupTitle, this);
    m_group->setObjectName(QStringLiteral("分组框EX1"));
    m_group->setGeometry(kLeft, kGroupY, width() - 2 * kLeft, 56);
    const std::array<QString, 3> captions{QStringLiteral("一天"), QStringLiteral("一个月"),
                                          QStringLiteral("一年")};
    // Buttons 140 pixels apart (x 20, 160, 300, each 120 wide) share one parent, which makes them
    // exclusive; each click is forwarded as periodClicked.
    for (int i = 0; i < 3; ++i) {
        auto *button = new QRadioButton(captions[i], m_group);
        button->setObjectName(QStringLiteral("单选框EX%1").arg(i + 1));
        button->setGeometry(20 + i * 140, 18, 120, 30);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QRadioButton::clicked, this, &PeriodDialog::periodClicked);
        m_periods[i] = button;
    }
}

void PeriodDialog::createFooter(const Design &design)
{
    m_balance = PlainText::label(kBalancePrefix + m_context.balance(), this);
    m_balance->setObjectName(QStringLiteral("余额"));
    setOrdersRole(m_balance, "balance");
    m_recharge = new LinkLabel(QStringLiteral("充值"), QStringLiteral("充值"), this);
    connect(m_recharge, &LinkLabel::clicked, this, [this] {
        if (m_context.openRecharge)
            m_context.openRecharge(this);
    });
    m_action = new QPushButton(design.buttonText, this);
    m_action->setObjectName(design.buttonName);
    m_action->setGeometry(width() - kLeft - 128, kFooterY, 128, 38);
    m_action->setCursor(Qt::PointingHandCursor);
    // The action button's geometry must be set first, since placeBalance measures the room left of
    // it.
    placeBalance();
}

// The link follows the balance text, which is as long as the service's figure.
void PeriodDialog::placeBalance()
{
    // Polishing first applies the style sheet's font, so the text is measured in the font it is
    // drawn in.
    m_balance->ensurePolished();
    // The balance gets the span from the margin to the button less 60 pixels for the link and
    // gaps; with the button at x 341 that is 241, so a 150-pixel text gets 152 and the link starts
    // at x 202.
    const int room = m_action->x() - kLeft - 60;
    const int textWidth =
        std::min(room, m_balance->fontMetrics().horizontalAdvance(m_balance->text()) + 2);
    m_balance->setGeometry(kLeft, kFooterY + 4, textWidth, kRowHeight);
    m_recharge->setGeometry(kLeft + textWidth + 10, kFooterY + 4, 40, kRowHeight);
}

void PeriodDialog::open()
{
    showModalOver(parentWidget());
}

std::optional<RentalPeriod> PeriodDialog::checkedPeriod() const
{
    // The first period in kRentalPeriods whose button is checked, or nothing while none is.
    for (RentalPeriod period : kRentalPeriods)
        if (periodButton(period)->isChecked())
            return period;
    return std::nullopt;
}

void PeriodDialog::checkPeriod(RentalPeriod period)
{
    // Checking one button unchecks the rest of the group; setChecked sends no clicked signal, so
    // periodClicked is not emitted.
    periodButton(period)->setChecked(true);
}

void PeriodDialog::paintEvent(QPaintEvent *event)
{
    // The skinned background is painted first so that the line and the band lie over it.
    SkinnedWindow::paintEvent(event);
    // A hairline under the title and a quieter band behind the balance and the button.
    QPainter painter(this);
    painter.setPen(QColor(255, 255, 255, 18));
    painter.drawLine(kLeft, 52, width() - kLeft, 52);
    // The band runs from 12 pixels above the footer line to the bottom, leaving the outermost
    // pixel on the left, right and bottom unpainted.
    painter.fillRect(QRect(1, kFooterY - 12, width() - 2, height() - kFooterY + 11),
                     QColor(0, 0, 0, 40));
}

} // namespace cloud
