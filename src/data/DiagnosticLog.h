#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace cloud {

// The areas a customer can switch diagnostics on for, one at a time.
enum class LogArea : int { App, Net, Account, Hosts, Remote, Orders, Finance };
inline constexpr int kLogAreaCount = 7;

// The core's diagnostics: one line at a time, by area, off until an area is switched on
// and a sink takes the lines. The GUI side routes the lines into its logging categories;
// the core itself never writes anywhere. Lines carry requests, reply codes, outcomes and
// timings, never a secret: form and query values of secret fields are masked here, once,
// for every caller. Safe on any thread.
class DiagnosticLog
{
public:
    using Sink = std::function<void(LogArea area, std::string_view line)>;

    // "app", "net", "account", "hosts", "remote", "orders", "finance".
    static const char *areaName(LogArea area);

    static bool enabled(LogArea area);
    static void setEnabled(LogArea area, bool on);
    // Null: lines go nowhere. Replacing the sink while other threads log is allowed.
    static void setSink(Sink sink);
    // Hands the line to the sink when the area is on, its control characters written out
    // (escapedControls).
    static void write(LogArea area, std::string_view line);

    // A field whose value must never be written down: passwords, the device key, card
    // secrets, identity numbers, one-time codes, session identifiers.
    static bool isSecretField(std::string_view name);
    // A form text ("a=1&password=x") with the value of every secret field replaced by "***".
    static std::string maskedForm(std::string_view form);
    // A URL with its query masked as a form.
    static std::string maskedUrl(std::string_view url);
};

} // namespace cloud
