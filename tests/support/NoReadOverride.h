// While the object lives, the calling thread (and the threads it starts)
// reads and searches only what the permission bits let it, as a user who is
// not the system's administrator does: the administrator's power to pass
// them by is laid down, and taken up again when the object goes. Elsewhere
// it changes nothing, as the bits hold already.
#pragma once

#include <cstdint>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class NoReadOverride
{
public:
    NoReadOverride()
    {
        if (::syscall(SYS_capget, &m_header, m_before) != 0)
            return;
        __user_cap_data_struct without[2] = {m_before[0], m_before[1]};
        without[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_laidDown = ::syscall(SYS_capset, &m_header, without) == 0;
    }
    ~NoReadOverride()
    {
        if (m_laidDown)
            ::syscall(SYS_capset, &m_header, m_before);
    }
    NoReadOverride(const NoReadOverride&) = delete;
    NoReadOverride& operator=(const NoReadOverride&) = delete;

private:
    __user_cap_header_struct m_header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_before[2] = {};
    bool m_laidDown = false;
};
