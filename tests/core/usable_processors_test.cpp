// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/usable_processors.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

namespace mibrox {
namespace {

// Holds the processor count between one and the machine's own number, then, on Linux, narrows the
// calling thread's affinity mask for a scope and expects the count to follow it down and back.
TEST(UsableProcessors, AtLeastOneAndNoMoreThanTheMachineHas) {
    const unsigned usable = UsableProcessors();
    EXPECT_GE(usable, 1u);
    // The standard library gives 0 when it cannot tell, so the upper bound is checked only for a
    // known number.
    if (const unsigned machine = std::thread::hardware_concurrency(); machine > 0) {
        EXPECT_LE(usable, machine);
    }
}

#ifdef __linux__
// Confines the calling thread to the first `count` processors of its mask while it lives.
class ConfinedThread {
public:
    explicit ConfinedThread(int count) {
        CPU_ZERO(&saved_);
        if (::sched_getaffinity(0, sizeof saved_, &saved_) != 0) return;
        cpu_set_t confined;
        CPU_ZERO(&confined);
        // Takes the lowest allowed processors: from a mask of 2, 3 and 5, a count of 2 takes 2 and
        // 3.
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu) {
            if (!CPU_ISSET(cpu, &saved_)) continue;
            CPU_SET(cpu, &confined);
            ++taken;
        }
        // With too few processors the count differs, so the mask is left unchanged and the
        // destructor restores nothing.
        confined_ = CPU_COUNT(&confined) == count && ::sched_setaffinity(0, sizeof confined, &confined) == 0;
    }
    ~ConfinedThread() {
        if (confined_) ::sched_setaffinity(0, sizeof saved_, &saved_);
    }
    bool confined() const { return confined_; }

private:
    cpu_set_t saved_;
    bool confined_ = false;
};

TEST(UsableProcessors, FollowTheAffinityMask) {
    const unsigned before = UsableProcessors();
    for (const int count : {1, 2}) {
        SCOPED_TRACE(count);
        const ConfinedThread confined(count);
        if (!confined.confined()) GTEST_SKIP() << "fewer than " << count << " processors to confine the test to";
        EXPECT_EQ(UsableProcessors(), static_cast<unsigned>(count));
        // A thread started now inherits the mask.
        unsigned seen = 0;
        std::thread([&seen] { seen = UsableProcessors(); }).join();
        EXPECT_EQ(seen, static_cast<unsigned>(count));
    }
    // Each round's object has restored the saved mask by now.
    EXPECT_EQ(UsableProcessors(), before);
}
#endif

}  // namespace
}  // namespace mibrox
