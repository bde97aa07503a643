/*
 * Turns the command line into a ClientOptions value and fetches the demo password. Parse walks the
 * arguments once, so a repeated option keeps its last value. demoPasswordFrom prefers the
 * environment value over a line of input.
 */
#include "shell/ClientOptions.h"

#include <QIODevice>

namespace cloud {

ClientOptions ClientOptions::parse(const QStringList &arguments)
{
    ClientOptions options;
    // arguments[0] is the program.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &option = arguments.at(i);
        // Counts the arguments after this one. Options that take a value need at least one, so a
        // trailing "--log" is skipped rather than read past the end. For example, with size 3 and
        // i 1, left is 1.
        const qsizetype left = arguments.size() - i - 1;
        if (option == QStringLiteral("--demo-screenshot") && left >= 1) {
            // The pre-increment consumes the value, so the loop does not look at it again as an
            // option.
            options.screenshotPath = arguments.at(++i);
        } else if (option == QStringLiteral("--demo-sign-in") && left >= 1) {
            options.demoAccount = arguments.at(++i);
        } else if (option == QStringLiteral("--report-ready")) {
            options.reportReady = true;
        } else if (option == QStringLiteral("--report-stalls")) {
            options.reportStalls = true;
        } else if (option == QStringLiteral("--sequential-startup")) {
            options.sequentialStartup = true;
        } else if (option == QStringLiteral("--help") || option == QStringLiteral("-h")) {
            options.showHelp = true;
        } else if (option == QStringLiteral("--version") || option == QStringLiteral("-v")) {
            options.showVersion = true;
        } else if (option == QStringLiteral("--log") && left >= 1) {
            options.logFile = arguments.at(++i);
        }
    }
    return options;
}

QString ClientOptions::demoPasswordFrom(const QString &environment, QIODevice &input)
{
    if (!environment.isEmpty())
        return environment;
    // A password is short; a longer line is cut rather than read without end.
    QByteArray line = input.readLine(1024);
    // Strips every trailing '\n' and '\r', so a "\r\n" line end goes too; an empty read gives an
    // empty password.
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

} // namespace cloud
