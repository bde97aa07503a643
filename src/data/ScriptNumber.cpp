/*
 * Formats a double the way a script engine's number-to-string does, using the shortest round-trip
 * digits from to_chars.
 */
#include "data/ScriptNumber.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace cloud {

std::string scriptNumber(double x)
{
    if (std::isnan(x))
        return "NaN";
    if (x == 0)
        return "0"; // -0 as well
    if (std::isinf(x))
        return x < 0 ? "-Infinity" : "Infinity";
    char buf[40];
    const auto end =
        std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific).ptr;
    const std::string_view sci(buf, end - buf); // d[.ddd]e±XX
    const std::size_t e = sci.find('e');
    std::string digits(1, sci[0]);
    if (e > 1)
        digits.append(sci.substr(2, e - 2));
    int exp10 = 0;
    // The exponent's sign is read separately, because from_chars skips the character after "e".
    std::from_chars(sci.data() + e + 2, end, exp10);
    if (sci[e + 1] == '-')
        exp10 = -exp10;
    const int k = static_cast<int>(digits.size());
    const int n = exp10 + 1; // the value is 0.digits × 10^n
    std::string out = x < 0 ? "-" : "";
    // Example: 1234.5 gives "1.2345e+03", so digits is "12345", k=5 and n=4, and the next case
    // yields "1234.5". For 1e20, n=21≥k=1, which gives "1" followed by 20 zeros.
    if (k <= n && n <= 21)
        return out + digits + std::string(n - k, '0');
    if (0 < n && n <= 21)
        return out + digits.substr(0, n) + "." + digits.substr(n);
    // Example: 1e-6 has n=-5 and gives "0.000001". For 1e-7, n=-6, which falls through to "1e-7".
    if (-6 < n && n <= 0)
        return out + "0." + std::string(-n, '0') + digits;
    out += digits.substr(0, 1);
    if (k > 1)
        out += "." + digits.substr(1);
    return out + (n > 0 ? "e+" : "e-") + std::to_string(std::abs(n - 1));
}

} // namespace cloud
