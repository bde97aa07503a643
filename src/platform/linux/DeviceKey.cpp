#include "platform/DeviceKey.h"

#include "platform/linux/SysfsText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/statvfs.h>
#include <vector>

namespace cloud {

namespace fs = std::filesystem;

namespace {

std::string signedDecimal(std::uint32_t value)
{
    return std::to_string(static_cast<std::int32_t>(value));
}

// Block devices that are not disks of their own: loop files, RAM disks,
// device-mapper and RAID volumes, optical drives.
bool isVirtualBlockDevice(const fs::path &entry)
{
    static constexpr std::string_view prefixes[] = {"loop", "ram", "zram", "dm-", "sr", "md"};
    const std::string name = entry.filename().string();
    for (std::string_view prefix : prefixes) {
        if (name.starts_with(prefix))
            return true;
    }
    std::error_code error;
    const fs::path target = fs::canonical(entry, error);
    return !error && target.string().find("/virtual/") != std::string::npos;
}

std::string firstReadable(const fs::path &dir, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        std::string text = readSysfsText(dir / name);
        if (!text.empty())
            return text;
    }
    return {};
}

std::vector<fs::path> sortedEntries(const std::string &dir)
{
    std::vector<fs::path> entries;
    std::error_code error;
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error))
        entries.push_back(it->path());
    std::sort(entries.begin(), entries.end());
    return entries;
}

struct Adapter
{
    long index;
    bool physical;
    std::string address;
};

// "aa:bb:cc:dd:ee:ff" as "AA-BB-CC-DD-EE-FF"; empty unless it is six bytes, not all zero.
std::string adapterAddress(const std::string &text)
{
    unsigned b[6];
    char tail;
    if (std::sscanf(text.c_str(), "%2x:%2x:%2x:%2x:%2x:%2x%c", &b[0], &b[1], &b[2], &b[3], &b[4],
                    &b[5], &tail) != 6)
        return {};
    if (std::all_of(std::begin(b), std::end(b), [](unsigned v) { return v == 0; }))
        return {};
    char out[18];
    std::snprintf(out, sizeof out, "%02X-%02X-%02X-%02X-%02X-%02X", b[0], b[1], b[2], b[3], b[4],
                  b[5]);
    return out;
}

} // namespace

std::string diskPartFrom(const std::string &sysBlock)
{
    for (const fs::path &entry : sortedEntries(sysBlock)) {
        if (isVirtualBlockDevice(entry))
            continue;
        // SATA/SCSI disks keep model and serial on the device; NVMe on its controller;
        // virtio disks have only a serial next to the block device.
        const std::string model = firstReadable(entry, {"device/model", "model"});
        const std::string serial = firstReadable(
            entry, {"device/serial", "serial", "device/wwid", "wwid", "device/vpd_pg80"});
        return diskPartOf(model, serial);
    }
    return "0";
}

std::string volumePartOf(const std::string &path)
{
    struct statvfs info
    {
    };
    if (statvfs(path.c_str(), &info) != 0)
        return "0";
    return signedDecimal(static_cast<std::uint32_t>(info.f_fsid));
}

std::string adapterPartFrom(const std::string &sysClassNet)
{
    std::vector<Adapter> adapters;
    for (const fs::path &entry : sortedEntries(sysClassNet)) {
        if (entry.filename() == "lo")
            continue;
        std::string address = adapterAddress(readSysfsText(entry / "address"));
        if (address.empty())
            continue;
        std::error_code error;
        const bool physical = fs::exists(entry / "device", error);
        adapters.push_back({std::strtol(readSysfsText(entry / "ifindex").c_str(), nullptr, 10),
                            physical, std::move(address)});
    }
    // Adapters of real hardware first: bridges and container interfaces come and go,
    // and the key must stay the same on one machine.
    const auto first =
        std::min_element(adapters.begin(), adapters.end(), [](const Adapter &a, const Adapter &b) {
            return a.physical != b.physical ? a.physical : a.index < b.index;
        });
    return first == adapters.end() ? std::string() : first->address;
}

DeviceKeySources collectDeviceKeySources()
{
    return {cpuPart(), diskPartFrom("/sys/block"), volumePartOf("/"),
            adapterPartFrom("/sys/class/net")};
}

} // namespace cloud
