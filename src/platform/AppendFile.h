#pragma once

#include <cstdio>
#include <string>

namespace cloud {

// A file that lines are appended to (the diagnostics log). It is created readable by its
// owner alone; it is never opened through a link (Linux: a symbolic link or a second hard
// link; Windows: a reparse point), and a file that belongs to someone else is refused: in a
// folder others can write, such a file may have been put there to catch our lines or to have
// them written somewhere else.
class AppendFile
{
public:
    // The file opened for appending, or nullptr and the reason in `error`.
    static std::FILE *open(const std::string &path, std::string &error);
};

} // namespace cloud
