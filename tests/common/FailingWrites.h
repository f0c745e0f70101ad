#pragma once
// Writes past a few bytes into any file fail while one of these lives (the
// process's file size limit, which holds for root too, for whom a read-only
// folder is no obstacle): the system answers "File too large", as a full
// disk answers "No space left on device".
#include <sys/resource.h>

#include <csignal>

class FailingWrites {
public:
    explicit FailingWrites(rlim_t limit = 4096) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit low = m_old;
        low.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &low);
    }
    ~FailingWrites() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};
