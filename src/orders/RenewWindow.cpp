/*
 * Opens the renewal dialog for one host. The host's name is added beside the title, and the host's
 * prices and current start and end times are fetched through runThenCallback; the fee then follows
 * the chosen period. Renewing first checks the context's balance against the price, then sends the
 * renewal and shows the reply. setBusy records the loading and renewing flags and sets the action
 * button from isBusy(). After a success the host list is reloaded, renewalAnswered(true) is
 * emitted and the window closes; a failure shows the reply and leaves the window open.
 */
#include "orders/RenewWindow.h"

#include "api/Endpoints.h"
#include "orders/OrdersStyle.h"
#include "ui/GuiThread.h"
#include "ui/MessageBox.h"
#include "ui/PlainText.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace cloud {
namespace {

const QString kYuan = QStringLiteral("元");
const QString kShortOfMoney = QStringLiteral("余额不足");
const QString kRenewed = QStringLiteral("续费成功");

PeriodDialog::Design renewDesign()
{
    return {QStringLiteral("RenewWindow"), QStringLiteral("续费"), QStringLiteral("延长"),
            QStringLiteral("续费按钮"),    QStringLiteral("续费"), false};
}

} // namespace

RenewWindow::RenewWindow(QString hostId, QString hostName, OrdersContext context, QWidget *parent)
    : PeriodDialog(renewDesign(), std::move(context), parent), m_hostId(std::move(hostId))
{
    showHostName(hostName);
    connect(this, &PeriodDialog::periodClicked, this, &RenewWindow::onRenewPeriodChosen);
    connect(actionButton(), &QPushButton::clicked, this, &RenewWindow::onRenewClicked);
    fill();
}

// Which host is renewed, beside the title.
void RenewWindow::showHostName(const QString &hostName)
{
    // The window title carries the host name too, after a space.
    setWindowTitle(titleLabel()->text() + QStringLiteral(" ") + hostName);
    QLabel *name = PlainText::label(hostName, this);
    name->setObjectName(QStringLiteral("主机名称"));
    setOrdersRole(name, "host");
    // The name label sits 50 pixels right of the title's left edge and 3 pixels lower.
    name->setGeometry(titleLabel()->x() + 50, titleLabel()->y() + 3, 300, 26);
}

void RenewWindow::setBusy(bool filling, bool renewing)
{
    m_filling = filling;
    m_renewing = renewing;
    actionButton()->setEnabled(!isBusy());
}

void RenewWindow::fill()
{
    checkPeriod(RentalPeriod::Month);
    periodButton(RentalPeriod::Day)->setEnabled(false);
    periodButton(RentalPeriod::Annual)->setEnabled(false);
    setBusy(true, false);
    const std::string hostId = m_hostId.toStdString();
    runThenCallback<RenewalOffer>(
        this, [hostId] { return RenewalRequests::offer(hostId); },
        [this](const RenewalOffer &offer) { showOffer(offer); });
}

void RenewWindow::showOffer(const RenewalOffer &offer)
{
    m_offer = offer;
    applyOfferedPeriods();
    openTimeLabel()->setText(QString::fromStdString(offer.startTime));
    expiryLabel()->setText(QString::fromStdString(offer.endTime));
    // Reused here to show the fee of the checked period once the prices are known.
    onRenewPeriodChosen();
    setBusy(false, false);
    emit filled();
}

// "一个月" is always offered; the other two only with a price.
void RenewWindow::applyOfferedPeriods()
{
    periodButton(RentalPeriod::Day)->setEnabled(m_offer.offers(RentalPeriod::Day));
    periodButton(RentalPeriod::Annual)->setEnabled(m_offer.offers(RentalPeriod::Annual));
}

void RenewWindow::onRenewPeriodChosen()
{
    // Re-applied on each choice, so the Day and Annual buttons always match the current offer.
    applyOfferedPeriods();
    const auto period = checkedPeriod();
    // With no period checked the fee reads 0; prices are whole numbers, so 30 shows as "30" plus
    // the unit.
    feeLabel()->setText(QString::number(period ? m_offer.price(*period) : 0) + kYuan);
}

void RenewWindow::onRenewClicked()
{
    const auto period = checkedPeriod();
    // Clicks made while busy, or with no period checked, are ignored.
    if (isBusy() || !period)
        return;
    // The context's balance text is compared with the price before anything is sent; a shortfall
    // only shows a message.
    if (!RenewalRequests::balanceCovers(context().balance().toStdString(),
                                        m_offer.price(*period))) {
        MessageBox::information(this, kShortOfMoney);
        return;
    }
    // Renewing stays set until showRenewalReply clears it.
    setBusy(false, true);
    const std::string hostId = m_hostId.toStdString();
    runThenCallback<std::string>(
        this, [period = *period, hostId] { return RenewalRequests::renew(period, hostId); },
        [this](const std::string &reply) { showRenewalReply(reply); });
}

void RenewWindow::showRenewalReply(const std::string &reply)
{
    setBusy(false, false);
    // Any reply other than the success code is shown to the user as it stands.
    if (reply != api::kCodeSuccess) {
        MessageBox::information(this, QString::fromStdString(reply));
        emit renewalAnswered(false);
        return;
    }
    MessageBox::information(this, kRenewed);
    // The host list is reloaded only when the context supplies a callback for it.
    if (context().reloadHostList)
        context().reloadHostList();
    emit renewalAnswered(true);
    close();
}

} // namespace cloud
