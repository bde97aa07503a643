#pragma once

#include "app/AppSession.h"
#include "finance/UserProfile.h"
#include "platform/Pacing.h"
#include "support/TestPacing.h"
#include "support/TestWorkers.h"
#include "ui/MessageBox.h"
#include "ui/SkinStyle.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace cloud::test {

// One QApplication for the whole test program, made on first use with the skin
// applied and message boxes answered without being shown. It lives until exit.
inline QApplication &guiApp()
{
    static QApplication *app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "gui_tests";
        static char *argv[] = {name, nullptr};
        auto *created = new QApplication(argc, argv);
        applySkin(*created);
        MessageBox::setHeadless(true);
        return created;
    }();
    return *app;
}

class GuiTest : public ::testing::Test
{
protected:
    void SetUp() override { guiApp(); }
};

// Shows a window and makes it the active one, so that focus changes really happen.
inline bool showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// What a signed-in client leaves in the process: the installed pacing, unread message
// boxes, the profile and the session flags. Called after a test's workers have ended.
inline void resetClientState()
{
    Pacing::install(nullptr);
    MessageBox::takeRecords();
    UserProfile::instance().clear();
    AppSession::instance().setSessionStopped(false);
    AppSession::instance().setSignedInFlag(false);
}

// Installs a TestPacing for one test and, at its end, lets every worker the test started
// finish (the GUI thread keeps answering them meanwhile) before the real pacing returns.
class PacingScope
{
public:
    PacingScope() : m_pacing(std::make_shared<TestPacing>()) { Pacing::install(m_pacing); }
    ~PacingScope()
    {
        m_pacing->interrupt();
        if (!QTest::qWaitFor([] { return Workers::running() == 0; }, 20000))
            ADD_FAILURE() << "a worker of the test is still running";
        m_workers.joinAll();
        Pacing::install(nullptr);
    }
    TestPacing &operator*() const { return *m_pacing; }
    TestPacing *operator->() const { return m_pacing.get(); }

    // True once a worker is held at a pause, with the GUI thread having done every write
    // the worker queued before it.
    bool holdsAWorker() const
    {
        if (!QTest::qWaitFor([this] { return m_pacing->waiting() == 1; }))
            return false;
        QCoreApplication::sendPostedEvents();
        return true;
    }

private:
    TestWorkers m_workers;
    std::shared_ptr<TestPacing> m_pacing;
};

} // namespace cloud::test
