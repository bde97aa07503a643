/*
 * Tests the host-list context menu that buildHostContextMenu installs on a QTableView, set up like
 * the main window's list and holding two hosts. The recorder supplies the menu's context and
 * records what the menu asks of the main window: connections, renewals, reloads and profile
 * openings. MessageBox::takeRecords() returns and clears the message boxes shown, so each check
 * sees only the boxes of its own action. The tests cover the order of the items, installing twice,
 * selection by right-click, copying, which row an item acts on, refusal for an unverified account
 * and items disabled while their operation runs.
 */
#include "hosts/HostContextMenu.h"

#include "HostServiceFake.h"
#include "HostTestContext.h"
#include "hosts/HostOperations.h"
#include "hosts/HostTableModel.h"
#include "hosts/QuickConnect.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>

using namespace cloud;
using namespace cloud::test;

namespace {

// The host list as the main window sets it up: its model's eleven columns, whole rows
// selected.
class HostContextMenuTest : public HostGuiTest
{
protected:
    // The object name and the selection rules match the main window's list: whole single rows, no
    // editing.
    void SetUp() override
    {
        HostGuiTest::SetUp();
        list.setObjectName(QStringLiteral("超级列表框EX2"));
        list.setModel(&model);
        list.setSelectionBehavior(QAbstractItemView::SelectRows);
        list.setSelectionMode(QAbstractItemView::SingleSelection);
        list.setEditTriggers(QAbstractItemView::NoEditTriggers);
        list.resize(700, 300);
        HostPage page;
        page.total = 2;
        page.pages = 1;
        // The first host has a port in its address and a remark but no password. The second has a
        // password and the expired state, so tests can tell which row an item used.
        page.records = {host("42", "标准型", "hk-01", "203.0.113.7:3390", "运行中", "", "备用"),
                        host("43", "显卡型", "gz-02", "198.51.100.2", "已到期", "Pw2", "")};
        model.showPage(page);
        list.show();
        // Mouse events and visualRect positions are reliable only once the window is exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }
    // Builds a record with only the fields the tests read.
    static HostRecord host(const char *id, const char *type, const char *name, const char *address,
                           const char *status, const char *password, const char *remark)
    {
        HostRecord record;
        record.id = id;
        record.productType = type;
        record.name = name;
        record.address = address;
        record.status = status;
        record.password = password;
        record.remark = remark;
        return record;
    }
    // With withSelection, the context also hands over the recorder's own selected host, which the
    // menu then uses instead of reading the list.
    HostContextMenu *build(bool withSelection = false)
    {
        return buildHostContextMenu(&list, recorder.context(withSelection));
    }
    QPoint cellCentre(int row, int column) const
    {
        // The centre of a cell in viewport coordinates, the coordinates the mouse helpers expect.
        return list.visualRect(list.model()->index(row, column)).center();
    }
    // A double-click as the user makes it: a click, then the second press.
    void doubleClick(const QPoint &pos)
    {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, pos);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, pos);
    }
    // A right-click as the platform delivers it: the press, then the menu request.
    void rightClick(const QPoint &pos)
    {
        QTest::mousePress(list.viewport(), Qt::RightButton, {}, pos);
        // The menu request comes between the press and the release, with both the viewport
        // position and the global position.
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, list.viewport()->mapToGlobal(pos));
        QCoreApplication::sendEvent(list.viewport(), &event);
        QTest::mouseRelease(list.viewport(), Qt::RightButton, {}, pos);
    }

    HostActionsRecorder recorder;
    HostTableModel model;
    QTableView list;
};

// Counts visible top-level operation windows by class name, to prove that a refused item opened
// none.
int visibleHostWindows()
{
    int count = 0;
    for (const QWidget *widget : QApplication::topLevelWidgets())
        count += widget->isVisible() && widget->inherits("cloud::HostOperationWindow") ? 1 : 0;
    return count;
}

QStringList texts(const QMenu *menu)
{
    QStringList result;
    for (const QAction *action : menu->actions())
        result << action->text();
    return result;
}

} // namespace

