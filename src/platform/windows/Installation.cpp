#include "platform/Installation.h"

#include "platform/windows/WideText.h"

#include <windows.h>

namespace cloud {

// A zip unpacked below Program Files gives the per-user layout as well, so the layout
// tells nothing here; the setup program's uninstaller does.
Installation installationOf(const std::string &programDir, bool)
{
    const std::wstring uninstaller = WideText::fromUtf8(programDir + "\\" + kSetupUninstaller);
    const DWORD attributes = GetFileAttributesW(uninstaller.c_str());
    const bool present =
        attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    return present ? Installation::WindowsSetup : Installation::Unpacked;
}

} // namespace cloud
