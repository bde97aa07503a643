#pragma once

#include "app/PasswordProtection.h"

#include <optional>
#include <string>
#include <string_view>

namespace cloud {

// The remembered account: section `Config` of the account settings file, kept readable
// by its owner only.
//
// The password is never stored as typed. `mm2` holds it sealed for the user who runs
// the client (PasswordProtection: the system's data protection on Windows, the user's
// own key on Linux), so a copy of the file (a synced Documents folder, a backup) gives
// nothing away. Files of earlier versions hold it in clear text under `mm`: that is still
// read, and the next save replaces it with `mm2`. A new key rather than a marked value,
// because a typed password may look like anything.
class AccountSettings
{
public:
    struct Remembered
    {
        bool remember = false;
        std::string accountName;
        std::string password;
        bool autoSignIn = false;
    };

    // `protection` seals the password; by default with the user's own key.
    explicit AccountSettings(std::string path, PasswordProtection protection = PasswordProtection(
                                                   PasswordProtection::defaultKeyFile()))
        : m_path(std::move(path)), m_protection(std::move(protection))
    {}

    // What the sign-in form starts with: the account, the password and the automatic
    // sign-in choice are only looked at when remembering is on. A sealed password that
    // does not open here (another user's or another machine's file, a damaged value)
    // reads as no password, and then no automatic sign-in is asked for either.
    Remembered restore() const;

    // Remembering on stores the account and the sealed password; off clears both. Either
    // way a clear-text password of an earlier version is taken out. A password that
    // cannot be sealed (no key to be had, longer than 255 UTF-16 units) is not stored.
    // The automatic sign-in choice is left as it is.
    bool saveRemember(bool remember, std::string_view accountName, std::string_view password) const;
    bool saveAutoSignIn(bool autoSignIn) const;

    const std::string &path() const { return m_path; }

private:
    bool save(std::string_view key, std::string_view value) const;
    std::string sealed(std::string_view password) const;
    // The stored password, and whether it could be had.
    std::optional<std::string> storedPassword() const;

    std::string m_path;
    PasswordProtection m_protection;
};

} // namespace cloud
