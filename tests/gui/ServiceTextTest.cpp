/*
 * Checks that text from the service is always shown as plain text: in message boxes, tool tips,
 * the main window's labels and tables, the profile, the order pages, the renewal window and the
 * updater. Each service text is a short tag followed by the probe's markup, which names a local
 * picture and a link. PictureProbe notices if the picture is ever read. UrlRecorder, installed as
 * the desktop-services handler for file, http and https, notices any link that is opened.
 * ServiceTextTest sets up the handlers and clears the message-box records; MainWindowTexts and
 * OrderTexts add a fake service whose replies embed the markup.
 */
#include "FakeService.h"
#include "HostReplies.h"
#include "PictureProbe.h"
#include "PlainLabels.h"
#include "UrlRecorder.h"
#include "support/GuiTestEnvironment.h"
#include "support/MainWindowRig.h"
#include "support/TestPacing.h"

#include "finance/FinancePage.h"
#include "finance/ProfileWindow.h"
#include "hosts/HostListPage.h"
#include "orders/CataloguePage.h"
#include "orders/ChoiceBox.h"
#include "orders/RenewWindow.h"
#include "session/SessionController.h"
#include "shell/MainWindow.h"
#include "ui/HoverLabel.h"
#include "ui/LoginWindow.h"
#include "ui/PlainText.h"
#include "ui/ServicePage.h"
#include "ui/Workers.h"

#include <UpdaterWindow.h>

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>

#include <functional>

namespace cloud::test {
namespace {

// SetUp and TearDown both walk this list, so every handler that is set is also removed.
const char *const kSchemes[] = {"file", "http", "https"};

// The cells' texts, one per line; a column may join several service texts in one cell.
QString cellTexts(const QAbstractItemView *list)
{
    // Collects the display text of every cell that has one. Joining the texts with newlines lets
    // contains match the text of one cell.
    const QAbstractItemModel *model = list->model();
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex cell = model->index(row, column);
            if (const QVariant text = cell.data(); text.isValid()) {
                texts << text.toString();
                // A cell must carry no tool tip: that would be a second place where the same text
                // could be rendered.
                EXPECT_FALSE(cell.data(Qt::ToolTipRole).isValid()) << text.toString().toStdString();
            }
        }
    }
    return texts.join(QLatin1Char('\n'));
}

// Every service text below carries markup that names a local picture and a link to a
// program. Shown as it is, the markup appears literally, the picture is never read and no
// click opens anything.
class ServiceTextTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // Empties the record list so that boxes from earlier tests are not counted.
        MessageBox::takeRecords();
        for (const char *scheme : kSchemes)
            QDesktopServices::setUrlHandler(QString::fromUtf8(scheme), &urls, "open");
    }
    void TearDown() override
    {
        for (const char *scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(QString::fromUtf8(scheme));
        MessageBox::takeRecords();
    }

    // A service text: what it is, then the markup.
    QString hostile(const char *what) const { return QString::fromUtf8(what) + probe.markup(); }
    // toStdString yields UTF-8, the form in which the fake service's replies embed the text.
    std::string hostileUtf8(const char *what) const { return hostile(what).toStdString(); }

    // Lays out and paints every label of `windows` (rich text would read its pictures now)
    // and clicks the ones that hold a service text.
    void expectShownLiterally(std::initializer_list<QWidget *> windows)
    {
        for (QWidget *window : windows) {
            // grab lays out and paints off-screen; a label in rich-text mode would load its
            // picture at this point.
            window->grab();
            EXPECT_EQ(labelsNotPlain(*window), "");
            for (QLabel *label : window->findChildren<QLabel *>()) {
                label->grab();
                // Only visible labels that hold a service text are clicked, at a point just inside
                // the label, so a link rendered there would be activated.
                if (label->text().contains(probe.path()) && label->isVisible())
                    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(2, 2));
            }
        }
        EXPECT_FALSE(probe.opened()) << "a service text was rendered as markup";
        // The streamed message is built only when the check fails, that is, only when the list is
        // non-empty, so calling first() is reached only then.
        EXPECT_TRUE(urls.opened.isEmpty()) << urls.opened.first().toString().toStdString();
    }

    PictureProbe probe;
    UrlRecorder urls;
};

