#pragma once

#include "shell/RealNameGate.h"

#include <QObject>

#include <functional>

class QListWidget;
class QStackedWidget;

namespace cloud {

class CataloguePage;
class FinancePage;

// The main window's navigation list `列表框EX1` over its tab box `选择夹EX1`: five entries,
// each showing its page and asking for what that page shows. The host list and the card
// top-up are behind the real-name gate.
class MainNavigation : public QObject
{
    Q_OBJECT
public:
    enum Entry { HostsEntry = 0, FinanceEntry = 1, BuyEntry = 2, ServiceEntry = 3, CardEntry = 4 };

    struct Parts
    {
        QListWidget *list = nullptr;
        QStackedWidget *tabBox = nullptr;
        FinancePage *finance = nullptr;
        CataloguePage *catalogue = nullptr;
    };

    // `checkSession` runs on a page load's worker before the load.
    MainNavigation(Parts parts, RealNameGate gate, std::function<void()> checkSession,
                   QObject *parent);

    // The five entries, the host list's selected.
    void fillEntries(qreal devicePixelRatio);
    // A click on entry `index`.
    void navigate(int index);
    void showPage(int page);

signals:
    // A page of the finance records is asked for ("1" from the navigation).
    void financePageRequested(const QString &pageText);
    void hostsEntryShown();
    void sessionCheckRequested();

private:
    // Closed for an unverified account: the selection goes back to the page shown.
    bool gateCloses();

    Parts m_parts;
    RealNameGate m_gate;
    std::function<void()> m_checkSession;
};

} // namespace cloud
