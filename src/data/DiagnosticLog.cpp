#include "data/DiagnosticLog.h"

#include "data/TextUtil.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

namespace cloud {

namespace {

constexpr std::string_view kMask = "***";

struct State
{
    std::array<std::atomic<bool>, kLogAreaCount> enabled{};
    std::mutex mutex;
    std::shared_ptr<const DiagnosticLog::Sink> sink;
};

State &state()
{
    static State s;
    return s;
}

std::size_t indexOf(LogArea area)
{
    const int index = static_cast<int>(area);
    return index >= 0 && index < kLogAreaCount ? static_cast<std::size_t>(index) : 0;
}

// Names that hold a secret wherever they appear in a name (any letter case), and names
// that are secret only as a whole: the account file's password key "mm", the device key,
// the prepaid card's secret and number, the identity number and the legal name, the SMS
// and captcha codes, session cookies.
constexpr std::string_view kSecretParts[] = {"pass", "pwd", "secret", "token", "session", "cookie"};
constexpr std::string_view kSecretNames[] = {"mm",      "khdkey", "cpass",    "cid",
                                             "perid",   "idcard", "truename", "code",
                                             "captcha", "yzm",    "sfz",      "key"};

} // namespace

const char *DiagnosticLog::areaName(LogArea area)
{
    static constexpr const char *kNames[kLogAreaCount] = {"app",    "net",    "account", "hosts",
                                                          "remote", "orders", "finance"};
    return kNames[indexOf(area)];
}

bool DiagnosticLog::enabled(LogArea area)
{
    return state().enabled[indexOf(area)].load(std::memory_order_relaxed);
}

void DiagnosticLog::setEnabled(LogArea area, bool on)
{
    state().enabled[indexOf(area)] = on;
}

void DiagnosticLog::setSink(Sink sink)
{
    State &s = state();
    std::lock_guard lock(s.mutex);
    s.sink = sink ? std::make_shared<const Sink>(std::move(sink)) : nullptr;
}

void DiagnosticLog::write(LogArea area, std::string_view line)
{
    if (!enabled(area))
        return;
    State &s = state();
    std::shared_ptr<const Sink> sink;
    {
        std::lock_guard lock(s.mutex);
        sink = s.sink;
    }
    // Lines carry service texts and addresses: none may break the line or drive a terminal.
    if (sink)
        (*sink)(area, escapedControls(line));
}

bool DiagnosticLog::isSecretField(std::string_view name)
{
    const std::string lower = toLowerAscii(trimmed(name));
    for (std::string_view part : kSecretParts)
        if (lower.find(part) != std::string::npos)
            return true;
    for (std::string_view whole : kSecretNames)
        if (lower == whole)
            return true;
    return false;
}

std::string DiagnosticLog::maskedForm(std::string_view form)
{
    // Forms travel as typed, without percent-encoding, so a secret value may itself hold
    // "&" and "=": nothing after the first secret field can be told apart from its value,
    // and all of it is masked.
    std::string out;
    std::size_t start = 0;
    while (start < form.size()) {
        std::size_t end = form.find('&', start);
        if (end == std::string_view::npos)
            end = form.size();
        const std::string_view pair = form.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        if (start > 0)
            out += '&';
        if (equals == std::string_view::npos || isSecretField(pair.substr(0, equals))) {
            if (equals != std::string_view::npos)
                out.append(pair.substr(0, equals + 1));
            out.append(kMask);
            if (end < form.size())
                out.append("&").append(kMask);
            return out;
        }
        out.append(pair);
        start = end + 1;
    }
    return out;
}

std::string DiagnosticLog::maskedUrl(std::string_view url)
{
    const std::size_t query = url.find('?');
    if (query == std::string_view::npos)
        return std::string(url);
    return std::string(url.substr(0, query + 1)) + maskedForm(url.substr(query + 1));
}

} // namespace cloud
