/*
 * Decides, from a transfer's progress reports, when to stop it, and escapes a path into the bytes
 * sent on the wire. shouldStop keeps the last download and upload counts along with the time
 * either one last changed.
 */
#include "net/ProgressWatch.h"

#include "net/HttpEngine.h"
#include "platform/Gbk.h"

namespace cloud {

bool ProgressWatch::shouldStop(curl_off_t downNow, curl_off_t upNow,
                               std::chrono::steady_clock::duration stallLimit)
{
    if (HttpEngine::aborting())
        return true;
    const auto now = std::chrono::steady_clock::now();
    // Any change in either count resets the stall clock.
    if (downNow != m_downNow || upNow != m_upNow) {
        m_downNow = downNow;
        m_upNow = upNow;
        m_lastActivity = now;
        return false;
    }
    // When both counts are unchanged, the transfer stops once the time since the last change goes
    // past the limit.
    return now - m_lastActivity > stallLimit;
}

std::string wirePath(std::string_view path)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : utf8ToGbk(path)) {
        const auto c = static_cast<unsigned char>(ch);
        // Bytes above 0x20 other than 0x7F, including '%' and GBK's high bytes, stay as they are.
        // A space becomes "%20".
        if (c > 0x20 && c != 0x7F) {
            out.push_back(ch);
            continue;
        }
        out.push_back('%');
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 0x0F]);
    }
    return out;
}

} // namespace cloud
