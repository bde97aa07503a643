#pragma once

#include "remote/RemoteDesktopLauncher.h"
#include "remote/RemoteHost.h"
#include "remote/RemoteNotifier.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <string>

namespace cloud {

// What a connection works with; tests put stand-ins in.
struct RemoteConnectionContext
{
    std::string programDir;  // holds History, and config.ini unless settingsDir is given
    std::string settingsDir; // holds config.ini; empty: programDir
    std::string keyFile;     // the password protection key
    // The user's own settings file (the account settings file): remembers that the
    // notice about the client's security dialog is not wanted any more.
    std::string userSettingsFile;
    // Set once that notice has been shown in this run, shared by the run's connections;
    // empty: it is shown before every connection.
    std::shared_ptr<bool> securityNoticeShown;
    std::shared_ptr<RemoteDesktopLauncher> launcher;
    std::shared_ptr<RemoteNotifier> notifier;
    // The client's end is reported only while this object lives.
    QPointer<QObject> owner;
};

// Starting a connection to the host of one host-list row.
class RemoteConnection
{
public:
    enum class Result {
        NotRunning,      // the host is not running: nothing happens
        BadAddress,      // the address is no host and port: nothing happens
        PasswordTooLong, // refused with a message rather than cut
        WriteFailed,     // the connection file could not be written: a message
        Started          // the client is starting on a worker
    };

    static constexpr const char *kRunning = "运行中";
    static constexpr const char *kGpuMark = "显卡";

    // Runs on the GUI thread up to the start of the client; the client is started
    // and waited for on a worker, and a failure it ends with is shown afterwards.
    // Before the first connection of a run with a client that asks about local
    // resources in a security dialog of its own (mstsc), a notice says which boxes to
    // tick there, until the user ticks "不再显示" under it.
    static Result connectToHost(const RemoteHost &host, const RemoteConnectionContext &context);
};

} // namespace cloud
