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

// Whether a file or folder is the user's own, so that what the client keeps there is
// what the client put there.
enum class PathTrust {
    Missing, // nothing by that name
    Own,     // owned by the user (or by the system's administrators) and writable by no one else
    Foreign, // someone else owns it or may write it, or it cannot be examined
};

// Linux: the owner is the user or root, and neither group nor others have the write bit
// (a shared /tmp folder, a folder another user made group-writable). The bits are looked
// at, not access(): root may write anything. A link counts by its owner alone.
// Windows: the owner is the user, the Administrators or SYSTEM, and no entry of the
// access list lets Everyone, Users or Authenticated Users write (a folder unzipped below
// C:\ inherits such an entry).
PathTrust pathTrust(const std::string &path);

} // namespace cloud
