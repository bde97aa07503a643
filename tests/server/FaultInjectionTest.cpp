/*
 * Tests the fault options of ServiceOptions over real HTTP, and the HostileReply spoiling directly
 * on httplib::Response objects. withFault picks a kind and a rate, with 100 as the default and 0
 * checked separately, and sets slowMs to 100 for the Slow kind. The hostile tests build replies
 * with the Replies.h helpers and spoil them with a chosen draw. Codes and redirects must stay as
 * they are, while texts, lists and pictures are spoiled or enlarged.
 */
#include "HostileReply.h"
#include "Replies.h"
#include "ServiceFixture.h"

#include "platform/Gbk.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>

using namespace refservice;
using namespace refservice::test;

namespace {

// The rate defaults to 100, which every test below except ZeroRateNeverFaults uses, so each
// request meets the fault.
ServiceOptions withFault(FaultKind kind, int rate = 100)
{
    ServiceOptions options;
    options.fault = kind;
    options.faultRate = rate;
    // slowMs only takes effect with the Slow kind; the delay test expects at least 100 ms from it.
    options.slowMs = 100;
    return options;
}

long long elapsedMs(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 since)
        .count();
}

} // namespace

TEST(FaultInjection, EachKindSpoilsTheReplyItsWay)
{
    {
        RunningService service(withFault(FaultKind::ServerError));
        const auto res = service.client()->Get("/khd?act=ver");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 500);
        EXPECT_NE(res->body, "3.8");
    }
    {
        RunningService service(withFault(FaultKind::Garbage));
        const auto res = service.client()->Get("/khd?act=ver");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        EXPECT_GE(res->body.size(), 24u);
        // Garbage keeps status 200, but the body is at least 24 bytes and begins with 0xFF, so it
        // cannot be the version text.
        EXPECT_EQ(res->body[0], '\xFF');
    }
    {
        // The connection closes without a reply; the client must see an error, not hang.
        RunningService service(withFault(FaultKind::Drop));
        auto client = service.client();
        const auto start = std::chrono::steady_clock::now();
        for (const char *path : {"/khd?act=ver", "/img/logo.png"}) {
            const auto res = client->Get(path);
            EXPECT_FALSE(res) << path;
        }
        const auto posted = client->Post("/user/loginpost", "username=a&password=b",
                                         "application/x-www-form-urlencoded");
        EXPECT_FALSE(posted);
        // All three requests, including a POST and a picture, must fail within 1.5 s in total.
        EXPECT_LT(elapsedMs(start), 1500);
    }
}

TEST(FaultInjection, SlowFaultAndLatencyDelayButKeepTheAnswer)
{
    ServiceOptions latency;
    latency.latencyMs = 120;
    // Both the Slow fault and plain latency must delay the answer by at least 100 ms, yet still
    // return the real version body.
    for (const ServiceOptions &options : {withFault(FaultKind::Slow), latency}) {
        RunningService service(options);
        const auto start = std::chrono::steady_clock::now();
        const auto res = service.client()->Get("/khd?act=ver");
        const long long waited = elapsedMs(start);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->body, "3.8");
        EXPECT_GE(waited, 100);
    }
}

TEST(FaultInjection, ZeroRateNeverFaults)
{
    RunningService service(withFault(FaultKind::ServerError, 0));
    auto client = service.client();
    // With a rate of 0, all twenty requests still get status 200.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(client->Get("/khd?act=ver")->status, 200);
}

namespace {

// The width and height that a PNG's header announces.
std::pair<std::uint32_t, std::uint32_t> pngSize(const std::string &png)
{
    // Reads a big-endian 32-bit number at byte i; png.at throws if the body is shorter than i + 4
    // bytes.
    const auto at = [&](std::size_t i) {
        return (std::uint32_t(static_cast<unsigned char>(png.at(i))) << 24) |
               (std::uint32_t(static_cast<unsigned char>(png.at(i + 1))) << 16) |
               (std::uint32_t(static_cast<unsigned char>(png.at(i + 2))) << 8) |
               std::uint32_t(static_cast<unsigned char>(png.at(i + 3)));
    };
    // Width and height are at bytes 16 and 20: the 8-byte signature comes first, then 4 bytes of
    // IHDR length and 4 bytes of chunk type.
    return {at(16), at(20)};
}

} // namespace

