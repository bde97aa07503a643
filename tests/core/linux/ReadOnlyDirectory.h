#pragma once

#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cloud::test {

// Makes a directory read-only for the running process while it lives. Root ignores
// permission bits, so for root the directory is bind-mounted onto itself and the
// mount made read-only; anybody else gets mode 0555. `ok()` is false when neither
// works (a machine that refuses mounts): the test then skips, saying why.
class ReadOnlyDirectory
{
public:
    explicit ReadOnlyDirectory(std::string dir) : m_dir(std::move(dir))
    {
        if (geteuid() != 0) {
            m_chmodded = chmod(m_dir.c_str(), 0555) == 0;
            return;
        }
        if (mount(m_dir.c_str(), m_dir.c_str(), nullptr, MS_BIND, nullptr) != 0)
            return;
        m_mounted = true;
        m_readOnly =
            mount(nullptr, m_dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }
    ~ReadOnlyDirectory()
    {
        if (m_mounted)
            umount2(m_dir.c_str(), MNT_DETACH);
        if (m_chmodded)
            chmod(m_dir.c_str(), 0755);
    }
    ReadOnlyDirectory(const ReadOnlyDirectory &) = delete;
    ReadOnlyDirectory &operator=(const ReadOnlyDirectory &) = delete;

    bool ok() const { return m_chmodded || (m_mounted && m_readOnly); }
    static constexpr const char *kSkipReason =
        "a read-only directory for root needs a read-only bind mount, which this machine "
        "refuses (no mount privilege)";

private:
    std::string m_dir;
    bool m_mounted = false;
    bool m_readOnly = false;
    bool m_chmodded = false;
};

} // namespace cloud::test
