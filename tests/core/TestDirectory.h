#pragma once

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#ifdef _WIN32
#include <stdlib.h>
#endif

// A new, empty directory under the system's temporary folder; empty when none could
// be made.
inline std::string freshTempDirectory(const std::string &prefix)
{
    static std::mt19937_64 random{std::random_device{}()};
    namespace fs = std::filesystem;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path dir = fs::temp_directory_path() / (prefix + "-" + std::to_string(random()));
        std::error_code error;
        if (fs::create_directory(dir, error))
            return dir.string();
    }
    return {};
}

// A path from the program's UTF-8 text, read as UTF-8 on every system (a plain
// std::string would be read in the Windows code page there).
inline std::filesystem::path utf8Path(const std::string &utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// Sets or removes an environment variable of this process.
inline void setEnvironment(const char *name, const char *value)
{
#ifdef _WIN32
    _putenv_s(name, value ? value : "");
#else
    if (value)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
#endif
}
