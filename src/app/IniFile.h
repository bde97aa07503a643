#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cloud {

class IniDocument;

// Who may read a settings file that a write creates.
enum class IniAccess {
    Shared,   // as the process's umask allows, like any other file
    OwnerOnly // the owner only (0600); an existing file loses its group and other bits
};

// Private-profile settings files: GBK on disk, program text (UTF-8) in and out.
// File names are ordinary paths. Leading blanks and control characters are removed
// from the file, section and key names (and trailing ones from section and key
// names, which the file's own names never carry); when one of them is then empty,
// nothing is read or written. Reads and writes of the process are serialised;
// other processes are not locked out.
class IniFile
{
public:
    // The value of `key` in `section`, or empty text when the file, the section or
    // the key is missing or the file cannot be read. One pair of quotes around the
    // value is removed. At most 10239 bytes of the value's GBK form are returned,
    // fewer when the 10239th byte would split a double-byte character.
    static std::string read(std::string_view file, std::string_view section, std::string_view key);

    // Writes or replaces `key` in `section` (an empty value gives "key="), creating
    // the file and the section when needed and leaving every other line as it was.
    // The value ends at its first line break, so that it cannot add lines of its own
    // (a password holding a line break would otherwise set a key of its choosing).
    // A value with a blank at either end or inside a pair of matching quotes is written
    // inside double quotes, so that this reader and the platform's give it back exactly.
    // The file is replaced as a whole (a new file beside it, synced, then renamed
    // over it), so an interrupted or failed write leaves the old file intact; the
    // file's permission bits are kept. A link in the file's place is never followed:
    // it reads as empty and a write refuses. False when nothing was written: a name
    // empty or holding a line break, a key holding '=' or starting with '[', a link, or
    // a filesystem failure.
    static bool write(std::string_view file, std::string_view section, std::string_view key,
                      std::string_view value, IniAccess access = IniAccess::Shared);

    // The values of several keys of one section, from one read of the file, each as
    // read() gives it; nothing when the file does not exist.
    static std::optional<std::vector<std::string>>
    readKeys(std::string_view file, std::string_view section,
             const std::vector<std::string_view> &keys);
    // Writes several keys of one section, in this order, with one replace of the file;
    // the file ends as a write() of each in turn would leave it. False when a key could
    // not be written (the others are) or nothing was written.
    using Entry = std::pair<std::string_view, std::string_view>;
    static bool writeKeys(std::string_view file, std::string_view section,
                          const std::vector<Entry> &entries, IniAccess access = IniAccess::Shared);
    // Takes `key` out of `section` (every line of it), replacing the file as a write
    // does. True when the key is not in the file afterwards, also when it never was (a
    // missing file is not created); false as for a write.
    static bool remove(std::string_view file, std::string_view section, std::string_view key,
                       IniAccess access = IniAccess::Shared);

    // Longest value a read returns, in GBK bytes.
    static constexpr std::size_t kMaxValueBytes = 10239;

private:
    // Changes the document with the section and key names in GBK; false when there was
    // nothing to change.
    using Edit = std::function<bool(IniDocument &, const std::string &, const std::string &)>;
    static bool change(std::string_view file, std::string_view section, std::string_view key,
                       IniAccess access, const Edit &edit);
    static bool editFile(const std::string &path, IniAccess access,
                         const std::function<bool(IniDocument &)> &edit);
};

inline std::string readIni(std::string_view file, std::string_view section, std::string_view key)
{
    return IniFile::read(file, section, key);
}

inline bool writeIni(std::string_view file, std::string_view section, std::string_view key,
                     std::string_view value, IniAccess access = IniAccess::Shared)
{
    return IniFile::write(file, section, key, value, access);
}

} // namespace cloud
