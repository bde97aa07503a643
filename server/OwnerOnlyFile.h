#pragma once

#include <string>

namespace refservice {

// The database file holds host passwords and identity numbers: only its owner may read it.
class OwnerOnlyFile
{
public:
    // Makes the file at `path` (made empty when missing) and its SQLite companions readable
    // by their owner only; false with `error` set when it cannot. In-memory and URI
    // databases are left alone.
    static bool make(const std::string &path, std::string &error);
};

} // namespace refservice
