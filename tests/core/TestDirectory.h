#pragma once

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#ifdef _WIN32
#include <stdlib.h>
#endif

// A path from the program's UTF-8 text, read as UTF-8 on every system (MinGW's
// std::filesystem takes a plain std::string byte by byte on Windows).
inline std::filesystem::path utf8Path(const std::string &utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// A path as the program's UTF-8 text.
inline std::string utf8Text(const std::filesystem::path &path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// A new, empty directory under the system's temporary folder, as UTF-8 text (the
// folder may be below a user's folder with Chinese characters); empty when none
// could be made.
inline std::string freshTempDirectory(const std::string &prefix)
{
    static std::mt19937_64 random{std::random_device{}()};
    namespace fs = std::filesystem;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path dir =
            fs::temp_directory_path() / utf8Path(prefix + "-" + std::to_string(random()));
        std::error_code error;
        if (fs::create_directory(dir, error))
            return utf8Text(dir);
    }
    return {};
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
