/*
 * Tests the reply helpers on code texts and JSON documents, and the client against a loopback
 * server: how forms and replies are encoded, whether redirects are followed, and what an
 * unreachable service gives.
 */
#include "LoopbackServer.h"
#include "api/ApiClient.h"
#include "api/ApiReply.h"
#include "api/Endpoints.h"

#include <gtest/gtest.h>

using namespace cloud;

TEST(ApiReply, CodesAreComparedWhole)
{
    struct Case
    {
        const char *reply;
        bool success;
    };
    // Only the exact code text succeeds: a trailing line break, a leading space or an extra digit
    // each fail.
    const Case cases[] = {{"1000", true}, {"1000\r\n", false}, {" 1000", false},
                          {"", false},    {"10000", false},    {"500", false}};
    for (const Case &c : cases)
        EXPECT_EQ(ApiReply::isCode(c.reply, api::kCodeSuccess), c.success) << c.reply;
    // Code replies of the sign-in requests may arrive escaped.
    EXPECT_EQ(ApiReply::decodedCode("\\u0031000"), "1000");
}

TEST(ApiReply, StatusJson)
{
    struct Case
    {
        const char *reply;
        bool success;
    };
    // The status must be the number 200; the string "200", another number, a missing status or
    // unparsable text all fail.
    const Case cases[] = {
        {R"({"status":200,"data":"ok"})", true},
        {R"({"status":"200","data":"ok"})", false},
        {R"({"status":201})", false},
        {R"({"data":"no status"})", false},
        {"not json", false},
        {"", false},
    };
    for (const Case &c : cases) {
        JsonDoc doc;
        doc.parse(c.reply);
        EXPECT_EQ(ApiReply::statusSucceeded(doc), c.success) << c.reply;
    }
}

TEST(ApiReply, ListJson)
{
    struct Case
    {
        const char *reply;
        std::int64_t count;
        std::int64_t pages;
    };
    // A count that is not a number, or is missing, reads as 0; pages hold five records each,
    // rounded up, so 6 gives 2 and 11 gives 3.
    const Case cases[] = {
        {R"({"count":0,"data":[]})", 0, 0}, {R"({"count":"5","data":[]})", 0, 0},
        {R"({"data":[]})", 0, 0},           {"garbage", 0, 0},
        {R"({"count":5})", 5, 1},           {R"({"count":6})", 6, 2},
        {R"({"count":11})", 11, 3},
    };
    for (const Case &c : cases) {
        JsonDoc doc;
        doc.parse(c.reply);
        EXPECT_EQ(ApiReply::listCount(doc), c.count) << c.reply;
        EXPECT_EQ(ApiReply::pageCount(ApiReply::listCount(doc)), c.pages) << c.reply;
    }

    JsonDoc doc;
    ASSERT_TRUE(doc.parse(R"({"count":2,"data":[{"id":7,"name":"a"},{"id":"8"}]})"));
    EXPECT_EQ(ApiReply::recordPath(1, "id"), "data[1].id");
    EXPECT_EQ(ApiReply::recordJson(doc, 0, "id"), "7");
    // recordJson gives the value's JSON text, so the string id keeps its quotes; recordText gives
    // an empty text for a field the record lacks.
    EXPECT_EQ(ApiReply::recordJson(doc, 1, "id"), "\"8\"");
    EXPECT_EQ(ApiReply::recordText(doc, 0, "name"), "a");
    EXPECT_EQ(ApiReply::recordText(doc, 1, "name"), "");
}

TEST(ApiReply, ObjectJson)
{
    JsonDoc doc;
    ASSERT_TRUE(doc.parse(R"({"data":{"username":"张三","mobi":"13800000000"}})"));
    EXPECT_EQ(ApiReply::dataField(doc, "username"), "张三");
    EXPECT_EQ(ApiReply::dataField(doc, "missing"), "");
}

TEST(ApiClient, FormsTravelAsTypedAndRepliesComeBackAsText)
{
    // "运行中" in GBK, followed by a zero byte and trailing garbage.
    const std::string gbkBody =
        std::string("\xD4\xCB\xD0\xD0\xD6\xD0", 6) + std::string(1, '\0') + "x";
    // Every request gets the same reply, whatever it asks for.
    LoopbackServer server([&](const std::string &) {
        return LoopbackServer::Reply{LoopbackServer::reply("200 OK", "", gbkBody)};
    });
    ApiClient client(server.url(""));
    FieldList form;
    form.add("username", "用户名/账号");
    form.add("password", "a&b");
    // The reply comes back converted to text and ends at its zero byte, so the byte after it is
    // dropped.
    EXPECT_EQ(client.postForm(api::kLoginPost, form, ReplyLimit::Code), "运行中");

    const std::string request = server.lastRequest();
    EXPECT_EQ(LoopbackServer::requestLine(request), "POST /user/loginpost HTTP/1.1");
    const std::string body = request.substr(request.find("\r\n\r\n") + 4);
    // The form is sent without percent-encoding: the slash and the ampersand inside values stay as
    // they are.
    EXPECT_EQ(body, "username=\xD3\xC3\xBB\xA7\xC3\xFB/\xD5\xCB\xBA\xC5&password=a&b");
    EXPECT_NE(request.find("Content-Type: application/x-www-form-urlencoded\r\n"),
              std::string::npos);

    // The host list is a POST with an empty body.
    client.postText(std::string(api::kHostList) + "1" + std::string(api::kHostListTail), "",
                    ReplyLimit::List);
    // The page number is spliced between the list path and its tail.
    EXPECT_EQ(LoopbackServer::requestLine(server.lastRequest()),
              "POST /user/data/vpslist?page=1&limit=5&ljs=1 HTTP/1.1");
    // An empty body is still sent with an explicit zero length.
    EXPECT_NE(server.lastRequest().find("Content-Length: 0\r\n"), std::string::npos);
}

TEST(ApiClient, NoRedirectSeesTheRedirectItself)
{
    LoopbackServer server([](const std::string &request) {
        if (LoopbackServer::requestLine(request).find("/target") != std::string::npos)
            return LoopbackServer::Reply{LoopbackServer::reply("200 OK", "", "target")};
        return LoopbackServer::Reply{
            LoopbackServer::reply("302 Found", "Location: /target\r\n", "")};
    });
    ApiClient client(server.url(""));
    // With true the 302 is not followed and its empty body is returned; with false it is followed
    // to the target.
    EXPECT_EQ(client.postText("/user/ycpjgb", "id=1", ReplyLimit::List, true), "");
    EXPECT_EQ(client.postText("/user/ycpjgb", "id=1", ReplyLimit::List, false), "target");
}

TEST(ApiClient, UnreachableServiceGivesEmptyText)
{
    // Nothing listens on this port: the failure comes back as empty text rather than as an
    // exception.
    ApiClient client("http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()));
    EXPECT_EQ(client.getText(std::string(api::kClientInfo) + std::string(api::kActVersion),
                             ReplyLimit::Code),
              "");
}
