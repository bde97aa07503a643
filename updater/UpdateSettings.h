#pragma once

#include <string>

namespace updater {

// The client-information address the client records for the updater: key `API地址`
// of section `更新` in the GBK file at `iniPath`. Empty when the file, the section
// or the key is missing. The address ends in "/khd?act=".
std::string readUpdateAddress(const std::string &iniPath);

// True when the client that wrote the file was installed from a package: it cannot
// replace its own program, so the new version comes as a new package.
bool installedFromPackage(const std::string &iniPath);

// The file name of the package of `version` for this machine, such as
// "cloudclient_3.9_amd64.deb". The version comes from the service: one holding other
// characters than a package version may have gives a name with "<版本>" in its place.
std::string packageFileName(const std::string &version);

// The address of the service's web site: scheme, host and port of the
// client-information address, followed by "/". Empty when it is not an http(s) URL.
std::string siteAddressOf(const std::string &updateAddress);

} // namespace updater
