#pragma once

#include "data/DiagnosticLog.h"

#include <QLoggingCategory>
#include <QString>

namespace cloud {

// Routes the core's diagnostics into the Qt logging categories "cloud.app", "cloud.net",
// "cloud.account", "cloud.hosts", "cloud.remote", "cloud.orders" and "cloud.finance", at
// the info level, which is off by default. QT_LOGGING_RULES switches areas on
// ("cloud.*.info=true", "cloud.net.info=true"); a log file switches every area on and
// appends each line to the file as well.
class LogRouting
{
public:
    // Reads the categories' rules once and installs the route. False when the log file
    // could not be opened or was refused, with the reason on stderr (the categories' rules
    // still apply then).
    static bool install(const QString &logFile = {});
    // Back to silence: every area off, no file, the previous message handler restored.
    static void uninstall();

    static const QLoggingCategory &category(LogArea area);
};

} // namespace cloud
