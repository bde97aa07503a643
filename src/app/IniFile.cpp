/*
 * Reads and writes private-profile settings files in UTF-8 over GBK bytes. Each call strips its
 * names, converts names and values to GBK, and lets IniDocument find or change the lines. A read
 * takes the file's bytes under the process-wide mutex and parses its own copy afterwards. Writes
 * and removes go through change, which refuses names that could add lines, and then through
 * editFile, which holds the mutex over read, edit and replace.
 */
#include "app/IniFile.h"

#include "app/IniDocument.h"
#include "platform/Gbk.h"
#include "platform/SettingsFileIo.h"

#include <algorithm>
#include <mutex>

namespace cloud {

namespace {

// One mutex for all files, created on first use; it orders this process's calls only.
std::mutex &iniMutex()
{
    static std::mutex mutex;
    return mutex;
}

bool isBlankOrControl(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7F;
}

std::string_view upToZero(std::string_view s)
{
    // A NUL ends a name or value as it would a C string; when there is none, find gives npos and
    // the whole view is kept.
    return s.substr(0, s.find('\0'));
}

std::string_view stripLeading(std::string_view s)
{
    s = upToZero(s);
    while (!s.empty() && isBlankOrControl(s.front()))
        s.remove_prefix(1);
    return s;
}

std::string_view stripName(std::string_view s)
{
    s = stripLeading(s);
    while (!s.empty() && isBlankOrControl(s.back()))
        s.remove_suffix(1);
    return s;
}

bool hasLineBreak(std::string_view s)
{
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// A key name a write accepts (already stripped).
bool writableKey(std::string_view key)
{
    // An '=' would end the key early, and a leading '[' would make the line read as a section
    // header, so either would set a different key than the one asked for.
    return !key.empty() && !hasLineBreak(key) && key.find('=') == std::string_view::npos &&
           key.front() != '[';
}

// A value as written: up to its first NUL or line break, in GBK.
std::string gbkLine(std::string_view value)
{
    const std::string_view line = upToZero(value);
    // The cut at the first CR or LF comes before conversion, so a value like "a\nb=c" writes just
    // "a" and cannot add a key line.
    return utf8ToGbk(line.substr(0, line.find_first_of("\r\n")));
}

// The value of a platform read into its fixed buffer, cut so that no double-byte
// character is split.
std::string_view limitToBuffer(std::string_view gbk)
{
    // A lead byte (0x81 to 0xFE) is counted together with its trail byte. For example, with a lead
    // at offset 10238, 10238 + 2 exceeds 10239, so 10238 bytes are returned rather than half a
    // character.
    std::size_t end = 0;
    while (end < gbk.size()) {
        const auto lead = static_cast<unsigned char>(gbk[end]);
        const std::size_t width = (lead >= 0x81 && lead <= 0xFE) ? 2 : 1;
        if (end + width > IniFile::kMaxValueBytes)
            break;
        end += width;
    }
    // A lone lead byte at the very end moves end one past the size, so the cut is capped at the
    // size.
    return gbk.substr(0, std::min(end, gbk.size()));
}

} // namespace

std::string IniFile::read(std::string_view file, std::string_view section, std::string_view key)
{
    const std::string path(stripLeading(file));
    const std::string_view sectionName = stripName(section);
    const std::string_view keyName = stripName(key);
    if (path.empty() || sectionName.empty() || keyName.empty())
        return {};
    SettingsFileContent content;
    {
        std::lock_guard lock(iniMutex());
        // The lock covers only the file read; the parse works on a private copy. A file that does
        // not exist reads as empty text.
        if (!SettingsFileIo::read(path, content) || !content.exists)
            return {};
    }
    const IniDocument document(std::move(content.bytes));
    const auto value = document.value(utf8ToGbk(sectionName), utf8ToGbk(keyName));
    return value ? gbkTextToUtf8(limitToBuffer(*value)) : std::string();
}

bool IniFile::write(std::string_view file, std::string_view section, std::string_view key,
                    std::string_view value, IniAccess access)
{
    const std::string gbkValue = gbkLine(value);
    return change(
        file, section, key, access,
        [&](IniDocument &document, const std::string &gbkSection, const std::string &gbkKey) {
            document.setValue(gbkSection, gbkKey, gbkValue);
            return true;
        });
}

std::optional<std::vector<std::string>> IniFile::readKeys(std::string_view file,
                                                          std::string_view section,
                                                          const std::vector<std::string_view> &keys)
{
    const std::string path(stripLeading(file));
    SettingsFileContent content;
    {
        std::lock_guard lock(iniMutex());
        // A file that reads but does not exist gives nothing at all. A failed read or an empty
        // path instead gives one empty text per key, as read() would.
        const bool readable = !path.empty() && SettingsFileIo::read(path, content);
        if (readable && !content.exists)
            return std::nullopt;
        if (!readable)
            content.bytes.clear(); // every value reads as empty, as read() gives it
    }
    const IniDocument document(std::move(content.bytes));
    const std::string gbkSection = utf8ToGbk(stripName(section));
    std::vector<std::string> values;
    for (const std::string_view key : keys) {
        const std::string_view keyName = stripName(key);
        const auto value = path.empty() || gbkSection.empty() || keyName.empty()
                               ? std::nullopt
                               : document.value(gbkSection, utf8ToGbk(keyName));
        values.push_back(value ? gbkTextToUtf8(limitToBuffer(*value)) : std::string());
    }
    return values;
}

bool IniFile::writeKeys(std::string_view file, std::string_view section,
                        const std::vector<Entry> &entries, IniAccess access)
{
    const std::string path(stripLeading(file));
    const std::string_view sectionName = stripName(section);
    if (path.empty() || sectionName.empty() || hasLineBreak(sectionName))
        return false;

    const std::string gbkSection = utf8ToGbk(sectionName);
    bool everyKey = true;
    const bool written = editFile(path, access, [&](IniDocument &document) {
        for (const auto &[key, value] : entries) {
            const std::string_view keyName = stripName(key);
            if (!writableKey(keyName)) {
                everyKey = false;
                continue;
            }
            document.setValue(gbkSection, utf8ToGbk(keyName), gbkLine(value));
        }
        // True even when every key was refused, so the file is still replaced with unchanged bytes
        // and the result turns on everyKey.
        return true;
    });
    return written && everyKey;
}

bool IniFile::remove(std::string_view file, std::string_view section, std::string_view key,
                     IniAccess access)
{
    // The document reports whether any line went, so an absent key leaves the file untouched and
    // editFile reports true.
    return change(file, section, key, access,
                  [](IniDocument &document, const std::string &gbkSection,
                     const std::string &gbkKey) { return document.remove(gbkSection, gbkKey); });
}

bool IniFile::change(std::string_view file, std::string_view section, std::string_view key,
                     IniAccess access, const Edit &edit)
{
    const std::string path(stripLeading(file));
    const std::string_view sectionName = stripName(section);
    const std::string_view keyName = stripName(key);
    if (path.empty() || sectionName.empty() || keyName.empty())
        return false;
    if (hasLineBreak(sectionName) || !writableKey(keyName))
        return false;

    const std::string gbkSection = utf8ToGbk(sectionName);
    const std::string gbkKey = utf8ToGbk(keyName);
    return editFile(path, access,
                    [&](IniDocument &document) { return edit(document, gbkSection, gbkKey); });
}

// Reads the file, lets `edit` change it, and replaces it as a whole when the edit says there
// was something to change; true also when there was nothing to change.
bool IniFile::editFile(const std::string &path, IniAccess access,
                       const std::function<bool(IniDocument &)> &edit)
{
    // The lock spans read, edit and replace, so another call of this process cannot read the old
    // file in between and overwrite this change.
    std::lock_guard lock(iniMutex());
    SettingsFileContent content;
    // A read that succeeds with no file gives empty bytes: a write then creates the file, while a
    // remove finds nothing and leaves it absent.
    if (!SettingsFileIo::read(path, content))
        return false;
    IniDocument document(std::move(content.bytes));
    if (!edit(document))
        return true; // nothing to change: the file stays as it is
    return SettingsFileIo::replace(path, document.bytes(), content, access == IniAccess::OwnerOnly);
}

} // namespace cloud
