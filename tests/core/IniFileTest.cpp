/*
 * Tests readIni, writeIni and IniFile's several-key read and write against a settings.ini in a
 * fresh temporary directory made for each test. Names and values are passed as UTF-8 while the
 * file holds GBK bytes: put writes raw bytes, content reads them back unchanged, and entries
 * counts what the directory holds. The cases check how values are found and unquoted, the value
 * length cap, writes that change only one line, quoting that lets awkward values round-trip,
 * refused names and paths, and concurrent writers.
 */
#include "app/IniFile.h"
#include "platform/Gbk.h"
#include "support/TestDirectory.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

using namespace cloud;
namespace fs = std::filesystem;

namespace {

class IniFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The steady-clock count makes the directory name unique per test. create_directory
        // returns false if it already exists, which fails the test early.
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        m_dir = fs::temp_directory_path() / ("inifile-" + std::to_string(stamp));
        ASSERT_TRUE(fs::create_directory(m_dir));
        m_file = (m_dir / "settings.ini").string();
    }

    void TearDown() override
    {
        std::error_code error;
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        fs::remove_all(m_dir, error);
    }

    void put(const std::string &bytes) const
    {
        // Binary mode stops newline translation, so CR and LF bytes reach the file exactly as
        // given.
        std::ofstream(utf8Path(m_file), std::ios::binary) << bytes;
    }

    std::string content() const
    {
        std::ifstream in(utf8Path(m_file), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::size_t entries() const
    {
        // Counts direct children of the directory; the several-key test uses it to show that a
        // read creates no file.
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(m_dir), {}));
    }

    fs::path m_dir;
    std::string m_file;
};

TEST_F(IniFileTest, ReadsAsThePlatformDoes)
{
    struct Case
    {
        std::string file;
        std::string section;
        std::string key;
        std::string expected;
    };
    // Section and key names match case-insensitively, and blanks around names and values are
    // trimmed. One pair of matching quotes is removed. The value runs from the first '=', and a
    // key with no '=' reads as "". Lines starting with ';' are skipped. Only the first matching
    // section and the first duplicate key count. Values are converted from GBK, and a NUL byte
    // ends the value.
    const Case cases[] = {
        {"[Config]\r\nzh=a1\r\n", "Config", "zh", "a1"},
        {"[config]\nZH=a1\n", "CONFIG", "Zh", "a1"},
        {"[Config]\nzh=a1", "Config", "zh", "a1"},
        {"  [ Config ]  \n   zh   =  a b  \t\n", "Config", "zh", "a b"},
        {"[Config]\nzh=\"quoted\"\nmm='single'\n", "Config", "zh", "quoted"},
        {"[Config]\nmm='single'\n", "Config", "mm", "single"},
        {"[Config]\nzh=\"half'\n", "Config", "zh", "\"half'"},
        {"[Config]\nzh=\"\n", "Config", "zh", "\""},
        {"[Config]\nzh=a=b\n", "Config", "zh", "a=b"},
        {"[Config]\nzh=\n", "Config", "zh", ""},
        {"[Config]\nzh\n", "Config", "zh", ""},
        {"; comment\n[Config]\n;zh=no\nzh=yes\n", "Config", "zh", "yes"},
        {"[C]\nk=1\nk=2\n[C]\nk=3\n", "C", "k", "1"},
        {"[C]\n[D]\nk=1\n[C]\nk=3\n", "C", "k", ""}, // the first section is the one that counts
        {"k=1\n[C]\n", "C", "k", ""},
        {"[C]\nk=1\n", "D", "k", ""},
        {"[C]\nk=1\n", "C", "x", ""},
        {"[C]\nk=\xD6\xD0\xCE\xC4\n", "C", "k", "中文"},
        {"[\xB8\xFC\xD0\xC2]\r\nAPI\xB5\xD8\xD6\xB7=http://h/khd?act=\r\n", "更新", "API地址",
         "http://h/khd?act="},
        // Names are stripped of leading blanks and control characters before use.
        {"[Config]\nzh=a1\n",
         " \t\x01"
         "Config",
         "\x02 zh ", "a1"},
        {"[Config]\nzh=a1\n", " \t", "zh", ""},
        {"[Config]\nzh=a1\n", "Config", "\x01\x02", ""},
        // Second bytes of double-byte characters: 0x81 0x61 and 0x81 0x41 are two
        // different characters, and 0x81 0x5D is no closing bracket.
        {"[C]\n\x81\x61=wrong\n\x81\x41=right\n", "C", "丄", "right"},
        {"[\x81\x5D\nk=wrong\n[C]\nk=right\n", "C", "k", "right"},
        {std::string("[C]\nk=ab\0cd\n", 12), "C", "k", "ab"},
    };
    for (const Case &c : cases) {
        put(c.file);
        EXPECT_EQ(readIni(m_file, c.section, c.key), c.expected) << c.file;
    }
    // Leading blanks in the path are trimmed as well.
    EXPECT_EQ(readIni("  \t" + m_file, "C", "k"), "ab");
    EXPECT_EQ(readIni((m_dir / "missing.ini").string(), "C", "k"), "");
    // A directory cannot be read as a file, so the result is "".
    EXPECT_EQ(readIni(m_dir.string(), "C", "k"), "");
}

