#pragma once

#include <string>

namespace cloud {

// True when a file can be created in `dir` now. Probed by creating and removing a
// file, because permission bits tell nothing on a read-only mount, under an access
// control list, or to root.
bool isWritableDirectory(const std::string &dir);

// True for the directories the system shares among all its programs (/usr/bin,
// /usr/local/bin, ...): a program installed there keeps no files of its own next to
// itself, even when it runs as root and could.
bool isSystemProgramDirectory(const std::string &dir);

} // namespace cloud
