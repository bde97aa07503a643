/*
 * Parses the command line in one left-to-right pass. Each known option sets its field, and an
 * option that takes values uses up the following arguments only when enough remain. A later repeat
 * of an option overrides an earlier one.
 */
#include "ui/ClientOptions.h"

namespace cloud {

ClientOptions ClientOptions::parse(const QStringList &arguments)
{
    ClientOptions options;
    // arguments[0] is the program.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &option = arguments.at(i);
        // left counts the arguments after this one; for example, with [prog, --log] at i=1, left
        // is 0, so --log is skipped and logFile stays empty.
        const qsizetype left = arguments.size() - i - 1;
        if (option == QStringLiteral("--demo-screenshot") && left >= 1) {
            options.screenshotPath = arguments.at(++i);
        } else if (option == QStringLiteral("--demo-sign-in") && left >= 2) {
            options.demoAccount = arguments.at(++i);
            options.demoPassword = arguments.at(++i);
        } else if (option == QStringLiteral("--report-ready")) {
            options.reportReady = true;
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

} // namespace cloud
