#pragma once

#include "platform/Installation.h"

#include <string>
#include <string_view>

namespace cloud {

// The updater's settings file in the program directory: where the updater program
// asks for version information. The client writes it at every start and never
// reads it back itself.
class UpdateSettings
{
public:
    static constexpr std::string_view kFileName = "更新配置.ini";
    static constexpr std::string_view kSection = "更新";
    // Written only by an installed client, which cannot replace its own files: the
    // updater then tells how to get the new version in the same way (the new package,
    // or the new setup program) rather than offer a replacement.
    static constexpr std::string_view kInstallKind = "安装方式";
    static constexpr std::string_view kPackageInstall = "软件包";
    static constexpr std::string_view kSetupInstall = "安装程序";

    // The value of 安装方式 for an installation; empty for an unpacked copy.
    static std::string_view installKindText(Installation installation);
    // The installation a value of 安装方式 names; Unpacked for any other text.
    static Installation installationNamed(std::string_view text);

    explicit UpdateSettings(std::string path) : m_path(std::move(path)) {}

    bool saveApiAddress(std::string_view clientInfoUrl) const;
    std::string apiAddress() const;

    const std::string &path() const { return m_path; }

private:
    std::string m_path;
};

} // namespace cloud
