/*
 * Lowers only the soft file size limit, so that the destructor may raise it again without special
 * privileges.
 */
#include "FileSizeLimit.h"

#include <csignal>

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    if (getrlimit(RLIMIT_FSIZE, &saved_) != 0)
        return;
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    set_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (set_)
        setrlimit(RLIMIT_FSIZE, &saved_);
}
