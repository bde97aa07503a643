/*
 * Tests start-up against a fake service held in a map from URL to reply body. The fixture's fetch
 * records each URL and its ReplyLimit under a mutex, because start-up may issue its requests at
 * the same time. writeIni records each settings write, and runWith sets the version reply before
 * one run into the shared session. The tests check the fields filled into the session, the version
 * decision and its message, the updater settings written, and that requests overlap.
 */
#include "app/StartupConfig.h"
#include "app/AppSession.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

using namespace cloud;

namespace {

struct IniWrite
{
    std::string path, section, key, value;
};

// A service that answers from a table and records what start-up wrote.
class StartupFixture : public ::testing::Test
{
protected:
    StartupInputs inputs()
    {
        StartupInputs in;
        in.apiHost = "api.example.com";
        in.localVersion = "Ver 3.8";
        in.programDir = "/opt/client";
        in.documentsDir = "/home/u/Documents";
        in.fetch = [this](const std::string &url, ReplyLimit limit) {
            // Guards requested and limits, since fetch may be called from several threads at once.
            std::lock_guard lock(mutex);
            requested.push_back(url);
            limits[url] = limit;
            const auto it = replies.find(url);
            // A URL with no entry answers with an empty body, as if the service were down.
            return it == replies.end() ? std::string() : it->second;
        };
        in.writeIni = [this](const std::string &path, const std::string &section,
                             const std::string &key, const std::string &value) {
            writes.push_back({path, section, key, value});
        };
        in.deviceKey = [] { return std::string("0123456789ABCDEF"); };
        return in;
    }

    StartupOutcome runWith(const std::string &versionReply)
    {
        // Only the version reply changes between runs; the other replies come from whatever the
        // test put in replies.
        replies["http://api.example.com/khd?act=ver"] = versionReply;
        // The session is shared across runs within a test, so each run overwrites the fields it
        // sets.
        return StartupConfig(inputs()).run(session);
    }

    std::map<std::string, std::string> replies;
    std::mutex mutex;
    std::vector<std::string> requested;
    std::map<std::string, ReplyLimit> limits;
    std::vector<IniWrite> writes;
    AppSession session;
};

} // namespace

TEST_F(StartupFixture, FillsTheSessionFromTheService)
{
    replies = {
        {"http://api.example.com/img/logo.png", std::string("\x89PNG\0logo", 9)},
        {"http://api.example.com/img/vx.png", "vx"},
        {"http://api.example.com/img/vx2.png", "vx2"},
        {"http://api.example.com/khd?act=biaoti", "\xD4\xC6"}, // GBK "云"
        {"http://api.example.com/khd?act=help", std::string("\xB0\xEF\xD6\xFA\0tail", 9)},
    };
    const StartupOutcome outcome = runWith("3.8");

    EXPECT_EQ(outcome.decision, VersionDecision::Continue);
    // One version request plus three images, the title and the help text.
    EXPECT_EQ(requested.size(), 6u);
    // Each request accepts what its kind of reply can honestly be.
    const std::map<std::string, ReplyLimit> kinds = {
        {"http://api.example.com/khd?act=ver", ReplyLimit::Code},
        {"http://api.example.com/img/logo.png", ReplyLimit::Picture},
        {"http://api.example.com/img/vx.png", ReplyLimit::Picture},
        {"http://api.example.com/img/vx2.png", ReplyLimit::Picture},
        {"http://api.example.com/khd?act=biaoti", ReplyLimit::Code},
        {"http://api.example.com/khd?act=help", ReplyLimit::Text},
    };
    EXPECT_EQ(limits, kinds);
    EXPECT_EQ(session.apiHost(), "api.example.com");
    EXPECT_EQ(session.baseUrl(), "http://api.example.com");
    EXPECT_EQ(session.clientInfoUrl(), "http://api.example.com/khd?act=");
    EXPECT_EQ(session.localVersion(), "Ver 3.8");
    EXPECT_EQ(session.serverVersion(), "Ver 3.8");
    // A picture keeps its zero byte, unlike text.
    EXPECT_EQ(session.logoImage(), std::string("\x89PNG\0logo", 9)); // bytes stay bytes
    EXPECT_EQ(session.vxImage(), "vx");
    EXPECT_EQ(session.vx2Image(), "vx2");
    EXPECT_EQ(session.titleText(), "云");
    // The help reply is decoded and ends at its zero byte, as the expected value shows.
    EXPECT_EQ(session.helpText(), "帮助");
    // The account file is named after the decoded title, inside the documents folder.
    EXPECT_EQ(session.accountIniPath(), "/home/u/Documents/云.ini");
    EXPECT_EQ(session.deviceKey(), "0123456789ABCDEF");
    ASSERT_EQ(writes.size(), 1u);
    // The one write tells the updater where the client information service is.
    EXPECT_EQ(writes[0].path, "/opt/client/更新配置.ini");
    EXPECT_EQ(writes[0].section, "更新");
    EXPECT_EQ(writes[0].key, "API地址");
    EXPECT_EQ(writes[0].value, "http://api.example.com/khd?act=");
}