// The probe itself: the same markup in a label that takes it as markup is seen.
TEST_F(ServiceTextTest, ProbeNoticesMarkupRenderedAsSuch)
{
    // RichText forces the markup to be interpreted, so painting must trip the probe. Without this
    // check, the other tests would also pass with a probe that never fires.
    QLabel rich(hostile("rich"));
    rich.setTextFormat(Qt::RichText);
    rich.show();
    rich.grab();
    EXPECT_TRUE(probe.opened());
}

TEST_F(ServiceTextTest, MessageBoxesOfEveryKindShowTheirTextAsItIs)
{
    using Show = std::function<void(const QString &text)>;
    const std::pair<const char *, Show> kinds[] = {
        {"information", [](const QString &text) { MessageBox::information(nullptr, text); }},
        {"skinned",
         [this](const QString &text) { MessageBox::skinned(nullptr, hostile("title"), text); }},
        {"self-closing",
         [](const QString &text) {
             MessageBox::autoClosing(nullptr, QStringLiteral("友情提醒"), text, 60000);
         }},
    };
    // With headless mode off, each box really opens and show blocks in its own modal loop. A 10 ms
    // timer polls from inside that loop, inspects the box and closes it, and headless mode is
    // switched back on afterwards.
    MessageBox::setHeadless(false);
    for (const auto &[kind, show] : kinds) {
        const QString text = hostile(kind);
        bool seen = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget *box = QApplication::activeModalWidget();
            // The first ticks may come before the box has opened.
            if (!box)
                return;
            // The timer stops before the box is closed, so it never handles a later box.
            poll.stop();
            for (QLabel *label : box->findChildren<QLabel *>())
                seen = seen || label->text() == text;
            expectShownLiterally({box});
            box->close();
        });
        poll.start(10);
        show(text);
        // `seen` is set inside the modal loop, before show returns.
        EXPECT_TRUE(seen) << kind;
    }
    MessageBox::setHeadless(true);
}

TEST_F(ServiceTextTest, ToolTipsShowTheirTextAsItIs)
{
    const QString text = hostile("tip");
    // setHtml followed by toPlainText must give back the exact text, which holds only if the tool
    // tip's markup escapes the service text.
    const QString tip = PlainText::toolTip(text);
    QTextDocument shown;
    shown.setHtml(tip);
    EXPECT_EQ(shown.toPlainText(), text);
    QWidget owner;
    owner.show();
    QToolTip::showText(owner.mapToGlobal(QPoint(1, 1)), tip, &owner);
    ASSERT_TRUE(QToolTip::isVisible());
    // QTipLabel is Qt's internal tool-tip widget; painting it is when rich text would load the
    // picture.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel"))
            widget->grab();
    }
    QToolTip::hideText();
    EXPECT_FALSE(probe.opened());
}

// The signed-in main window, its pages and the profile, over a service whose every text
// carries the markup.
class MainWindowTexts : public ServiceTextTest, protected MainWindowRig<FakeService>
{
protected:
    void SetUp() override
    {
        ServiceTextTest::SetUp();
        Pacing::install(std::make_shared<ShortPacing>());
        UserProfile::instance().clear();
        AppSession &app = AppSession::instance();
        app.setAccountName("demo");
        app.setAccountPassword("secret");
        app.setTitleText(hostileUtf8("title"));
        app.setHelpText(hostileUtf8("help"));
        service->on("/user/khdloginpd", "1000");
        service->on("/user/data/usernmae",
                    R"({"data":{"username":")" + hostileUtf8("user name") + R"("}})");
        service->on("/user/userinfo",
                    R"({"data":{"VerificationResult":1,"truename":")" + hostileUtf8("real name") +
                        R"(","usermoney":12.5,"mobi":")" + hostileUtf8("mobile") + R"(","QQ":")" +
                        hostileUtf8("qq") + R"(","email":")" + hostileUtf8("email") + R"("}})");
        HostJson host;
        host.name = hostileUtf8("host name");
        host.type = hostileUtf8("host type");
        host.cpu = hostileUtf8("cpu");
        host.remark = hostileUtf8("remark");
        service->on("/user/data/vpslist", hostListReply(1, {host}));
        service->on("/user/data/moneylist",
                    R"({"code":0,"count":1,"data":[{"attime":"2024-05-01 10:00:00",)"
                    R"("shouru":"1","zhichu":"0","zt":"成功","forwhat":")" +
                        hostileUtf8("finance") + R"("}]})");
        service->on("/khd?act=gg", hostileUtf8("tip"));
        service->on("/khd?act=tcgg", hostileUtf8("announcement"));
        open();
    }
    void TearDown() override
    {
        close();
        ServiceTextTest::TearDown();
    }
};

