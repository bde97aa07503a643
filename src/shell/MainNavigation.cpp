/*
 * Turns clicks in the navigation list into page switches on the stacked tab box and into requests
 * for each page's content. Entry numbers serve as both list rows and tab box indexes, so showPage
 * keeps the two in step. The hosts and card entries first ask the real-name gate. When it is
 * closed, the selection snaps back to the shown page and the gate redirects instead.
 */
#include "shell/MainNavigation.h"

#include "finance/FinancePage.h"
#include "orders/CataloguePage.h"
#include "ui/MainArt.h"

#include <QListWidget>
#include <QStackedWidget>

namespace cloud {

MainNavigation::MainNavigation(Parts parts, RealNameGate gate, std::function<void()> checkSession,
                               QObject *parent)
    : QObject(parent), m_parts(parts), m_gate(std::move(gate)),
      m_checkSession(std::move(checkSession))
{
    connect(m_parts.list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { navigate(m_parts.list->row(item)); });
}

void MainNavigation::fillEntries(qreal devicePixelRatio)
{
    using MainArt::NavIcon;
    const std::pair<NavIcon, QString> entries[] = {{NavIcon::Hosts, QStringLiteral("产品列表")},
                                                   {NavIcon::Finance, QStringLiteral("财务信息")},
                                                   {NavIcon::Buy, QStringLiteral("购买产品")},
                                                   {NavIcon::Service, QStringLiteral("客服中心")},
                                                   {NavIcon::Card, QStringLiteral("卡密激活")}};
    QListWidget *list = m_parts.list;
    // Keeps the list's signals quiet while its rows are removed and rebuilt.
    const QSignalBlocker blocker(list);
    list->clear();
    for (const auto &[icon, caption] : entries) {
        auto *item =
            new QListWidgetItem(QIcon(MainArt::navIcon(icon, 20, devicePixelRatio)), caption);
        item->setSizeHint(QSize(124, 50));
        list->addItem(item);
    }
    list->setCurrentRow(HostsEntry);
}

void MainNavigation::showPage(int page)
{
    m_parts.tabBox->setCurrentIndex(page);
    m_parts.list->setCurrentRow(page);
}

bool MainNavigation::gateCloses()
{
    if (!m_gate.closed())
        return false;
    // The clicked row is already selected; resetting it to the tab box's index undoes that. For
    // example, on finance (1), a click on hosts (0) with the gate closed puts the selection back
    // on row 1.
    m_parts.list->setCurrentRow(m_parts.tabBox->currentIndex());
    m_gate.redirect();
    return true;
}

void MainNavigation::navigate(int index)
{
    switch (index) {
    case HostsEntry:
        if (gateCloses())
            return;
        showPage(HostsEntry);
        emit hostsEntryShown();
        return;
    case FinanceEntry:
        emit financePageRequested(QStringLiteral("1"));
        m_parts.finance->loadFinancePageAfter(QStringLiteral("1"), m_checkSession);
        showPage(FinanceEntry);
        return;
    case BuyEntry:
        // A type list that the sign-in could not fill is loaded again now.
        if (m_parts.catalogue->needsTypes() && !m_parts.catalogue->isLoading())
            m_parts.catalogue->loadProductTypesAfter(m_checkSession);
        else
            emit sessionCheckRequested();
        showPage(BuyEntry);
        return;
    case ServiceEntry:
        showPage(ServiceEntry);
        emit sessionCheckRequested();
        return;
    case CardEntry:
        if (gateCloses())
            return;
        showPage(CardEntry);
        emit sessionCheckRequested();
        return;
    // An index outside the five entries, such as -1, changes nothing.
    default:
        return;
    }
}

} // namespace cloud