TEST_F(HostContextMenuTest, MenuAndSubmenuInOrder)
{
    HostContextMenu *installed = build();
    // The order of the items is part of the expected behaviour: the third item opens the manage
    // submenu.
    EXPECT_EQ(texts(installed->menu()),
              (QStringList{QStringLiteral("连接主机"), QStringLiteral("复制主机IP"),
                           QStringLiteral("管理主机"), QStringLiteral("复制主机密码"),
                           QStringLiteral("复制售后名称"), QStringLiteral("设置备注")}));
    EXPECT_EQ(installed->menu()->actions()[2]->menu(), installed->manageMenu());
    EXPECT_EQ(texts(installed->manageMenu()),
              (QStringList{QStringLiteral("重启主机"), QStringLiteral("重置系统"),
                           QStringLiteral("续费主机"), QStringLiteral("申请退款"),
                           QStringLiteral("修改密码")}));
}

TEST_F(HostContextMenuTest, BuildingAgainReplacesTheFirstInstallation)
{
    // Building twice must leave one menu, one QuickConnect and one named menu on the main window,
    // not two sets of handlers.
    build();
    HostContextMenu *second = build();
    EXPECT_EQ(list.findChildren<HostContextMenu *>().size(), 1);
    EXPECT_EQ(list.findChildren<QuickConnect *>().size(), 1);
    EXPECT_EQ(recorder.mainWindow.findChildren<QMenu *>(QStringLiteral("主机菜单")).size(), 1);

    // One connection from one double-click shows that only one double-click handler is left.
    doubleClick(cellCentre(1, 2));
    EXPECT_EQ(recorder.connected.size(), 1u);
    list.selectRow(0);
    second->action(HostMenuItem::CopyName)->trigger();
    // A single trigger gives exactly one box, so the first installation's action no longer
    // answers.
    EXPECT_EQ(MessageBox::takeRecords().size(), 1);
}

TEST_F(HostContextMenuTest, RightClickSelectsTheRowHitAndNothingElse)
{
    HostContextMenu *installed = build();
    // Right-clicking row 1 selects that row before the menu shows.
    rightClick(cellCentre(1, 0));
    EXPECT_EQ(list.currentIndex().row(), 1);
    ASSERT_TRUE(installed->menu()->isVisible());
    installed->menu()->hide();

    // Below the last row: no menu, and the selection stays where it was.
    rightClick(QPoint(20, list.rowViewportPosition(1) + list.rowHeight(1) + 30));
    EXPECT_FALSE(installed->menu()->isVisible());
    EXPECT_EQ(list.currentIndex().row(), 1);
    ASSERT_EQ(list.selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(list.selectionModel()->selectedRows()[0].row(), 1);
}

TEST_F(HostContextMenuTest, CopiesTheCellsAndSaysSo)
{
    HostContextMenu *installed = build();
    list.selectRow(0);
    // Row 0 is selected, so each item copies that host's address, name or empty password.
    const std::pair<HostMenuItem, QString> cases[] = {
        {HostMenuItem::CopyAddress, QStringLiteral("203.0.113.7:3390")},
        {HostMenuItem::CopyName, QStringLiteral("hk-01")},
        // The first host has no password: empty text replaces the clipboard's content.
        {HostMenuItem::CopyPassword, QString()},
    };
    for (const auto &[item, copied] : cases) {
        // The clipboard is filled beforehand, so each check sees that the copy replaced the
        // earlier text.
        QGuiApplication::clipboard()->setText(QStringLiteral("earlier"));
        installed->action(item)->trigger();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), copied);
        const auto boxes = MessageBox::takeRecords();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].title, QStringLiteral("信息："));
        EXPECT_EQ(boxes[0].text, QStringLiteral("复制成功"));
    }
}