TEST_F(IniFileTest, ReadStopsAtTheBufferWithoutSplittingACharacter)
{
    const std::string longAscii(20000, 'a');
    ASSERT_TRUE(writeIni(m_file, "C", "k", longAscii));
    // The value is cut at kMaxValueBytes.
    EXPECT_EQ(readIni(m_file, "C", "k"), longAscii.substr(0, IniFile::kMaxValueBytes));

    std::string chinese;
    for (int i = 0; i < 6000; ++i)
        chinese += "中";
    ASSERT_TRUE(writeIni(m_file, "C", "k", chinese));
    // Each 中 is 2 GBK bytes but 3 UTF-8 bytes. The cut keeps whole characters only: 5119 of them
    // (10238 bytes), and with a leading 'a' still 5119 (10239 bytes), so no half character is
    // returned.
    EXPECT_EQ(readIni(m_file, "C", "k"), chinese.substr(0, 5119 * 3)); // 10238 GBK bytes
    ASSERT_TRUE(writeIni(m_file, "C", "k", "a" + chinese));
    EXPECT_EQ(readIni(m_file, "C", "k"), "a" + chinese.substr(0, 5119 * 3)); // 10239
}

TEST_F(IniFileTest, WriteTouchesOnlyItsLine)
{
    struct Case
    {
        std::string before;
        std::string section;
        std::string key;
        std::string value;
        std::string after;
    };
    // A new file gets CRLF lines. A new key goes after the section's last key, before any blank
    // line. An existing key keeps its spelling in the file and loses its blanks. The file's own
    // line ends are kept, and a missing final line end is added only when appending. Only the
    // first duplicate changes, and a value is cut at its first CR so it cannot add a line.
    const Case cases[] = {
        {"", "Config", "Rememberaccount", "1", "[Config]\r\nRememberaccount=1\r\n"},
        {"; note\n[Config]\nzh=a\n\n[Other]\nk=v\n", "Config", "mm", "p",
         "; note\n[Config]\nzh=a\nmm=p\n\n[Other]\nk=v\n"},
        {"[Config]\r\n  ZH = old \r\nmm=p\r\n", "config", "zh", "new",
         "[Config]\r\nZH=new\r\nmm=p\r\n"},
        {"[Config]\nzh=a", "Config", "mm", "p", "[Config]\nzh=a\nmm=p\n"},
        {"[Config]\nzh=a", "Config", "zh", "", "[Config]\nzh="},
        {"[A]\r\nk=v", "B", "x", "1", "[A]\r\nk=v\r\n[B]\r\nx=1\r\n"},
        {"[C]\nk=1\nk=2\n[C]\nk=3\n", "C", "k", "9", "[C]\nk=9\nk=2\n[C]\nk=3\n"},
        {"[C]\n", "C", "k", "a\r\nzdlogin=1", "[C]\nk=a\n"},
        {"", "更新", "API地址",
         "http://h/khd?act=", "[\xB8\xFC\xD0\xC2]\r\nAPI\xB5\xD8\xD6\xB7=http://h/khd?act=\r\n"},
        {"", "C", "k", "用户名/账号", "[C]\r\nk=\xD3\xC3\xBB\xA7\xC3\xFB/\xD5\xCB\xBA\xC5\r\n"},
    };
    for (const Case &c : cases) {
        fs::remove(utf8Path(m_file));
        if (!c.before.empty())
            put(c.before);
        EXPECT_TRUE(writeIni(m_file, c.section, c.key, c.value)) << c.before;
        EXPECT_EQ(content(), c.after) << c.before;
        // The read-back matches the value only up to its first '\r', since the write cut it there.
        EXPECT_EQ(readIni(m_file, c.section, c.key), c.value.substr(0, c.value.find('\r')));
    }
}

