// A full disk, for tests: while a FileSizeLimit lives, no file of this
// process may grow beyond a number of bytes.
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace kadrel::test {

// While it lives, no file of this process may grow beyond `bytes`, and a write
// past the limit fails (EFBIG) instead of killing the process. The limit holds
// for root too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &oldLimit_);
        rlimit limit = oldLimit_;
        limit.rlim_cur = bytes;
        applied_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &oldLimit_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    bool Applied() const { return applied_; }

private:
    rlimit oldLimit_{};
    void (*oldHandler_)(int) = SIG_DFL;
    bool applied_ = false;
};

} // namespace kadrel::test
