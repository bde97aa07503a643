/*
 * Connects DiagnosticLog to Qt logging. install enables each area whose category has info enabled
 * and sends every line through qCInfo. With a log file, it also turns on "cloud.*.info=true" and
 * puts fileHandler in front of the previous message handler. The file and that handler live in one
 * function-local FileRoute guarded by its mutex. uninstall undoes the sink, the areas, the rules
 * and the handler.
 */
#include "shell/LogRouting.h"

#include "data/TextUtil.h"
#include "platform/AppendFile.h"

#include <QDateTime>

#include <cstdio>
#include <mutex>

namespace cloud {

namespace {

// Every category starts at warning level, so the info lines the sink writes appear only once a
// rule or the log file enables them.
Q_LOGGING_CATEGORY(lcApp, "cloud.app", QtWarningMsg)
Q_LOGGING_CATEGORY(lcNet, "cloud.net", QtWarningMsg)
Q_LOGGING_CATEGORY(lcAccount, "cloud.account", QtWarningMsg)
Q_LOGGING_CATEGORY(lcHosts, "cloud.hosts", QtWarningMsg)
Q_LOGGING_CATEGORY(lcRemote, "cloud.remote", QtWarningMsg)
Q_LOGGING_CATEGORY(lcOrders, "cloud.orders", QtWarningMsg)
Q_LOGGING_CATEGORY(lcFinance, "cloud.finance", QtWarningMsg)

constexpr LogArea kAreas[] = {LogArea::App,    LogArea::Net,    LogArea::Account, LogArea::Hosts,
                              LogArea::Remote, LogArea::Orders, LogArea::Finance};

// The log file and the handler it replaced, shared by every thread that logs.
struct FileRoute
{
    std::mutex mutex;
    std::FILE *file = nullptr;
    QtMessageHandler previous = nullptr;
};

FileRoute &fileRoute()
{
    // Built on first use and shared by all threads; its fields are read and written only under its
    // mutex.
    static FileRoute route;
    return route;
}

// Lines of our categories go to the file; everything still goes where it went before.
void fileHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    FileRoute &route = fileRoute();
    // The previous handler is copied under the lock but called after it is released, so it never
    // runs while this mutex is held.
    QtMessageHandler previous = nullptr;
    {
        std::lock_guard lock(route.mutex);
        previous = route.previous;
        const char *name = context.category ? context.category : "";
        // Only categories starting with "cloud." reach the file; a message without a category is
        // treated as "" and is not written.
        if (route.file && qstrncmp(name, "cloud.", 6) == 0) {
            const QByteArray line =
                QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toUtf8() + ' ' + name +
                ": " + message.toUtf8() + '\n';
            std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), route.file);
            // Flushing each line keeps the file complete up to the last message even if the
            // process ends without closing it.
            std::fflush(route.file);
        }
    }
    if (previous)
        previous(type, context, message);
}

// The file is made owner-only, never reached through a link, and refused when it belongs
// to someone else (AppendFile); the client then goes on without it and says why.
bool openLogFile(const QString &path)
{
    FileRoute &route = fileRoute();
    std::string reason;
    std::FILE *file = AppendFile::open(path.toStdString(), reason);
    if (!file) {
        std::fprintf(stderr, "The log file %s is not used: %s.\n",
                     escapedControls(path.toStdString()).c_str(), reason.c_str());
        return false;
    }
    std::lock_guard lock(route.mutex);
    // A second successful open closes the earlier file and replaces it.
    if (route.file)
        std::fclose(route.file);
    route.file = file;
    return true;
}

} // namespace

const QLoggingCategory &LogRouting::category(LogArea area)
{
    switch (area) {
    case LogArea::App:
        return lcApp();
    case LogArea::Net:
        return lcNet();
    case LogArea::Account:
        return lcAccount();
    case LogArea::Hosts:
        return lcHosts();
    case LogArea::Remote:
        return lcRemote();
    case LogArea::Orders:
        return lcOrders();
    case LogArea::Finance:
        // Finance falls through to the return below, so any value outside the listed cases also
        // maps to the finance category.
        break;
    }
    return lcFinance();
}

bool LogRouting::install(const QString &logFile)
{
    bool opened = true;
    if (!logFile.isEmpty()) {
        opened = openLogFile(logFile);
        if (opened) {
            QLoggingCategory::setFilterRules(QStringLiteral("cloud.*.info=true"));
            FileRoute &route = fileRoute();
            QtMessageHandler previous = qInstallMessageHandler(fileHandler);
            std::lock_guard lock(route.mutex);
            // If fileHandler was already installed, the older handler is kept, so fileHandler
            // never chains to itself when install runs twice.
            if (previous != fileHandler)
                route.previous = previous;
        }
    }
    for (LogArea area : kAreas)
        DiagnosticLog::setEnabled(area, category(area).isInfoEnabled());
    DiagnosticLog::setSink([](LogArea area, std::string_view line) {
        // noquote writes the line as given, without Qt's added quotes and escapes.
        qCInfo(category(area)).noquote()
            << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    });
    return opened;
}

void LogRouting::uninstall()
{
    for (LogArea area : kAreas)
        DiagnosticLog::setEnabled(area, false);
    DiagnosticLog::setSink(nullptr);
    QLoggingCategory::setFilterRules(QString());
    FileRoute &route = fileRoute();
    std::lock_guard lock(route.mutex);
    if (route.file) {
        // The handler is restored only when a file is open, matching install, which replaces the
        // handler only after opening one.
        qInstallMessageHandler(route.previous);
        std::fclose(route.file);
        route.file = nullptr;
        route.previous = nullptr;
    }
}

} // namespace cloud