// What a reader following the platform's rules makes of a key line's value: blanks
// trimmed, then one pair of matching quotes removed.
std::string platformValue(const std::string &lineValue)
{
    // Worked example: "\" pass\"" is trimmed to the same text, and removing the quote pair leaves
    // " pass".
    const auto first = lineValue.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    std::string v = lineValue.substr(first, lineValue.find_last_not_of(" \t") - first + 1);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v;
}

TEST_F(IniFileTest, AwkwardValuesComeBackExactly)
{
    struct Case
    {
        std::string value;
        std::string line; // the value as the file holds it, GBK
    };
    // The writer wraps a value in double quotes when it has leading or trailing blanks, or starts
    // and ends with the same quote. For example, "'pass'" is written as "\"'pass'\"" so that
    // stripping one pair restores it. Unbalanced quotes, ';', '=' and brackets are written as they
    // are.
    const Case cases[] = {
        {"p1", "p1"},
        {"", ""},
        {" ", "\" \""},
        {" pass", "\" pass\""},
        {"pass ", "\"pass \""},
        {"  pa ss\t", "\"  pa ss\t\""},
        {"\tpass", "\"\tpass\""},
        {"\"pass\"", "\"\"pass\"\""},
        {"'pass'", "\"'pass'\""},
        {"\"\"", "\"\"\"\""},
        {"''", "\"''\""},
        {"\"", "\""},
        {"\"pass", "\"pass"},
        {"pass'", "pass'"},
        {"\"pass'", "\"pass'"},
        {"'pass\" ", "\"'pass\" \""},
        {"p\"as\"s", "p\"as\"s"},
        {";pass", ";pass"},
        {"a;b", "a;b"},
        {"=", "="},
        {"a=b=", "a=b="},
        {"[pass]", "[pass]"},
        {"[", "["},
        {"密码", "\xC3\xDC\xC2\xEB"},
        {" 密码 ", "\" \xC3\xDC\xC2\xEB \""},
        {"\"密码\"", "\"\"\xC3\xDC\xC2\xEB\"\""},
    };
    for (const Case &c : cases) {
        fs::remove(utf8Path(m_file));
        ASSERT_TRUE(writeIni(m_file, "Config", "mm", c.value)) << c.value;
        EXPECT_EQ(content(), "[Config]\r\nmm=" + c.line + "\r\n") << c.value;
        EXPECT_EQ(readIni(m_file, "Config", "mm"), c.value) << c.value;
        // Checks that a platform-style reader recovers the same value, compared as GBK bytes.
        EXPECT_EQ(platformValue(c.line), utf8ToGbk(c.value)) << c.value;
        // Replacing a value in an existing file gives the same line.
        put("[Config]\nzh=a\nmm=old\nzdlogin=1\n");
        ASSERT_TRUE(writeIni(m_file, "Config", "mm", c.value)) << c.value;
        EXPECT_EQ(content(), "[Config]\nzh=a\nmm=" + c.line + "\nzdlogin=1\n") << c.value;
        EXPECT_EQ(readIni(m_file, "Config", "mm"), c.value) << c.value;
    }
}

