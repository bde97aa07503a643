#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cloud {

// A settings file as it was read, with what a replacement keeps of it.
struct SettingsFileContent
{
    bool exists = false;
    std::string bytes;
    std::uint32_t mode = 0; // permission bits (Linux)
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
};

// The file I/O of the settings files: a whole read, and a replacement in one step that
// a reader never sees half done.
class SettingsFileIo
{
public:
    // False when the file exists but cannot be read, or is no regular file: a link in
    // its place is not followed and counts as such (a write then refuses, so that a
    // planted link never has its target rewritten). A missing file reads as empty.
    static bool read(const std::string &path, SettingsFileContent &content);

    // Replaces the file with `bytes`: a new file beside it, written and flushed to the
    // disk, then renamed over it. On Linux the new file keeps the old one's permission
    // bits and, where allowed, its owner; `ownerOnly` takes away the group's and
    // others' bits (a new file is 0600 then, else 0666 less the umask). On Windows a
    // file takes the access rules of its folder: the Documents folder is the user's
    // own, so `ownerOnly` needs nothing more there.
    static bool replace(const std::string &path, std::string_view bytes,
                        const SettingsFileContent &old, bool ownerOnly);
};

} // namespace cloud
