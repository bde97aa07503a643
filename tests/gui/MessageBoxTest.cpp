/*
 * Checks the MessageBox helpers in two modes. In headless mode each call is only recorded and
 * answered at once. In shown mode a real box appears, and either a timer in the test clicks it or
 * the box times out. Records pile up across calls until takeRecords drains them, and setNextAnswer
 * supplies one scripted answer. Each test starts with no records and ends with headless mode back
 * on; calls from worker threads and the SkinnedMessageBox dialog on its own are covered too.
 */
#include "support/GuiTestEnvironment.h"

#include "ui/MessageBox.h"
#include "ui/SkinnedMessageBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>

namespace cloud::test {
namespace {

class MessageBoxTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // Drains records left by earlier tests, so each test's counts start at zero.
        MessageBox::takeRecords();
    }
    // Some tests switch headless off; turning it back on keeps a later test from blocking on a
    // real box.
    void TearDown() override { MessageBox::setHeadless(true); }
};

TEST_F(MessageBoxTest, HeadlessBoxesAreRecordedWithTheirTitles)
{
    // Headless, information answers Ok at once, and its record carries a fixed title, not one from
    // the caller.
    EXPECT_EQ(MessageBox::information(nullptr, QStringLiteral("网络连接失败，请重新登录！")),
              QMessageBox::Ok);
    MessageBox::skinned(nullptr, QStringLiteral("提示"), QStringLiteral("两次密码不一致"));
    MessageBox::autoClosing(nullptr, QStringLiteral("友情提醒"), QStringLiteral("x"), 3000);
    // Records come back in call order, and taking them empties the list, as the last check shows.
    const QList<MessageBox::Record> records = MessageBox::takeRecords();
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[0].kind, MessageBox::Kind::Information);
    EXPECT_EQ(records[0].title, QStringLiteral("信息："));
    EXPECT_EQ(records[0].text, QStringLiteral("网络连接失败，请重新登录！"));
    EXPECT_EQ(records[1].title, QStringLiteral("提示"));
    EXPECT_EQ(records[2].kind, MessageBox::Kind::AutoClosing);
    EXPECT_EQ(records[2].timeoutMs, 3000);
    EXPECT_TRUE(MessageBox::takeRecords().isEmpty());
}

TEST_F(MessageBoxTest, NextAnswerIsUsedOnce)
{
    MessageBox::setHeadless(false);
    // With headless off, the scripted answer stands in for the user, and the call is still
    // recorded, which gives the count of 2 below.
    MessageBox::setNextAnswer(QMessageBox::Cancel);
    EXPECT_EQ(MessageBox::skinned(nullptr, QStringLiteral("错误"), QStringLiteral("e")),
              QMessageBox::Cancel);
    // The answer was spent on the first box, so this headless call falls back to Ok.
    MessageBox::setHeadless(true);
    EXPECT_EQ(MessageBox::skinned(nullptr, QStringLiteral("错误"), QStringLiteral("e")),
              QMessageBox::Ok);
    EXPECT_EQ(MessageBox::takeRecords().size(), 2);
}

TEST_F(MessageBoxTest, WorkerCallReturnsWithoutBlocking)
{
    MessageBox::Button answer = QMessageBox::NoButton;
    // Off the GUI thread in headless mode the call must return Ok without any event loop; the 5000
    // ms wait fails the test if it blocks.
    QThread *worker = QThread::create([&] {
        answer = MessageBox::skinned(nullptr, QStringLiteral("公告"), QStringLiteral("t"));
    });
    worker->start();
    ASSERT_TRUE(worker->wait(5000));
    delete worker;
    EXPECT_EQ(answer, QMessageBox::Ok);
}

TEST_F(MessageBoxTest, ShownSkinnedBoxClosesItselfAfterItsTimeout)
{
    MessageBox::setHeadless(false);
    // No one clicks, so the 20 ms timeout closes the box and gives NoButton; a box that is really
    // shown leaves no record.
    EXPECT_EQ(MessageBox::autoClosing(nullptr, QStringLiteral("友情提醒"), QStringLiteral("t"), 20),
              QMessageBox::NoButton);
    EXPECT_TRUE(MessageBox::takeRecords().isEmpty());
}

