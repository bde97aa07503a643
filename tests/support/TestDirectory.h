#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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

namespace cloud::test {

// A fresh scratch directory, removed with the test. By default its name has Chinese
// characters and a blank, as the folder a customer unpacks the client into has.
class TempDirectory
{
public:
    explicit TempDirectory(const std::string &prefix = "云 测试")
        : m_path(utf8Path(freshTempDirectory(prefix)))
    {
        EXPECT_FALSE(m_path.empty());
    }
    ~TempDirectory()
    {
        std::error_code error;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, error);
    }
    TempDirectory(const TempDirectory &) = delete;
    TempDirectory &operator=(const TempDirectory &) = delete;

    // Empty when no directory could be made.
    const std::filesystem::path &path() const { return m_path; }
    // The path of `name` in the directory, as the program's UTF-8 text.
    std::string file(const std::string &name) const { return utf8Text(m_path / utf8Path(name)); }
    std::string text() const { return utf8Text(m_path); }

    static std::string bytesOf(const std::string &utf8) { return bytesOf(utf8Path(utf8)); }
    static std::string bytesOf(const char *utf8) { return bytesOf(std::string(utf8)); }
    static std::string bytesOf(const std::filesystem::path &file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path m_path;
};

} // namespace cloud::test
