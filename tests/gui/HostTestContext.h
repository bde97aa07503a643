#pragma once

#include "hosts/HostActionsContext.h"
#include "support/GuiTestEnvironment.h"
#include "ui/MessageBox.h"
#include "ui/Workers.h"

#include <QCoreApplication>
#include <QWidget>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace cloud::test {

// Stands in for the main window: records what the host actions ask of it.
struct HostActionsRecorder
{
    QWidget mainWindow;
    QString realName = QStringLiteral("张三");
    std::optional<HostRecord> selected;
    int reloads = 0;
    int profileOpenings = 0;
    std::vector<HostRecord> connected;
    std::vector<HostRecord> renewed;

    HostActionsContext context(bool withSelection = true)
    {
        HostActionsContext c;
        c.parent = &mainWindow;
        if (withSelection)
            c.selectedRow = [this] { return selected; };
        c.realNameText = [this] { return realName; };
        c.reloadHostList = [this] { ++reloads; };
        c.connect = [this](const HostRecord &row) { connected.push_back(row); };
        c.renew = [this](const HostRecord &row) { renewed.push_back(row); };
        c.openProfile = [this] { ++profileOpenings; };
        return c;
    }
};

inline HostRecord sampleHost()
{
    HostRecord host;
    host.id = "42";
    host.productType = "标准型";
    host.name = "hk-01";
    host.address = "203.0.113.7:3390";
    host.password = "Pa55word";
    host.status = "运行中";
    return host;
}

// Processes GUI events until `done` holds or ten seconds have passed.
inline bool waitUntil(const std::function<bool()> &done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Deletes the windows that closed themselves (they delete later).
inline void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class HostGuiTest : public GuiTest
{
protected:
    // The fixtures hold widgets, so the application must exist before their members.
    HostGuiTest() { guiApp(); }
    void SetUp() override
    {
        GuiTest::SetUp();
        MessageBox::setHeadless(true);
        MessageBox::takeRecords();
    }
    void TearDown() override
    {
        workers.joinAll();
        QCoreApplication::processEvents();
        MessageBox::takeRecords();
    }
    TestWorkers workers;
};

} // namespace cloud::test