TEST_F(StartupFixture, VersionReplies)
{
    struct Case
    {
        std::string reply;
        std::string serverVersion;
        VersionDecision decision;
    };
    // Matching is exact after the "Ver " prefix: a newline or a blank makes it differ, a zero byte
    // ends the reply, and an empty reply means no network.
    const Case cases[] = {
        {"3.8", "Ver 3.8", VersionDecision::Continue},
        {"3.9", "Ver 3.9", VersionDecision::NewVersion},
        {"3.7", "Ver 3.7", VersionDecision::NewVersion},
        {"3.8\n", "Ver 3.8\n", VersionDecision::NewVersion},
        {"3.8 ", "Ver 3.8 ", VersionDecision::NewVersion},
        {std::string("3.8\0junk", 8), "Ver 3.8", VersionDecision::Continue},
        {"", "Ver ", VersionDecision::NoNetwork},
    };
    for (const Case &c : cases) {
        const StartupOutcome outcome = runWith(c.reply);
        EXPECT_EQ(session.serverVersion(), c.serverVersion) << c.reply;
        EXPECT_EQ(outcome.decision, c.decision) << c.reply;
    }
    EXPECT_EQ(versionDecisionMessage(VersionDecision::NoNetwork), "网络初始化失败，请检查网络");
    EXPECT_EQ(versionDecisionMessage(VersionDecision::NewVersion), "有新版本更新");
    EXPECT_EQ(versionDecisionMessage(VersionDecision::Continue), "");
}

TEST_F(StartupFixture, NoServiceLeavesFieldsEmptyButStillWritesTheUpdaterAddress)
{
    StartupInputs in = inputs();
    // A throwing fetch is treated like an empty reply rather than ending start-up.
    in.fetch = [](const std::string &url, ReplyLimit) -> std::string {
        if (url.ends_with("logo.png"))
            throw std::runtime_error("connection refused");
        return {};
    };
    const StartupOutcome outcome = StartupConfig(in).run(session);
    EXPECT_EQ(outcome.decision, VersionDecision::NoNetwork);
    EXPECT_EQ(session.logoImage(), "");
    EXPECT_EQ(session.titleText(), "");
    // With no title the account file name is just the extension.
    EXPECT_EQ(session.accountIniPath(), "/home/u/Documents/.ini");
    EXPECT_EQ(session.deviceKey(), "0123456789ABCDEF");
    // The updater address is written even when the service gave nothing.
    EXPECT_EQ(writes.size(), 1u);
}

TEST_F(StartupFixture, AnInstalledClientTellsTheUpdaterItCannotReplaceItself)
{
    StartupInputs in = inputs();
    in.programDir = "/home/u/.local/share/cloudclient";
    in.installation = Installation::LinuxPackage;
    StartupConfig(in).run(session);
    // Installed clients get a second write naming how they were installed.
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].key, "API地址");
    EXPECT_EQ(writes[1].path, "/home/u/.local/share/cloudclient/更新配置.ini");
    EXPECT_EQ(writes[1].section, "更新");
    EXPECT_EQ(writes[1].key, "安装方式");
    EXPECT_EQ(writes[1].value, "软件包");

    // Installed by the Windows setup program: the updater points at the new setup.
    writes.clear();
    in.installation = Installation::WindowsSetup;
    StartupConfig(in).run(session);
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[1].key, "安装方式");
    // The Windows setup case writes a different value under the same key.
    EXPECT_EQ(writes[1].value, "安装程序");
}

TEST_F(StartupFixture, RequestsOverlap)
{
    std::atomic<int> running{0};
    std::atomic<int> peak{0};
    StartupInputs in = inputs();
    in.fetch = [&](const std::string &, ReplyLimit) {
        // now counts the fetches running at this moment; the loop below raises peak to now unless
        // another thread already stored a larger value.
        const int now = ++running;
        int seen = peak.load();
        while (now > seen && !peak.compare_exchange_weak(seen, now)) {
        }
        // Holding each fetch for 100 ms makes any fetches started in parallel overlap.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        --running;
        return std::string("3.8");
    };
    StartupConfig(in).run(session);
    // A peak above one shows at least two fetches ran at the same time.
    EXPECT_GT(peak.load(), 1);
}