TEST_F(MessageBoxTest, ShownWorkerBoxIsCarriedToTheGuiThread)
{
    MessageBox::setHeadless(false);
    MessageBox::Button answer = QMessageBox::Ok;
    QThread *worker = QThread::create([&] {
        answer =
            MessageBox::autoClosing(nullptr, QStringLiteral("友情提醒"), QStringLiteral("t"), 20);
    });
    worker->start();
    // qWaitFor keeps the GUI thread's event loop running, which the worker's box needs in order to
    // be shown and time out; a bare wait() here would stall that loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return worker->isFinished(); }, 5000));
    // The thread has already finished, so this only joins it before it is deleted.
    worker->wait();
    delete worker;
    EXPECT_EQ(answer, QMessageBox::NoButton);
}

TEST_F(MessageBoxTest, ShownInformationBoxHasItsTitleAndOk)
{
    MessageBox::setHeadless(false);
    QString title;
    QTimer poll;
    // The poll fires inside the box's own modal loop, reads the title and presses Ok for the user.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(top);
            if (box && box->isVisible()) {
                title = box->windowTitle();
                box->button(QMessageBox::Ok)->click();
            }
        }
    });
    poll.start(10);
    EXPECT_EQ(MessageBox::information(nullptr, QStringLiteral("请先登录")), QMessageBox::Ok);
    EXPECT_EQ(title, QStringLiteral("信息："));
}

TEST_F(MessageBoxTest, CheckBoxIsAnsweredAndShown)
{
    bool ticked = false;
    // The second argument ticks the check box of the next box only.
    MessageBox::setNextAnswer(QMessageBox::Ok, true);
    MessageBox::withCheckBox(nullptr, QStringLiteral("远程连接提示"), QStringLiteral("t"),
                             QStringLiteral("不再显示"), ticked);
    EXPECT_TRUE(ticked);
    MessageBox::withCheckBox(nullptr, QStringLiteral("远程连接提示"), QStringLiteral("t"),
                             QStringLiteral("不再显示"), ticked);
    EXPECT_FALSE(ticked); // the tick was for one box only
    const QList<MessageBox::Record> records = MessageBox::takeRecords();
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].kind, MessageBox::Kind::WithCheckBox);
    EXPECT_EQ(records[0].checkBoxText, QStringLiteral("不再显示"));

    // Shown: the user ticks the box and closes with OK; the text stays plain.
    MessageBox::setHeadless(false);
    QString shownText;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(top);
            if (box && box->isVisible() && box->checkBox()) {
                shownText = box->text();
                EXPECT_EQ(box->textFormat(), Qt::PlainText);
                box->checkBox()->click();
                box->button(QMessageBox::Ok)->click();
            }
        }
    });
    poll.start(10);
    // The text holds markup, yet the box must show it as written; the poll checks the plain format
    // and the unchanged text.
    EXPECT_EQ(MessageBox::withCheckBox(nullptr, QStringLiteral("远程连接提示"),
                                       QStringLiteral("<b>x</b>"), QStringLiteral("不再显示"),
                                       ticked),
              QMessageBox::Ok);
    EXPECT_TRUE(ticked);
    EXPECT_EQ(shownText, QStringLiteral("<b>x</b>"));
}

TEST_F(MessageBoxTest, SkinnedBoxShowsTitleTextAndAcceptsWithOk)
{
    SkinnedMessageBox box(QStringLiteral("提示"), QStringLiteral("两次密码不一致"), nullptr);
    EXPECT_EQ(box.titleLabel()->text(), QStringLiteral("提示"));
    EXPECT_EQ(box.textLabel()->text(), QStringLiteral("两次密码不一致"));
    // Queued before exec, the zero-delay click runs inside the dialog's loop and accepts it.
    QTimer::singleShot(0, box.okButton(), &QPushButton::click);
    EXPECT_EQ(box.exec(), QDialog::Accepted);
}

} // namespace
} // namespace cloud::test
