#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cloud {

// A text from outside made into the stem of a file name that means the same file on
// Linux and on Windows (files are copied between the two), before an extension is
// added. Ordinary text, Chinese or ASCII, comes back unchanged; only what one of the
// two systems would refuse or read otherwise is mended:
//   - '/' and '\' are removed, as they always were, so that the stem stays one path
//     component and the files of earlier versions keep their names;
//   - the other characters Windows forbids (< > : " | ? *) and control characters
//     become '_' (':' would name a hidden data stream, the others fail);
//   - the stem is cut, at a character boundary, to kMaxStemBytes of UTF-8, so that with
//     any short extension the name stays far below 255 bytes (Linux) and 255 UTF-16
//     units (Windows);
//   - trailing dots and blanks become '_' (Windows drops them);
//   - a device name (CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9, also before a dot as in
//     "con.txt", in any case) gets a '_' after it, since Windows opens the device instead.
// Text that is not valid UTF-8 has its stray bytes replaced by U+FFFD.
std::string portableFileStem(std::string_view text);

// Longest stem portableFileStem gives, in UTF-8 bytes.
inline constexpr std::size_t kMaxStemBytes = 150;

} // namespace cloud
