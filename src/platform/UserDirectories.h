#pragma once

#include <string>

namespace cloud {

// The per-user base directories where a program keeps its settings and its data when
// it may not keep them next to itself. Paths are UTF-8, without a trailing separator;
// empty when the user's home cannot be found.

// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config.
std::string userConfigHome();
// $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share.
std::string userDataHome();

// The same from given values: `home` for $HOME and `xdgValue` for the variable. A
// relative value is not valid for these variables and is ignored.
std::string configHomeFrom(const std::string &home, const std::string &xdgValue);
std::string dataHomeFrom(const std::string &home, const std::string &xdgValue);

} // namespace cloud
