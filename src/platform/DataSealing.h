#pragma once

#include <optional>
#include <string>

namespace cloud {

// Seals bytes for the user who runs the program: only that user, on this machine, can
// open them again, and a changed blob does not open at all. On Windows CryptProtectData
// seals them for the current user with the description "psw" (which the remote desktop
// client checks). On Linux they are sealed with AES-256-GCM under a random 32-byte key
// that lives in a file only its owner can read.
class DataSealing
{
public:
    // Linux: the key file is created (owner only, 0600, in an owner-only directory) at
    // the first seal. Windows keeps the key itself and uses no file.
    explicit DataSealing(std::string keyFile);

    // $XDG_DATA_HOME/cloudclient/rdp.key, or ~/.local/share/cloudclient/rdp.key;
    // empty on Windows.
    static std::string defaultKeyFile();

    // The sealed blob; empty when the key cannot be had or sealing fails.
    std::string seal(const std::string &plain) const;
    // The bytes back from a blob that seal() made with the same key.
    std::optional<std::string> open(const std::string &blob) const;

private:
    std::string m_keyFile;
};

} // namespace cloud
