#pragma once

#include <httplib.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace refservice {

// The answers of the hostile fault: what anyone on the plain-HTTP path could send in the
// service's place. The handler's reply keeps its shape (a code stays a code, JSON stays the
// same JSON with the same keys), so the client takes it in as far as it would the real one;
// but every text in it carries markup and control characters, one text is oversized, every
// list has many rows and every picture is as large as the client accepts, or larger.
class HostileReply
{
public:
    // The largest picture side the client shows; the hostile pictures have this side or more.
    static constexpr int pictureLimit = 4096;
    static constexpr int pictureAbove = 5000;
    static constexpr std::size_t oversizedText = 300 * 1024;
    static constexpr std::size_t manyRows = 1000;
    // Names a picture and a program, as a service that wants them used would.
    static constexpr std::string_view markup =
        "<img src='file:///refservice/hostile.png'><a href='file:///bin/sh'>x</a>";
    static constexpr std::string_view controls = "\x01\x07\x08\x1b[31m\r\n\t\x7f";

    // Rewrites the handler's reply in `res`. `draw` picks the picture size and whether this
    // reply carries the oversized text.
    static void spoil(httplib::Response &res, std::uint32_t draw);
    // `text` with the markup and the control characters around it.
    static std::string spoiledText(std::string_view text);
    // A PNG of one colour with `side` pixels a side, made once per size.
    static const std::string &picture(int side);

private:
    static void spoilText(httplib::Response &res, bool oversized);
    static void spoilJson(httplib::Response &res, bool oversized);
};

} // namespace refservice
