#pragma once

#include <string>
#include <string_view>

namespace cloud {

// The program's name as the desktop knows it: the executable, the application and
// window class names, the desktop entry ("cloudclient.desktop") and the icon.
inline constexpr std::string_view kProgramName = "cloudclient";

// What "cloudclient --version" prints: the release, the version label the service's
// version is compared with, and the service this build talks to.
std::string versionText();
// What "cloudclient --help" prints: the options and where the client keeps its files.
std::string helpText();

} // namespace cloud