TEST_F(IniFileTest, RefusedWritesLeaveNoFile)
{
    // Refused names: a blank section, a control-character key, a section containing a line break,
    // a key with '=', and a bracketed key.
    const std::pair<std::string, std::string> names[] = {
        {" \t", "k"}, {"C", "\x01"}, {"C\nD", "k"}, {"C", "a=b"}, {"C", "[k]"}};
    for (const auto &[section, key] : names)
        EXPECT_FALSE(writeIni(m_file, section, key, "v")) << section << "/" << key;
    EXPECT_FALSE(writeIni(" ", "C", "k", "v"));
    // The parent directory does not exist, so the write fails instead of creating it.
    EXPECT_FALSE(writeIni((m_dir / "no" / "such.ini").string(), "C", "k", "v"));
    // None of the refused writes may leave a file behind.
    EXPECT_FALSE(fs::exists(utf8Path(m_file)));
}

TEST_F(IniFileTest, ConcurrentWritersLoseNothing)
{
    std::vector<std::thread> writers;
    // Four threads write ten distinct keys each into the same section. All 40 must be readable
    // afterwards, so no write may overwrite another's changes.
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([this, t] {
            for (int i = 0; i < 10; ++i)
                writeIni(m_file, "S", "k" + std::to_string(t) + "_" + std::to_string(i), "v");
        });
    }
    for (std::thread &w : writers)
        w.join();
    for (int t = 0; t < 4; ++t) {
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(readIni(m_file, "S", "k" + std::to_string(t) + "_" + std::to_string(i)), "v");
    }
}

} // namespace

// A window that keeps several keys writes them in one replace of the file; the file must
// end exactly as one write after the other would leave it, and one read gives what a
// read of each key would.
TEST_F(IniFileTest, SeveralKeysAtOnceMatchOneAtATime)
{
    const std::string starts[] = {
        "",                                                // no file yet
        "[RDP]\r\n剪贴板=0\r\n",                           // some keys there
        "[其他]\r\nx=1\r\n\r\n[rdp]\r\n 窗口模式 = 0\r\n", // other section, other case
        "[RDP]\n重连=1\n压缩=\"0\"\n",                     // LF lines, a quoted value
    };
    // Values include a CR-LF injection, blanks that need quoting and an empty value, and "bad=key"
    // is a name the writer refuses.
    const std::vector<IniFile::Entry> keyValues = {
        {"窗口模式", "1"},       {"窗口数据", "800×600"}, {"剪贴板", " 1 "},
        {"重连", "0\r\nx=evil"}, {"bad=key", "1"},        {"压缩", ""},
    };
    for (const std::string &start : starts) {
        if (start.empty())
            fs::remove(utf8Path(m_file));
        else
            put(utf8ToGbk(start));
        // Single-key results are ignored: bad=key is refused here too, so oneAtATime lacks it just
        // as the batched write must.
        for (const auto &[key, value] : keyValues)
            IniFile::write(m_file, "RDP", key, value);
        const std::string oneAtATime = content();

        if (start.empty())
            fs::remove(utf8Path(m_file));
        else
            put(utf8ToGbk(start));
        // writeKeys reports false because of bad=key, yet the matching content shows the valid
        // keys were still written.
        EXPECT_FALSE(IniFile::writeKeys(m_file, "RDP", keyValues)) << "bad=key is refused";
        EXPECT_EQ(content(), oneAtATime) << start;

        std::vector<std::string_view> keys;
        std::vector<std::string> each;
        // "没有" is absent from every start, so its expected read is "", and readKeys must give ""
        // in that position too.
        for (const char *key : {"窗口模式", "窗口数据", "剪贴板", "重连", "压缩", "没有"}) {
            keys.push_back(key);
            each.push_back(IniFile::read(m_file, "RDP", key));
        }
        EXPECT_EQ(IniFile::readKeys(m_file, "RDP", keys), each) << start;
    }
    fs::remove(utf8Path(m_file));
    // A missing file gives nullopt rather than a vector of empty strings.
    EXPECT_EQ(IniFile::readKeys(m_file, "RDP", {"窗口模式"}), std::nullopt);
    EXPECT_EQ(entries(), 0u); // a read creates nothing
}