// The hostile kind keeps each reply's shape, so the client takes it in, and spoils its texts.
TEST(FaultInjection, HostileRepliesKeepTheirShapeAndSpoilEveryText)
{
    httplib::Response code;
    replyCode(code, "1000");
    // A bare code reply is left unchanged, so the client still reads it as a code.
    HostileReply::spoil(code, 1);
    EXPECT_EQ(code.body, "1000");

    for (const std::uint32_t draw : {0u, 1u}) {
        httplib::Response text;
        replyText(text, "今晚维护");
        HostileReply::spoil(text, draw);
        const std::string shown = cloud::gbkToUtf8(text.body);
        // rfind at position 0 checks that the spoiled body begins with spoiledText of the original
        // text.
        EXPECT_EQ(shown.rfind(HostileReply::spoiledText("今晚维护"), 0), 0u) << shown.substr(0, 80);
        // One reply in four carries the oversized text.
        EXPECT_EQ(shown.size() >= HostileReply::oversizedText, draw % 4 == 0);
    }

    httplib::Response list;
    const nlohmann::json row = {
        {"id", "17"}, {"name", "标准型"}, {"price", "12.50"}, {"time", "2025-01-05 08:00:00"}};
    replyJson(list, {{"count", 1}, {"data", nlohmann::json::array({row})}});
    HostileReply::spoil(list, 1);
    const auto value = nlohmann::json::parse(cloud::gbkToUtf8(list.body));
    // The list grows to manyRows elements while count stays 1. The last element keeps every field
    // except name, which is spoiled.
    ASSERT_EQ(value["data"].size(), HostileReply::manyRows);
    EXPECT_EQ(value["count"], 1);
    const auto &last = value["data"].back();
    EXPECT_EQ(last["name"], HostileReply::spoiledText("标准型"));
    EXPECT_EQ(last["id"], "17");
    EXPECT_EQ(last["price"], "12.50");
    EXPECT_EQ(last["time"], "2025-01-05 08:00:00");

    httplib::Response signIn;
    redirectToSignIn(signIn);
    const std::string page = signIn.body;
    HostileReply::spoil(signIn, 1);
    // The sign-in redirect body is left byte for byte as it was.
    EXPECT_EQ(signIn.body, page);
}

TEST(FaultInjection, HostilePicturesAreAtAndAboveTheClientsLimit)
{
    // Draw 0 gives a square picture exactly at pictureLimit per side and draw 1 one at
    // pictureAbove; both keep the PNG content type.
    for (const auto &[draw, side] :
         {std::pair{0u, HostileReply::pictureLimit}, std::pair{1u, HostileReply::pictureAbove}}) {
        httplib::Response picture;
        replyPng(picture, "small");
        HostileReply::spoil(picture, draw);
        EXPECT_EQ(picture.get_header_value("Content-Type"), "image/png");
        EXPECT_EQ(pngSize(picture.body), (std::pair<std::uint32_t, std::uint32_t>(side, side)));
        // One colour: cheap to send however large.
        EXPECT_LT(picture.body.size(), 1u << 20);
    }
}

TEST(FaultInjection, HostileKindAnswersThroughEveryRoute)
{
    ServiceOptions options;
    options.fault = FaultKind::Hostile;
    options.faultRate = 100;
    RunningService service(options);
    auto client = service.client();
    const auto version = client->Get("/khd?act=ver");
    ASSERT_TRUE(version);
    EXPECT_EQ(version->body, "3.8"); // a code stays a code
    const auto help = client->Get("/khd?act=help");
    ASSERT_TRUE(help);
    // Through the running service, the help text carries both the markup and the control
    // sequences.
    EXPECT_NE(help->body.find(HostileReply::markup), std::string::npos);
    EXPECT_NE(help->body.find(HostileReply::controls), std::string::npos);
}
