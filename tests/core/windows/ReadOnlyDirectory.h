#pragma once

#include <string>

namespace cloud::test {

// A read-only folder cannot be made here: Wine keeps no access rules of its own, and the
// Linux user that runs it may write everywhere in the prefix. `ok()` is false, so a test
// that needs one skips; tests/wine-skips.txt leaves those out of the Wine run.
class ReadOnlyDirectory
{
public:
    explicit ReadOnlyDirectory(std::string) {}
    bool ok() const { return false; }
    static constexpr const char *kSkipReason = "no read-only folder can be made under Wine";
};

} // namespace cloud::test
