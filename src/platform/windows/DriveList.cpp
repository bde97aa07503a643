#include "platform/DriveList.h"

#include "platform/Gbk.h"
#include "platform/windows/WideText.h"

#include <windows.h>

namespace cloud {

namespace {

// The label and file-system name of a root path such as "C:\"; empty texts when
// the volume cannot be read.
DriveEntry volumeOf(const std::string &name)
{
    const std::wstring root = WideText::fromUtf8(name) + L"\\";
    wchar_t label[MAX_PATH + 1] = {};
    wchar_t fileSystem[MAX_PATH + 1] = {};
    if (!GetVolumeInformationW(root.c_str(), label, MAX_PATH + 1, nullptr, nullptr, nullptr,
                               fileSystem, MAX_PATH + 1))
        return {name, {}, {}};
    return {name, WideText::toUtf8(label), WideText::toUtf8(fileSystem)};
}

} // namespace

// The letters A to Z whose root is a fixed disk, in alphabetical order: removable,
// network and optical drives drop out. A label GBK cannot hold could not be written
// to the settings file, so it is shown as the code page would show it.
std::vector<DriveEntry> DriveList::localFixedDrives()
{
    std::vector<DriveEntry> drives;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string name = std::string(1, letter) + ":";
        const std::wstring root = WideText::fromUtf8(name) + L"\\";
        if (GetDriveTypeW(root.c_str()) != DRIVE_FIXED)
            continue;
        DriveEntry entry = volumeOf(name);
        entry.label = gbkToUtf8(utf8ToGbk(entry.label));
        drives.push_back(std::move(entry));
    }
    return drives;
}

} // namespace cloud
