/*
 * Runs the whole client in this process against a LiveService. Its program and documents folders
 * sit under a temporary directory, and its fetches go through the real HTTP engine over loopback.
 * The constructor installs the given pacing and clears the message-box records and the user
 * profile before anything starts. startSignedIn then builds the ClientApp from environment(),
 * spies on its ended signal and starts it. Tear-down runs in reverse: the client is destroyed
 * first, then the workers are joined, then resetClientState runs. That way the client, whose
 * environment captures this, never outlives the members it uses.
 */
#pragma once

#include "LiveService.h"
#include "support/GuiTestEnvironment.h"
#include "support/TestPacing.h"

#include "app/IniFile.h"
#include "finance/UserProfile.h"
#include "net/HttpEngine.h"
#include "shell/ClientApp.h"
#include "shell/MainWindow.h"
#include "ui/MessageBox.h"
#include "ui/Workers.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace cloud::test {

// The whole client in this process, started against the reference service with a
// temporary program directory and home, signed in by key as a seeded account the way
// the demo does, with its background loops paced a few hundred times faster.
class LiveClient
{
public:
    LiveClient(LiveService &service, std::shared_ptr<ShortPacing> pacing) : m_service(service)
    {
        // Installed here, before startSignedIn creates the client, so the client is built with
        // this pacing already in place.
        Pacing::install(std::move(pacing));
        MessageBox::takeRecords();
        UserProfile::instance().clear();
    }
    ~LiveClient()
    {
        // Must come first: the client's stopWorkers callback joins m_workers through this, so the
        // client goes while m_workers and m_dir still exist.
        m_client.reset();
        m_workers.joinAll();
        resetClientState();
    }
    LiveClient(const LiveClient &) = delete;
    LiveClient &operator=(const LiveClient &) = delete;

    // Starts the client and waits for the main window and the first profile; false when
    // either did not come.
    bool startSignedIn(const std::string &account, const std::string &password)
    {
        ClientOptions options;
        options.demoAccount = QString::fromStdString(account);
        options.demoPassword = QString::fromStdString(password);
        m_client = std::make_unique<ClientApp>(environment(), options);
        // The spy is attached before start() so that an ended signal emitted during start-up is
        // still counted. ended() reads it and stays false until startSignedIn has run.
        m_ended = std::make_unique<QSignalSpy>(m_client.get(), &ClientApp::ended);
        m_client->start();
        // Waits up to 10 s for the main window to be visible, then up to 5 s for the profile's
        // user name. The && skips the second wait when the first fails.
        return QTest::qWaitFor([&] { return m_client->mainWindow() && main().isVisible(); },
                               10000) &&
               QTest::qWaitFor([] { return !UserProfile::instance().userName().empty(); }, 5000);
    }

    ClientApp &client() { return *m_client; }
    MainWindow &main() { return *m_client->mainWindow(); }
    bool ended() const { return m_ended && m_ended->count() > 0; }
    std::string programDir() const
    {
        return m_dir.filePath(QStringLiteral("program")).toStdString();
    }

private:
    ClientApp::Environment environment()
    {
        ClientApp::Environment env;
        // Host and port only, with no scheme, taken from the running service's port.
        env.inputs.apiHost = "127.0.0.1:" + std::to_string(m_service.running().port());
        env.inputs.localVersion = "Ver 3.8";
        env.inputs.programDir = programDir();
        env.inputs.documentsDir = m_dir.filePath(QStringLiteral("Documents")).toStdString();
        // Both folders are created before the client starts, since they live inside the fresh
        // temporary directory.
        QDir().mkpath(QString::fromStdString(env.inputs.programDir));
        QDir().mkpath(QString::fromStdString(env.inputs.documentsDir));
        env.inputs.fetch = [](const std::string &url, ReplyLimit limit) {
            return HttpEngine::fetch({.url = url, .replyLimit = limit});
        };
        env.inputs.writeIni = [](const std::string &file, const std::string &section,
                                 const std::string &key,
                                 const std::string &value) { writeIni(file, section, key, value); };
        env.inputs.deviceKey = [] { return std::string(kDeviceKey); };
        // Writing the updater and starting a program report success without doing anything.
        env.writeUpdater = [](const std::string &) { return true; };
        env.startProgram = [](const std::string &) { return true; };
        // Captures this, which is why the destructor resets the client before joining m_workers.
        env.stopWorkers = [this] { m_workers.joinAll(); };
        return env;
    }

public:
    // The same key the environment hands the client through deviceKey.
    static constexpr const char *kDeviceKey = "0123456789ABCDEF";

private:
    LiveService &m_service;
    TestWorkers m_workers;
    QTemporaryDir m_dir;
    std::unique_ptr<ClientApp> m_client;
    std::unique_ptr<QSignalSpy> m_ended;
};

} // namespace cloud::test
