/*
 * Derives a device key from four machine identifiers. The CPUID signature and the disk identity
 * block are turned into signed decimal texts here. The four texts are joined without separators
 * and hashed with MD5, and a 16-character slice of the upper-case hex digest is kept.
 */
#include "platform/DeviceKey.h"

#include "platform/Digest.h"

#include <algorithm>
#include <array>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace cloud {

namespace {

constexpr std::size_t kDiskBlockSize = 1024;
constexpr std::size_t kDiskSerialOffset = 512;

std::string signedDecimal(std::uint32_t value)
{
    // The 32 bits are read as a signed integer, so 0xFFFFFFFF gives "-1".
    return std::to_string(static_cast<std::int32_t>(value));
}

} // namespace

std::string cpuPart()
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx))
        return signedDecimal(edx) + signedDecimal(eax);
#endif
    // "00" is used when the processor is not x86 or leaf 1 cannot be read.
    return "00";
}

std::string diskPartOf(std::string_view model, std::string_view serial)
{
    if (model.empty() && serial.empty())
        return "0";
    std::array<unsigned char, kDiskBlockSize> block{};
    // Cutting each text to 511 bytes keeps at least one zero byte after the model, before offset
    // 512, and after the serial, at the block's end.
    const std::size_t room = kDiskSerialOffset - 1;
    std::copy_n(model.begin(), std::min(model.size(), room), block.begin());
    std::copy_n(serial.begin(), std::min(serial.size(), room), block.begin() + kDiskSerialOffset);
    return signedDecimal(
        Digest::crc32({reinterpret_cast<const char *>(block.data()), block.size()}));
}

std::string deviceKeyFrom(const DeviceKeySources &sources)
{
    // No separators are placed, so the parts "12" and "3" hash the same as "1" and "23".
    const std::string joined =
        sources.cpuPart + sources.diskPart + sources.volumePart + sources.adapterPart;
    return Digest::md5HexUpper(joined).substr(7, 16);
}

std::string computeDeviceKey()
{
    return deviceKeyFrom(collectDeviceKeySources());
}

} // namespace cloud
