#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace cloud {

// One conversion between two character sets by the system's own tables: iconv on
// Linux, the code-page conversions on Windows. Names are the usual charset names
// ("GBK", "UTF-8", "ISO-8859-1", ...).
class CharsetConverter
{
public:
    CharsetConverter(const char *to, const char *from);
    ~CharsetConverter();
    CharsetConverter(const CharsetConverter &) = delete;
    CharsetConverter &operator=(const CharsetConverter &) = delete;

    // False when the system does not know one of the two charsets.
    bool valid() const;

    // Converts from the start of `input`, appending to `out`, and removes what it
    // converted from `input`. It stops at the first sequence that is invalid, cut
    // short, or has no form in the target; true when all of `input` was converted.
    // After a false the caller steps over the sequence and calls again.
    bool convert(std::string_view &input, std::string &out);

    // Appends the bytes that end a pending shift state, and starts afresh.
    void finish(std::string &out);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace cloud
