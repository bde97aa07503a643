#pragma once

#include <string>

// The device key's form: 16 upper-case hexadecimal digits.
inline bool isKeyForm(const std::string &key)
{
    if (key.size() != 16)
        return false;
    for (char c : key) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}
