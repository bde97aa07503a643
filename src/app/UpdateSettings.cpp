/*
 * Maps installations to the text of the 安装方式 key and back, and writes and reads the API address
 * under the 更新 section of the file at m_path through the INI helpers.
 */
#include "app/UpdateSettings.h"

#include "app/IniFile.h"

namespace cloud {

namespace {

constexpr std::string_view kSection = UpdateSettings::kSection;
constexpr std::string_view kApiAddress = "API地址";

} // namespace

std::string_view UpdateSettings::installKindText(Installation installation)
{
    // Unpacked breaks out to the shared empty return, which also covers any value outside the
    // enumeration.
    switch (installation) {
    case Installation::LinuxPackage:
        return kPackageInstall;
    case Installation::WindowsSetup:
        return kSetupInstall;
    case Installation::Unpacked:
        break;
    }
    return {};
}

Installation UpdateSettings::installationNamed(std::string_view text)
{
    if (text == kPackageInstall)
        return Installation::LinuxPackage;
    if (text == kSetupInstall)
        return Installation::WindowsSetup;
    // Any other text, empty included, reads as Unpacked, so installationNamed(installKindText(x))
    // gives x back for each of the three kinds.
    return Installation::Unpacked;
}

bool UpdateSettings::saveApiAddress(std::string_view clientInfoUrl) const
{
    return writeIni(m_path, kSection, kApiAddress, clientInfoUrl);
}

std::string UpdateSettings::apiAddress() const
{
    return readIni(m_path, kSection, kApiAddress);
}

} // namespace cloud
