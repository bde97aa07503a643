/*
 * Checks how ClientOptions::parse turns an argument list into option fields, how demoPasswordFrom
 * picks the demo password from an environment value or a readable device, and that openWebPage
 * passes an address to the desktop URL handler only when it is http or https with a host. Each
 * case is a table row run through the same assertions. The web-page test registers this file's
 * Browser as the handler for four schemes, so anything openWebPage passes on is caught and counted
 * instead of reaching a real browser.
 */
#include "shell/ClientOptions.h"
#include "ui/WebPage.h"

#include "support/GuiTestEnvironment.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QUrl>

namespace cloud::test {
namespace {

TEST(ClientOptions, ReadsTheDemoAndBenchmarkOptions)
{
    // Each option that takes a value consumes the argument after it; --demo-sign-in takes only the
    // account, so demoPassword stays empty.
    const ClientOptions all = ClientOptions::parse(
        {QStringLiteral("cloudclient"), QStringLiteral("--demo-sign-in"),
         QStringLiteral("13800000000"), QStringLiteral("--demo-screenshot"),
         QStringLiteral("/tmp/s.png"), QStringLiteral("--report-ready"),
         QStringLiteral("--report-stalls"), QStringLiteral("--sequential-startup"),
         QStringLiteral("--log"), QStringLiteral("/tmp/client.log")});
    EXPECT_TRUE(all.demoSignIn());
    EXPECT_EQ(all.demoAccount, QStringLiteral("13800000000"));
    EXPECT_TRUE(all.demoPassword.isEmpty());
    EXPECT_EQ(all.screenshotPath, QStringLiteral("/tmp/s.png"));
    EXPECT_TRUE(all.reportReady);
    EXPECT_TRUE(all.reportStalls);
    EXPECT_TRUE(all.sequentialStartup);
    EXPECT_EQ(all.logFile, QStringLiteral("/tmp/client.log"));

    // An option short of its values is ignored, and so is anything unknown.
    const ClientOptions cut =
        ClientOptions::parse({QStringLiteral("cloudclient"), QStringLiteral("--unknown"),
                              QStringLiteral("--demo-sign-in")});
    // --demo-sign-in is the last argument, so it has no account to take and stays off; --unknown
    // sets nothing and does not stop the parse.
    EXPECT_FALSE(cut.demoSignIn());
    EXPECT_FALSE(cut.reportReady);
    EXPECT_FALSE(cut.reportStalls);
    // A list without even the program name still parses, to defaults.
    EXPECT_TRUE(ClientOptions::parse({}).screenshotPath.isEmpty());
}

// The demo password comes from the environment, else from the first line of standard
// input; a password typed after the account is no password, and never read as one.
TEST(ClientOptions, DemoPasswordNeverComesFromTheCommandLine)
{
    // The trailing demo1234 is only an extra argument after the account and must not become the
    // password.
    const ClientOptions options =
        ClientOptions::parse({QStringLiteral("cloudclient"), QStringLiteral("--demo-sign-in"),
                              QStringLiteral("13800000000"), QStringLiteral("demo1234")});
    EXPECT_EQ(options.demoAccount, QStringLiteral("13800000000"));
    EXPECT_TRUE(options.demoPassword.isEmpty());

    // A non-empty environment value wins over the input; otherwise the first line is used with its
    // \n or \r\n dropped, while trailing blanks and non-ASCII text are kept; empty input gives an
    // empty password.
    struct Case
    {
        const char *environment;
        QByteArray input;
        const char *password;
    } const cases[] = {
        {"fromEnv1", "fromInput\n", "fromEnv1"},
        {"", "fromInput\r\nsecond line\n", "fromInput"},
        {"", "密码 with blanks ", "密码 with blanks "},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        // The QBuffer stands in for standard input and is opened read-only before the call so it
        // can be read.
        QBuffer input;
        input.setData(c.input);
        ASSERT_TRUE(input.open(QIODevice::ReadOnly));
        EXPECT_EQ(ClientOptions::demoPasswordFrom(QString::fromUtf8(c.environment), input),
                  QString::fromUtf8(c.password))
            << c.environment << "|" << c.input.toStdString();
    }
}

TEST(ClientOptions, HelpAndVersion)
{
    struct Case
    {
        QStringList arguments;
        bool help;
        bool version;
    };
    const QString program = QStringLiteral("cloudclient");
    // -v counts as --version even after another flag, and the first argument is always skipped as
    // the program name, so a lone --version there is not read.
    const Case cases[] = {
        {{program, QStringLiteral("--help")}, true, false},
        {{program, QStringLiteral("-h")}, true, false},
        {{program, QStringLiteral("--version")}, false, true},
        {{program, QStringLiteral("--report-ready"), QStringLiteral("-v")}, false, true},
        {{program}, false, false},
        // A value of another option is that option's value.
        {{program, QStringLiteral("--demo-screenshot"), QStringLiteral("--help")}, false, false},
        // The program's own name is no option.
        {{QStringLiteral("--version")}, false, false},
    };
    for (const Case &c : cases) {
        const ClientOptions options = ClientOptions::parse(c.arguments);
        EXPECT_EQ(options.showHelp, c.help) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(options.showVersion, c.version) << c.arguments.join(u' ').toStdString();
    }
}

// Takes what would go to the browser.
class Browser : public QObject
{
    Q_OBJECT
public:
    // Every URL the handler received, in order; cleared before each case.
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

TEST_F(GuiTest, WebPagesOpenOnlyForWebAddresses)
{
    // Because all four schemes, file and mailto included, go to this handler, a rejected address
    // would still show up in opened if it were passed on.
    Browser browser;
    const QStringList schemes{QStringLiteral("http"), QStringLiteral("https"),
                              QStringLiteral("file"), QStringLiteral("mailto")};
    for (const QString &scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, &browser, "open");
    struct Case
    {
        const char *address;
        bool opened;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8360/user/findpwd/index.html", true},
        {"https://example.com/pay?id=1", true},
        {"file:///etc/passwd", false},
        {"mailto:someone@example.com", false},
        {"http:///no-host", false},
        {"", false},
    };
    for (const Case &c : cases) {
        browser.opened.clear();
        // The return value and the handler count must agree: true with exactly one URL opened,
        // false with none.
        EXPECT_EQ(openWebPage(c.address), c.opened) << c.address;
        EXPECT_EQ(browser.opened.size(), c.opened ? 1 : 0) << c.address;
    }
    // The handlers are removed so later tests reach the real desktop services again.
    for (const QString &scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

} // namespace
} // namespace cloud::test

#include "ClientOptionsTest.moc"
