#include "remote/SecurityDialogNotice.h"

#include "app/IniFile.h"
#include "data/TextUtil.h"

#include <array>

namespace cloud {

namespace {

// Kept beside the remembered account: the file is the user's own, wherever the program
// is and whoever else uses it, and it stays when the program is uninstalled.
constexpr std::string_view kSection = "提示";
constexpr std::string_view kKey = "不再显示远程连接提示";

using S = RemoteDesktopSettings;

struct Resource
{
    std::string S::*value;
    const char *box; // the box's label in Windows' dialog
};

// In the order of the dialog. The drives are asked for by the drive list itself
// (drivestoredirect); every other resource by its option "1".
constexpr std::array<Resource, 6> kResources = {{
    {&S::localDrives, "驱动器"},
    {&S::clipboard, "剪贴板"},
    {&S::printers, "打印机"},
    {&S::smartCards, "智能卡"},
    {&S::serialPorts, "端口"},
    {&S::pnpDevices, "其他支持的即插即用(PnP)设备"},
}};

bool asksFor(const RemoteDesktopSettings &values, const Resource &resource)
{
    const std::string &value = values.*resource.value;
    return resource.value == &S::localDrives ? !value.empty() : value == "1";
}

std::string quotedList(const std::vector<std::string> &boxes)
{
    std::string list;
    for (const std::string &box : boxes)
        list += (list.empty() ? "“" : "、“") + box + "”";
    return list;
}

} // namespace

std::vector<std::string> SecurityDialogNotice::boxesToTick(const RemoteDesktopSettings &values)
{
    std::vector<std::string> boxes;
    for (const Resource &resource : kResources) {
        if (asksFor(values, resource))
            boxes.emplace_back(resource.box);
    }
    return boxes;
}

std::string SecurityDialogNotice::text(const RemoteDesktopSettings &values)
{
    const std::string dialog =
        "连接远程主机时，Windows 会先显示安全对话框“警告: 未知的远程连接”"
        "（英文系统为“Caution: Unknown remote connection”），因为本软件的远程连接文件没有"
        "发布者签名。对话框中的本地资源默认都不勾选。\n\n";
    const std::vector<std::string> boxes = boxesToTick(values);
    if (boxes.empty())
        return dialog + "您在“功能设置”中没有选择本地资源，无需勾选，直接点击“连接”即可。";
    return dialog + "按您在“功能设置”中的选择，请在对话框中勾选 " + quotedList(boxes) +
           "，再点击“连接”；不勾选的资源在远程桌面中不可用。";
}

bool SecurityDialogNotice::optedOut(const std::string &userFile)
{
    return !userFile.empty() && flagIsSet(readIni(userFile, kSection, kKey));
}

bool SecurityDialogNotice::optOut(const std::string &userFile)
{
    return !userFile.empty() && writeIni(userFile, kSection, kKey, "1", IniAccess::OwnerOnly);
}

} // namespace cloud
