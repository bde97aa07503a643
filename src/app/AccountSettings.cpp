/*
 * Reads and writes the remembered-account keys of one section of an INI file. The password is
 * stored sealed by PasswordProtection under one key. A plain-text key is still read when the
 * sealed one is empty, and it is removed on each save. Writes use owner-only access. Restoring
 * reports the password only when it can be opened, and never turns on automatic sign-in without
 * one.
 */
#include "app/AccountSettings.h"

#include "app/IniFile.h"
#include "data/TextUtil.h"

namespace cloud {

namespace {

constexpr std::string_view kSection = "Config";
constexpr std::string_view kRemember = "Rememberaccount";
constexpr std::string_view kAccount = "zh";
constexpr std::string_view kPlainPassword = "mm";
constexpr std::string_view kSealedPassword = "mm2";
constexpr std::string_view kAutoSignIn = "zdlogin";

} // namespace

AccountSettings::Remembered AccountSettings::restore() const
{
    Remembered result;
    // Only a set remember flag leads on to the other keys; otherwise the account, password and
    // auto flag stay at their defaults.
    result.remember = flagIsSet(readIni(m_path, kSection, kRemember));
    if (!result.remember)
        return result;
    result.accountName = readIni(m_path, kSection, kAccount);
    const std::optional<std::string> password = storedPassword();
    result.password = password.value_or(std::string());
    // Signing in with a password that is not there would only fail.
    result.autoSignIn = password && flagIsSet(readIni(m_path, kSection, kAutoSignIn));
    return result;
}

std::optional<std::string> AccountSettings::storedPassword() const
{
    const std::string sealedText = readIni(m_path, kSection, kSealedPassword);
    if (sealedText.empty())
        return readIni(m_path, kSection, kPlainPassword); // an earlier version's file
    // A sealed text that cannot be opened yields nullopt; restore() then uses an empty password.
    return m_protection.unprotect(sealedText);
}

std::string AccountSettings::sealed(std::string_view password) const
{
    if (password.empty())
        return {};
    const std::string text = m_protection.protect(password);
    // The seal is checked by opening it at once; a seal that would not open is stored as empty
    // rather than kept.
    return m_protection.unprotect(text) ? text : std::string();
}

bool AccountSettings::saveRemember(bool remember, std::string_view accountName,
                                   std::string_view password) const
{
    // All writes are attempted, in the order the file has always been written.
    bool ok = save(kRemember, remember ? "1" : "0");
    // save() comes before `&& ok`, so every write runs even after an earlier one failed, and ok
    // only records that some write failed.
    ok = save(kAccount, remember ? accountName : std::string_view()) && ok;
    ok = save(kSealedPassword, remember ? sealed(password) : std::string()) && ok;
    // The plain-text key is removed on every save, so a password stored in plain text does not
    // survive the next save.
    return IniFile::remove(m_path, kSection, kPlainPassword, IniAccess::OwnerOnly) && ok;
}

bool AccountSettings::saveAutoSignIn(bool autoSignIn) const
{
    return save(kAutoSignIn, autoSignIn ? "1" : "0");
}

bool AccountSettings::save(std::string_view key, std::string_view value) const
{
    return writeIni(m_path, kSection, key, value, IniAccess::OwnerOnly);
}

} // namespace cloud
