#pragma once

#include <string>
#include <string_view>

namespace cloud {

// A file that another program holds open without delete sharing (a virus scanner, a
// cloud-sync folder, the search indexer) cannot be replaced by a rename while it is
// held. The replacement is tried a few times over about a second; when the file is
// still held, it is written in place, so that nothing is lost.
class HeldFile
{
public:
    // Moves `temporary` over `target`, or else writes `bytes` into `target` itself
    // and removes `temporary`. A target that is a link (a reparse point or a file
    // with more than one name) is never written through. False when neither worked;
    // `temporary` is then left to the caller.
    static bool replace(const std::wstring &temporary, const std::wstring &target,
                        std::string_view bytes);
};

} // namespace cloud
