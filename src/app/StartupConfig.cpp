/*
 * Runs the start-up sequence. It stores the service addresses in the session, starts six fetches
 * at once, then waits for each reply in turn and stores it, writes the updater settings, sets the
 * device key and decides on the version. systemStartupInputs gathers the real inputs of this
 * process, while StartupConfig takes any inputs, so it can run with other fetch and INI functions.
 * Every request goes through startFetch, which turns a failure into an empty reply, so a network
 * failure only leaves fields empty.
 */
#include "app/StartupConfig.h"

#include "app/AppSession.h"
#include "app/FileLocations.h"
#include "app/PatchableSlots.h"
#include "app/ProgramPaths.h"
#include "app/UpdateSettings.h"
#include "platform/DeviceKey.h"
#include "platform/Gbk.h"

#include <future>
#include <system_error>

namespace cloud {

namespace {

std::future<std::string> startFetch(const FetchFunction &fetch, std::string url, ReplyLimit limit)
{
    // The lambda holds fetch by reference; run gets every future before it returns, so the
    // FetchFunction in m_inputs outlives each request.
    auto request = [&fetch, url = std::move(url), limit]() -> std::string {
        if (!fetch)
            return {};
        try {
            return fetch(url, limit);
        } catch (...) {
            // A request that fails in any way reads as no reply.
            return {};
        }
    };
    try {
        return std::async(std::launch::async, request);
    } catch (const std::system_error &) {
        // No thread to be had: the request runs when its reply is wanted.
        return std::async(std::launch::deferred, request);
    }
}

} // namespace

StartupInputs systemStartupInputs(FetchFunction fetch, IniWriter writeIni)
{
    const FileLocations &locations = FileLocations::ofThisProcess();
    return {slotHost(),           slotVersion(),
            locations.stateDir(), documentsDirectory(),
            std::move(fetch),     std::move(writeIni),
            computeDeviceKey,     installationOf(programDirectory(), locations.isPerUser())};
}

StartupConfig::StartupConfig(StartupInputs inputs) : m_inputs(std::move(inputs))
{}

StartupOutcome StartupConfig::run(AppSession &session) const
{
    const std::string baseUrl = "http://" + m_inputs.apiHost;
    const std::string clientInfoUrl = baseUrl + "/khd?act=";
    session.setApiHost(m_inputs.apiHost);
    session.setLocalVersion(m_inputs.localVersion);
    session.setBaseUrl(baseUrl);
    session.setClientInfoUrl(clientInfoUrl);

    const FetchFunction &fetch = m_inputs.fetch;
    auto version = startFetch(fetch, clientInfoUrl + "ver", ReplyLimit::Code);
    auto logo = startFetch(fetch, baseUrl + "/img/logo.png", ReplyLimit::Picture);
    auto vx = startFetch(fetch, baseUrl + "/img/vx.png", ReplyLimit::Picture);
    auto vx2 = startFetch(fetch, baseUrl + "/img/vx2.png", ReplyLimit::Picture);
    auto title = startFetch(fetch, clientInfoUrl + "biaoti", ReplyLimit::Code);
    auto help = startFetch(fetch, clientInfoUrl + "help", ReplyLimit::Text);

    // Replies are taken in a fixed order; each get() waits only for its own request while the
    // others go on running.
    StartupOutcome outcome;
    // Text replies are converted from GBK to UTF-8; the three images are stored as the raw reply
    // bytes.
    outcome.versionReply = gbkTextToUtf8(version.get());
    // The "Ver " prefix is added even when the reply is empty.
    session.setServerVersion("Ver " + outcome.versionReply);
    session.setLogoImage(logo.get());
    session.setVxImage(vx.get());
    session.setVx2Image(vx2.get());
    const std::string titleText = gbkTextToUtf8(title.get());
    session.setTitleText(titleText);
    session.setHelpText(gbkTextToUtf8(help.get()));

    // The title must be in by now, because the account settings file is named after it.
    session.setAccountIniPath(accountIniPathFor(m_inputs.documentsDir, titleText));
    // Without an INI writer the updater settings file is not touched at all.
    if (m_inputs.writeIni) {
        const std::string updateConfig = updateConfigPath(m_inputs.programDir);
        m_inputs.writeIni(updateConfig, "更新", "API地址", clientInfoUrl);
        const std::string_view kind = UpdateSettings::installKindText(m_inputs.installation);
        // An unpacked copy has no install-kind text, so that key is written only for an installed
        // client.
        if (!kind.empty())
            m_inputs.writeIni(updateConfig, std::string(UpdateSettings::kSection),
                              std::string(UpdateSettings::kInstallKind), std::string(kind));
    }
    session.setDeviceKey(m_inputs.deviceKey ? m_inputs.deviceKey() : computeDeviceKey());

    // Comes last so that it sees the server version as stored in the session above.
    outcome.decision =
        versionDecision(outcome.versionReply, session.serverVersion(), session.localVersion());
    return outcome;
}

} // namespace cloud
