#pragma once

#include <filesystem>
#include <string>

namespace cloud {

// The whole of a small sysfs file (its first 512 bytes), without the blanks and line
// breaks around it; empty when it cannot be read.
std::string readSysfsText(const std::filesystem::path &path);

} // namespace cloud
