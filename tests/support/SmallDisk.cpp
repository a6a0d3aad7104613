/*
 * Mounts a tmpfs of the given size on the folder, keeps the system's reason when that fails, and
 * detaches it when the object goes; free space comes from statvfs.
 */
#include "support/SmallDisk.h"

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/statvfs.h>

SmallDisk::SmallDisk(const std::filesystem::path& on, size_t bytes) : m_on(on)
{
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("tmpfs", on.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
    {
        m_error = std::strerror(errno);
        return;
    }
    m_mounted = true;
}

SmallDisk::~SmallDisk()
{
    if (m_mounted)
        ::umount2(m_on.c_str(), MNT_DETACH);
}

size_t SmallDisk::GetFreeBytes() const
{
    struct statvfs status;
    if (!m_mounted || ::statvfs(m_on.c_str(), &status) != 0)
        return 0;
    // Free blocks times block size: 3 blocks of 4096 bytes give 12288.
    return static_cast<size_t>(status.f_bavail) * status.f_frsize;
}