TEST_F(MainWindowTexts, EveryServiceTextIsShownAsItIs)
{
    // The spy is attached before the watcher starts, so the initialised signal cannot be missed.
    // Hiding the login window and setting the signed-in flag is what lets the watcher initialise
    // the main window.
    QSignalSpy shown(window.get(), &MainWindow::initialised);
    session->startSignInWatcher();
    login->hide();
    AppSession::instance().setSignedInFlag(true);
    ASSERT_TRUE(shown.wait(5000));
    const std::pair<QLabel *, const char *> labels[] = {
        {window->userNameLabel(), "user name"},
        {window->hostListPage()->tipLabel(), "tip"},
        {window->servicePage()->helpLabel(), "help"},
    };
    // Replies arrive asynchronously, so each label is polled until it holds exactly the service
    // text.
    for (const auto &[label, what] : labels)
        EXPECT_TRUE(QTest::qWaitFor([&] { return label->text() == hostile(what); }, 5000))
            << what << ": " << label->text().toStdString();

    const std::pair<QAbstractItemView *, const char *> cells[] = {
        {window->hostTable(), "host name"},
        {window->hostTable(), "host type"},
        {window->hostTable(), "cpu"},
        {window->hostTable(), "remark"},
        {window->financePage()->recordList(), "finance"},
    };
    for (const auto &[table, what] : cells)
        EXPECT_TRUE(QTest::qWaitFor([&] { return cellTexts(table).contains(hostile(what)); }, 5000))
            << what << ": " << cellTexts(table).toStdString();

    // takeRecords empties the records on each call, so the texts are gathered across polls. Only
    // the announcement is expected as a box; the tip goes to a label.
    QStringList boxes;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (const MessageBox::Record &box : MessageBox::takeRecords())
                boxes << box.text;
            return !boxes.isEmpty();
        },
        5000));
    EXPECT_EQ(boxes, QStringList{hostile("announcement")});

    // The profile opens only after the main window has initialised, and its labels fill in
    // asynchronously.
    window->openProfileWindow();
    ProfileWindow *profile = window->profileWindow();
    ASSERT_NE(profile, nullptr);
    const auto profileText = [profile] {
        QStringList texts;
        for (const QLabel *label : profile->findChildren<QLabel *>())
            texts << label->text();
        return texts.join(QLatin1Char('\n'));
    };
    for (const char *what : {"title", "real name", "mobile", "qq", "email"})
        EXPECT_TRUE(QTest::qWaitFor([&] { return profileText().contains(hostile(what)); }, 5000))
            << what;
    expectShownLiterally({window.get(), profile});
    profile->close();
}

class OrderTexts : public ServiceTextTest
{
protected:
    void SetUp() override
    {
        ServiceTextTest::SetUp();
        Pacing::install(std::make_shared<TestPacing>());
        context.balanceText = [] { return QStringLiteral("500元"); };
    }
    void TearDown() override
    {
        // Every worker must finish before they are joined and before the pacing is removed.
        EXPECT_TRUE(QTest::qWaitFor([] { return Workers::running() == 0; }, 10000));
        workers.joinAll();
        Pacing::install(nullptr);
        ServiceTextTest::TearDown();
    }

