#pragma once

#include <QString>
#include <QStringList>

class QIODevice;

namespace cloud {

// The client's command-line options. None is needed for normal use; the others serve
// the demo and the start-up benchmark.
struct ClientOptions
{
    // Save a picture of the visible window there and end (the headless demo).
    QString screenshotPath;
    // Fill the sign-in form with this account and sign in by key, without a captcha. The
    // password never comes from the command line, which every user of the machine can read:
    // see demoPasswordFrom.
    QString demoAccount;
    QString demoPassword;
    // Print the milliseconds from the process start until the LoginWindow takes input,
    // then end.
    bool reportReady = false;
    // With a demo sign-in: print the longest time the GUI thread went without serving its
    // events, from the start through the main window's first loads, then end.
    bool reportStalls = false;
    // Make the start-up requests one after the other instead of together (for comparison).
    bool sequentialStartup = false;
    // Print the help or the version and end before any window (or display) is needed.
    bool showHelp = false;
    bool showVersion = false;
    // Append the diagnostics of every area to this file (--log FILE).
    QString logFile;

    bool demoSignIn() const { return !demoAccount.isEmpty(); }

    // Unknown arguments are ignored; an option missing its value is ignored.
    static ClientOptions parse(const QStringList &arguments);
    // The demo account's password: `environment` (the CLOUD_DEMO_PASSWORD variable) when it
    // is set, else the first line of `input` (standard input) without its line end.
    static QString demoPasswordFrom(const QString &environment, QIODevice &input);
    static constexpr const char *kDemoPasswordVariable = "CLOUD_DEMO_PASSWORD";
};

} // namespace cloud