TEST_F(HostContextMenuTest, ItemsActOnTheSelectedRow)
{
    HostContextMenu *installed = build();
    // Both items take row 1 (host 43), and Connect receives the whole record, password included.
    list.selectRow(1);
    installed->action(HostMenuItem::Connect)->trigger();
    installed->action(HostMenuItem::Renew)->trigger();
    ASSERT_EQ(recorder.connected.size(), 1u);
    EXPECT_EQ(recorder.connected[0].productType, "显卡型");
    EXPECT_EQ(recorder.connected[0].name, "gz-02");
    EXPECT_EQ(recorder.connected[0].address, "198.51.100.2");
    EXPECT_EQ(recorder.connected[0].shownState(), "已到期");
    EXPECT_EQ(recorder.connected[0].id, "43");
    EXPECT_EQ(recorder.connected[0].password, "Pw2");
    ASSERT_EQ(recorder.renewed.size(), 1u);
    EXPECT_EQ(recorder.renewed[0].id, "43");

    // The main window's own reading of the selection is used when it gives one.
    recorder.selected = sampleHost();
    build(true)->action(HostMenuItem::Renew)->trigger();
    ASSERT_EQ(recorder.renewed.size(), 2u);
    EXPECT_EQ(recorder.renewed[1].id, "42");
    EXPECT_EQ(recorder.renewed[1].address, "203.0.113.7:3390");
}

TEST_F(HostContextMenuTest, UnverifiedAccountIsRefusedEveryItemButTheDoubleClickConnects)
{
    HostServiceFake service;
    HostContextMenu *installed = build();
    list.selectRow(0);
    // An unverified account makes every menu item refuse.
    recorder.realName = QStringLiteral("未实名");
    QGuiApplication::clipboard()->setText(QStringLiteral("earlier"));
    // All ten items, manage submenu included; each must show the refusal box and open the profile
    // once, hence 10.
    const HostMenuItem items[] = {HostMenuItem::Connect,        HostMenuItem::CopyAddress,
                                  HostMenuItem::Restart,        HostMenuItem::Reinstall,
                                  HostMenuItem::Renew,          HostMenuItem::Refund,
                                  HostMenuItem::ChangePassword, HostMenuItem::CopyPassword,
                                  HostMenuItem::CopyName,       HostMenuItem::Remark};
    for (HostMenuItem item : items) {
        installed->action(item)->trigger();
        const auto boxes = MessageBox::takeRecords();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].text, QStringLiteral("您还未实名认证，请先进行实名"));
    }
    EXPECT_EQ(recorder.profileOpenings, 10);
    EXPECT_TRUE(recorder.connected.empty());
    EXPECT_TRUE(recorder.renewed.empty());
    // Nothing else happened: the clipboard is unchanged, and no window, worker or service request
    // appeared.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("earlier"));
    EXPECT_EQ(visibleHostWindows(), 0);
    EXPECT_EQ(Workers::running(), 0);
    EXPECT_TRUE(service.requests().empty());

    // The double-click connects without the real-name check: the profile count stays at 10.
    doubleClick(cellCentre(1, 0));
    ASSERT_EQ(recorder.connected.size(), 1u);
    EXPECT_EQ(recorder.connected[0].id, "43");
    EXPECT_EQ(recorder.profileOpenings, 10);
}

TEST_F(HostContextMenuTest, RunningOperationsShowTheirItemsDisabled)
{
    HostServiceFake service;
    // Holds requests unanswered, so the restart stays running while the menu is checked.
    service.hold();
    HostContextMenu *installed = build();
    list.selectRow(0);
    installed->action(HostMenuItem::Restart)->trigger();
    // Waits until the restart request has reached the service before opening the menu.
    ASSERT_TRUE(waitUntil([&] { return service.requests().size() == 1; }));
    // The enabled states are read after the menu pops up: Restart is disabled while it runs, other
    // items such as Refund stay enabled.
    installed->menu()->popup(QPoint(10, 10));
    EXPECT_FALSE(installed->action(HostMenuItem::Restart)->isEnabled());
    EXPECT_TRUE(installed->action(HostMenuItem::Refund)->isEnabled());
    installed->menu()->hide();
    // Once the held request is answered, the restart ends and the list is reloaded once.
    service.release();
    ASSERT_TRUE(waitUntil(
        [&] { return !installed->operations()->isRunning(HostOperations::Operation::Restart); }));
    EXPECT_EQ(recorder.reloads, 1);
}
