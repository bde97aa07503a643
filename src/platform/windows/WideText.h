#pragma once

#include <string>
#include <string_view>

namespace cloud {

// The Windows back end's bridge between the program's UTF-8 text and the system's
// UTF-16 ("wide") calls.
class WideText
{
public:
    static std::wstring fromUtf8(std::string_view utf8);
    static std::string toUtf8(std::wstring_view wide);
};

} // namespace cloud