    TestWorkers workers;
    FakeService service;
    OrdersContext context;
};

TEST_F(OrderTexts, CatalogueRowsAreShownAsTheyAre)
{
    service.on("/user/cplxlist",
               R"({"count":1,"data":[{"id":3,"cplxmc":")" + hostileUtf8("type") + R"("}]})");
    service.on("/user/xlmchq", R"({"count":1,"data":[{"id":7}]})");
    service.on("/user/ycplist", R"({"count":1,"data":[{"VPStype":")" + hostileUtf8("product") +
                                    R"(","CpuNum":")" + hostileUtf8("cores") +
                                    R"(","MAXRAM":2048,"MAXSPACE":40,"Maxmbps8":5,"month":30,)"
                                    R"("id":17,"zy":")" +
                                    hostileUtf8("source") + R"(","lx":"KVM"}]})");
    CataloguePage page(context);
    page.show();
    QSignalSpy finished(&page, &CataloguePage::loadFinished);
    // loadFinished marks the end of the product-type load, after which the type box must hold the
    // service text.
    page.loadProductTypes();
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(page.typeBox()->text(), hostile("type"));
    // The region text is set directly and the handler is called, which starts the product query.
    page.regionBox()->setText(QStringLiteral("华东 上海"));
    page.onRegionChosen();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return cellTexts(page.productList()).contains(hostile("product")); }, 10000))
        << cellTexts(page.productList()).toStdString();
    // The test waits until loading ends, so that every column of the row, not only the product
    // name, is in place.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.isLoading(); }, 10000));
    const QString cells = cellTexts(page.productList());
    for (const char *what : {"cores", "source"})
        EXPECT_TRUE(cells.contains(hostile(what))) << what;
    expectShownLiterally({&page});
}

TEST_F(OrderTexts, RenewalShowsItsHostItsTimesAndTheReplyAsTheyAre)
{
    service.on("/user/xfjgb", R"({"count":1,"data":[{"day":10,"month":100,"Annual":1000,)"
                              R"("starttime":")" +
                                  hostileUtf8("start") + R"(","endtime":")" + hostileUtf8("end") +
                                  R"("}]})");
    service.on("/user/data/xfbuy", hostileUtf8("renewal reply"));
    RenewWindow window(QStringLiteral("H-1"), hostile("host"), context);
    // The window loads its prices when it is built, so it must finish before the period and action
    // buttons are used.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isBusy(); }, 10000));
    window.show();
    window.periodButton(RentalPeriod::Day)->click();
    // The spy is made before the click, so the answer cannot arrive unseen.
    QSignalSpy answered(&window, &RenewWindow::renewalAnswered);
    window.actionButton()->click();
    ASSERT_TRUE(answered.wait(10000));
    QStringList boxes;
    for (const MessageBox::Record &box : MessageBox::takeRecords())
        boxes << box.text;
    // The reply itself must be the only message box, with its text shown as it is.
    EXPECT_EQ(boxes, QStringList{hostile("renewal reply")});
    QStringList texts;
    for (const QLabel *label : window.findChildren<QLabel *>())
        texts << label->text();
    for (const char *what : {"host", "start", "end"})
        EXPECT_TRUE(texts.contains(hostile(what))) << what;
    expectShownLiterally({&window});
}

TEST_F(ServiceTextTest, UpdaterShowsTheServiceVersionAsItIs)
{
    FakeService service;
    service.on("/khd?act=ver", hostileUtf8("version"));
    updater::UpdaterWindow window(AppSession::instance().clientInfoUrl(),
                                  Installation::LinuxPackage);
    window.show();
    // The updater shows the version it receives in the label named "status".
    auto *status = window.findChild<QLabel *>(QStringLiteral("status"));
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return status->text().contains(hostile("version")); }, 10000))
        << status->text().toStdString();
    expectShownLiterally({&window});
}

} // namespace
} // namespace cloud::test
