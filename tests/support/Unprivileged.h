#pragma once
// While one lives, permission bits count for this thread even when the tests run as root.
#include <sys/fsuid.h>
#include <unistd.h>

namespace TestSupport {

// Root ignores permission bits; a different filesystem user id for this thread makes them count.
class Unprivileged {
public:
    Unprivileged()
    {
        if (::geteuid() != 0) return;
        ::setfsuid(65534);
        switched_ = ::setfsuid(static_cast<uid_t>(-1)) == 65534;
    }
    ~Unprivileged()
    {
        if (::geteuid() == 0) ::setfsuid(0);
    }
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;
    // False when running as root and the switch failed: a permission test then cannot show anything.
    bool Effective() const { return ::geteuid() != 0 || switched_; }

private:
    bool switched_ = false;
};

} // namespace TestSupport
