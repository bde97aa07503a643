#pragma once

#include "platform/Installation.h"

#include <string>

namespace updater {

// The client-information address the client records for the updater: key `API地址`
// of section `更新` in the GBK file at `iniPath`. Empty when the file, the section
// or the key is missing. The address ends in "/khd?act=".
std::string readUpdateAddress(const std::string &iniPath);

// How the client that wrote the file was installed (key `安装方式`): from a package or
// by the setup program, it cannot replace its own program, and the new version comes
// the same way. Unpacked when the file or the key is missing or says anything else.
cloud::Installation recordedInstallation(const std::string &iniPath);

// The Windows setup program of every version, as the service's web site offers it.
inline constexpr const char *kSetupFileName = "cloudclient-setup.exe";

// The file name of the package of `version` for this machine, such as
// "cloudclient_3.9_amd64.deb". The version comes from the service: one holding other
// characters than a package version may have gives a name with "<版本>" in its place.
std::string packageFileName(const std::string &version);

// The address of the service's web site: scheme, host and port of the
// client-information address, followed by "/". Empty when it is not an http(s) URL.
std::string siteAddressOf(const std::string &updateAddress);

} // namespace updater
