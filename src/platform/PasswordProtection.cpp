#include "platform/PasswordProtection.h"

namespace cloud {

// What does not depend on how the system seals the buffer; the sealing itself is the
// back end's.

PasswordProtection::PasswordProtection(std::string keyFile) : m_keyFile(std::move(keyFile))
{}

bool PasswordProtection::fits(std::string_view password)
{
    return PasswordLine::bufferOf(password).has_value();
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
