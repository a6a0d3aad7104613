/*
 * Bind-mounts a folder onto another path for the object's life, remounting it read-only on
 * request, and keeps the system's error text when either step fails.
 */
#include "support/BindMount.h"

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

BindMount::BindMount(const std::filesystem::path& folder, const std::filesystem::path& on, bool readOnly) : m_on(on)
{
    if (::mount(folder.c_str(), on.c_str(), nullptr, MS_BIND, nullptr) != 0)
    {
        m_error = std::strerror(errno);
        return;
    }
    m_mounted = true;
    // A bind mount takes read-only only when mounted again.
    if (readOnly && ::mount(nullptr, on.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
    {
        m_error = std::strerror(errno);
        ::umount2(on.c_str(), MNT_DETACH);
        m_mounted = false;
    }
}

BindMount::~BindMount()
{
    if (m_mounted)
        ::umount2(m_on.c_str(), MNT_DETACH);
}
