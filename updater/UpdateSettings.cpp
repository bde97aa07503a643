/*
 * Reads the updater's settings from the client's INI file, builds this machine's package file name
 * from a version the service sends, and derives the web site's address from the update address.
 * Every function here is stateless, and each returns a placeholder or an empty value when its
 * input is unusable.
 */
#include "UpdateSettings.h"

#include "app/IniFile.h"
#include "app/UpdateSettings.h"

namespace updater {

std::string readUpdateAddress(const std::string &iniPath)
{
    return cloud::readIni(iniPath, "更新", "API地址");
}

cloud::Installation recordedInstallation(const std::string &iniPath)
{
    using cloud::UpdateSettings;
    return UpdateSettings::installationNamed(
        cloud::readIni(iniPath, UpdateSettings::kSection, UpdateSettings::kInstallKind));
}

std::string packageFileName(const std::string &version)
{
#if defined(__x86_64__)
    const std::string architecture = "amd64";
#elif defined(__aarch64__)
    const std::string architecture = "arm64";
#elif defined(__i386__)
    const std::string architecture = "i386";
#else
    const std::string architecture = "<架构>";
#endif
    // A version is usable if it is not empty, has at most 32 characters drawn only from letters,
    // digits and ".+~-", and begins with a digit. For example, "3.9" on x86-64 gives
    // "cloudclient_3.9_amd64.deb", while "v3.9" or an empty reply puts "<版本>" in its place.
    const bool usable =
        !version.empty() && version.size() <= 32 &&
        version.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz"
                                  "ABCDEFGHIJKLMNOPQRSTUVWXYZ.+~-") == std::string::npos &&
        version.front() >= '0' && version.front() <= '9';
    return "cloudclient_" + (usable ? version : std::string("<版本>")) + "_" + architecture +
           ".deb";
}

std::string siteAddressOf(const std::string &updateAddress)
{
    std::size_t start = 0;
    if (updateAddress.starts_with("http://"))
        start = 7;
    else if (updateAddress.starts_with("https://"))
        start = 8;
    else
        return {};
    const std::size_t end = updateAddress.find_first_of("/?#", start);
    const std::string authority = updateAddress.substr(start, end - start);
    if (authority.empty() || authority.find('@') != std::string::npos)
        return {};
    return updateAddress.substr(0, start) + authority + "/";
}

} // namespace updater
