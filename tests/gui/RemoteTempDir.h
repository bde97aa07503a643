#pragma once

#include "core/TestDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace cloud::test {

// A scratch directory removed with the test. Its name has Chinese characters and a
// blank, as the folder a customer unpacks the client into has.
class RemoteTempDir
{
public:
    RemoteTempDir()
    {
        m_path = utf8Path(freshTempDirectory("远程 桌面"));
        EXPECT_FALSE(m_path.empty());
    }
    ~RemoteTempDir()
    {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    RemoteTempDir(const RemoteTempDir &) = delete;
    RemoteTempDir &operator=(const RemoteTempDir &) = delete;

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
