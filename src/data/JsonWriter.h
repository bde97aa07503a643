#pragma once

#include "data/JsonValue.h"

#include <string>

namespace cloud::json {

// Compact JSON text in document order, numbers in script form; non-finite numbers and null
// write "null".
std::string jsonText(const Value &v);

// The script engine's string conversion: a string as it is, a number in script form,
// "true"/"false", an array as its elements' plain texts joined by ",", an object as
// "[object Object]", null as empty text.
std::string plainText(const Value &v);

// Every U+2400 character in a text stands for a backslash; this turns them back into one.
std::string restoreBackslashes(std::string text);

} // namespace cloud::json
