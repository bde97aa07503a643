#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace cloud {

// The one way from the program's UTF-8 text to the system's path form and back. A
// plain std::string given to std::filesystem or fopen is read in the system's narrow
// encoding, which on Windows is not UTF-8: every file-system call outside the
// platform back ends takes its path from here.
class NativePath
{
public:
    static std::filesystem::path fromUtf8(std::string_view utf8);
    static std::string toUtf8(const std::filesystem::path &path);
    // fopen() of a UTF-8 path; nullptr on failure.
    static std::FILE *open(const std::string &utf8, const char *mode);
};

} // namespace cloud
