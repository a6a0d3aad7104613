/*
 * Lowers the soft file-size limit for the object's life and ignores SIGXFSZ meanwhile, so a write
 * past the limit fails with an error instead of ending the process; the destructor restores both
 * settings.
 */
#include "support/FileSizeLimit.h"

FileSizeLimit::FileSizeLimit(size_t bytes)
{
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    if (::sigaction(SIGXFSZ, &ignore, &m_previousAction) != 0)
        return;
    if (::getrlimit(RLIMIT_FSIZE, &m_previous) != 0)
        return;
    struct rlimit limit = m_previous;
    limit.rlim_cur = bytes;
    m_ok = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (m_ok)
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
    ::sigaction(SIGXFSZ, &m_previousAction, nullptr);
}
