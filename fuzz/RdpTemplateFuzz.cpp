#include "remote/HostAddress.h"
#include "remote/RdpConnectionFile.h"
#include "remote/RemoteDesktopSettings.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

std::size_t lineBreaks(std::string_view text)
{
    std::size_t count = 0;
    for (char c : text)
        count += c == '\n' || c == '\r';
    return count;
}

// The input cut at every 0x1F byte, one piece per option, then the address and password.
std::vector<std::string> pieces(std::string_view text)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\x1f', start);
        out.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            return out;
        start = end + 1;
    }
}

} // namespace

// The host address comes from the service and the options from config.ini, which anyone
// may edit: no value may add a line of its own to the connection file, or change which
// file it names.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::vector<std::string> in = pieces({reinterpret_cast<const char *>(data), size});
    auto piece = [&](std::size_t i) { return i < in.size() ? in[i] : std::string(); };

    cloud::ConnectionSettings settings;
    std::size_t i = 0;
    for (const auto &key : cloud::RemoteDesktopSettings::keys())
        settings.values.*key.value = piece(i++);
    std::tie(settings.width, settings.height) = cloud::windowDimensions(settings.values.windowSize);
    const std::string address = piece(i++);
    const std::string password = piece(i++);

    const auto split = cloud::HostAddress::split(address);
    if (!split)
        return 0;
    const std::string text = cloud::RdpConnectionFile::fill(settings, *split, password);
    if (lineBreaks(text) != lineBreaks(cloud::RdpConnectionFile::templateText()))
        __builtin_trap();

    const std::string name = cloud::RdpConnectionFile::fileName(split->host);
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos)
        __builtin_trap();
    return 0;
}
