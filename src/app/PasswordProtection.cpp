/*
 * Turns a password into connection-file text and back. PasswordLine packs the password into the
 * fixed buffer and renders the sealed blob as text, while a DataSealing made from m_keyFile on
 * each call seals and opens that buffer. The two free functions do the same with the default key
 * file.
 */
#include "app/PasswordProtection.h"

#include "platform/DataSealing.h"

namespace cloud {

PasswordProtection::PasswordProtection(std::string keyFile) : m_keyFile(std::move(keyFile))
{}

std::string PasswordProtection::defaultKeyFile()
{
    return DataSealing::defaultKeyFile();
}

bool PasswordProtection::fits(std::string_view password)
{
    return PasswordLine::bufferOf(password).has_value();
}

std::string PasswordProtection::protect(std::string_view password) const
{
    const std::optional<std::string> buffer = PasswordLine::bufferOf(password);
    // A password that does not fit skips sealing, so textOf gets an empty blob, which the class
    // documents as the text "0".
    return PasswordLine::textOf(buffer ? DataSealing(m_keyFile).seal(*buffer) : std::string());
}

std::optional<std::string> PasswordProtection::unprotect(std::string_view text) const
{
    const std::optional<std::string> blob = PasswordLine::blobOf(text);
    const std::optional<std::string> plain =
        blob ? DataSealing(m_keyFile).open(*blob) : std::nullopt;
    // An opened buffer of any size other than kBufferBytes is refused before passwordOf reads it.
    if (!plain || plain->size() != kBufferBytes)
        return std::nullopt;
    return PasswordLine::passwordOf(*plain);
}

std::string protectRdpPassword(std::string_view password)
{
    return PasswordProtection(PasswordProtection::defaultKeyFile()).protect(password);
}

std::optional<std::string> unprotectRdpPassword(std::string_view text)
{
    return PasswordProtection(PasswordProtection::defaultKeyFile()).unprotect(text);
}

} // namespace cloud
