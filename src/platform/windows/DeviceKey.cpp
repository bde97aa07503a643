#include "platform/DeviceKey.h"

#include "platform/Digest.h"
#include "platform/windows/WideText.h"

#include <windows.h>

#include <iphlpapi.h>
#include <winioctl.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace cloud {

namespace {

std::string signedDecimal(std::uint32_t value)
{
    return std::to_string(static_cast<std::int32_t>(value));
}

// The first physical disk's storage device descriptor, asked for with no access
// rights, in a zero-filled 1024-byte buffer; the part is the CRC-32 of the whole buffer.
std::string windowsDiskPart()
{
    const HANDLE disk = CreateFileW(L"\\\\.\\PhysicalDrive0", 0, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (disk == INVALID_HANDLE_VALUE)
        return "0";
    STORAGE_PROPERTY_QUERY query{};
    query.PropertyId = StorageDeviceProperty;
    query.QueryType = PropertyStandardQuery;
    std::string buffer(1024, '\0');
    DWORD returned = 0;
    const BOOL ok = DeviceIoControl(disk, IOCTL_STORAGE_QUERY_PROPERTY, &query, 12, buffer.data(),
                                    static_cast<DWORD>(buffer.size()), &returned, nullptr);
    CloseHandle(disk);
    return ok ? signedDecimal(Digest::crc32(buffer)) : "0";
}

// The serial number of the volume that %SystemDrive%\ is on.
std::string windowsVolumePart()
{
    wchar_t drive[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(L"SystemDrive", drive, MAX_PATH);
    if (length == 0 || length >= MAX_PATH - 1)
        return "0";
    const std::wstring root = std::wstring(drive, length) + L"\\";
    DWORD serial = 0;
    if (!GetVolumeInformationW(root.c_str(), nullptr, 0, &serial, nullptr, nullptr, nullptr, 0))
        return "0";
    return signedDecimal(serial);
}

// The address of the first adapter the system lists.
std::string windowsAdapterPart()
{
    ULONG size = 0;
    if (GetAdaptersInfo(nullptr, &size) != ERROR_BUFFER_OVERFLOW || size == 0)
        return {};
    std::vector<unsigned char> storage(size);
    auto *adapters = reinterpret_cast<IP_ADAPTER_INFO *>(storage.data());
    if (GetAdaptersInfo(adapters, &size) != NO_ERROR)
        return {};
    const BYTE *b = adapters->Address;
    char text[18];
    std::snprintf(text, sizeof text, "%02X-%02X-%02X-%02X-%02X-%02X", b[0], b[1], b[2], b[3], b[4],
                  b[5]);
    return text;
}

} // namespace

DeviceKeySources collectDeviceKeySources()
{
    return {cpuPart(), windowsDiskPart(), windowsVolumePart(), windowsAdapterPart()};
}

} // namespace cloud
