#pragma once

#include <string>

namespace cloud {

// Creates `dir` with its missing parents. The directories it creates, and `dir`
// itself when it already exists, are readable by their owner alone (mode 0700): they
// hold the user's connection files and settings. False when `dir` is not a directory
// afterwards.
bool makePrivateDirectory(const std::string &dir);

} // namespace cloud
