/*
 * Lists the serial ports by scanning the kernel's tty class directory: an entry is kept when its
 * name is a known prefix followed only by digits and it has a device link, and a ttyS entry also
 * needs a nonzero type read from its type file. The names are sorted by prefix, then length, then
 * name, and returned with "/dev/" in front.
 */
#include "remote/SerialPortList.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <tuple>

namespace cloud {

namespace {

namespace fs = std::filesystem;

constexpr const char *kBuiltIn = "ttyS";
constexpr const char *kAdapters[] = {"ttyUSB", "ttyACM"};

bool hasDevice(const fs::path &entry)
{
    std::error_code error;
    // The error_code overload makes an unreadable entry count as having no device instead of
    // throwing.
    return fs::exists(entry / "device", error);
}

// The kernel reserves built-in ports whether or not there is a chip; those without one
// report the kind 0.
bool builtInPortPresent(const fs::path &entry)
{
    std::ifstream in(entry / "type");
    int kind = 0;
    // A missing or non-numeric type file fails the read and counts as no port.
    return static_cast<bool>(in >> kind) && kind != 0;
}

bool isPortName(const std::string &name, const std::string &prefix)
{
    // A bare prefix such as "ttyS" fails the size check, and "ttyS1a" fails the digit check.
    return name.size() > prefix.size() && name.starts_with(prefix) &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

bool isSerialPort(const fs::path &entry)
{
    const std::string name = entry.filename().string();
    if (isPortName(name, kBuiltIn))
        return hasDevice(entry) && builtInPortPresent(entry);
    return std::any_of(std::begin(kAdapters), std::end(kAdapters),
                       [&](const char *prefix) { return isPortName(name, prefix); }) &&
           hasDevice(entry);
}

// Grouped by kind, and within a kind ttyS2 before ttyS10.
auto sortKey(const std::string &name)
{
    const std::size_t digits = name.find_first_of("0123456789");
    const std::string prefix = name.substr(0, digits);
    // Length before name orders the numbers: "ttyS2" (5 characters) comes before "ttyS10" (6),
    // which plain text order would reverse.
    return std::make_tuple(prefix, name.size(), name);
}

} // namespace

std::vector<std::string> SerialPortList::local(const std::string &classDir)
{
    std::vector<std::string> names;
    std::error_code error;
    // Stops at the first iteration error, keeping the names gathered so far; a directory that
    // cannot be opened gives an empty list.
    for (fs::directory_iterator it(classDir, error), end; !error && it != end;
         it.increment(error)) {
        if (isSerialPort(it->path()))
            names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end(),
              [](const std::string &a, const std::string &b) { return sortKey(a) < sortKey(b); });
    std::vector<std::string> paths;
    for (const std::string &name : names)
        paths.push_back("/dev/" + name);
    return paths;
}

} // namespace cloud
