/*
 * Builds the two texts printed for --version and --help. The version text joins the build's
 * release, the version label from the patchable slot and the service host from the host slot. The
 * help text puts the program name into the usage line and into the XDG file locations.
 */
#include "app/ProgramInfo.h"

#include "app/PatchableSlots.h"

#ifndef CLOUD_RELEASE
// A build that does not define CLOUD_RELEASE reports its release as "unknown".
#define CLOUD_RELEASE "unknown"
#endif

namespace cloud {

std::string versionText()
{
    // The slots are read at each call, so a patched executable shows its patched label and host,
    // and an unpatched or unusable slot shows the built-in default instead.
    return std::string(kProgramName) + " " + CLOUD_RELEASE + "\nversion label: " + slotVersion() +
           "\nservice: http://" + slotHost() + "\n";
}

std::string helpText()
{
    const std::string name(kProgramName);
    // Adjacent string literals join into one, so the only joins at run time are the program name
    // in the usage line and in the paths at the end.
    return "Usage: " + name +
           " [OPTION]...\n"
           "A desktop client for a cloud-server rental service: sign in, see, connect to\n"
           "and manage the servers you rent, buy and renew them, and look after your balance.\n"
           "\n"
           "  -h, --help                 print this help and exit\n"
           "  -v, --version              print the version and exit\n"
           "  --demo-sign-in ACCOUNT     sign in with this account at start; the password\n"
           "                             is read from CLOUD_DEMO_PASSWORD, else from the\n"
           "                             first line of standard input\n"
           "  --demo-screenshot FILE     save a picture of the window to FILE and exit\n"
           "  --report-ready             print the milliseconds until the sign-in window\n"
           "                             takes input, then exit\n"
           "  --report-stalls            with --demo-sign-in: print every time the window\n"
           "                             went unserved for over a frame (16 ms), with the\n"
           "                             time the program itself worked in it, and the steps\n"
           "                             of the sign-in it came between; then the longest,\n"
           "                             once the main window's first loads are in, and exit\n"
           "  --sequential-startup       make the start-up requests one after the other\n"
           "\n"
           "Files: the remembered account is kept in the Documents folder. The remote\n"
           "desktop options (config.ini), the connection files (History) and the updater\n"
           "are kept next to the program when its directory is writable, else in\n"
           "$XDG_CONFIG_HOME/" +
           name + " (~/.config/" + name + ") and $XDG_DATA_HOME/" + name + "\n(~/.local/share/" +
           name + ").\n";
}

} // namespace cloud
