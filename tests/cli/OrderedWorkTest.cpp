// Work made on several threads and taken in order, with a bounded number of
// results waiting, and a failure on any side passed to the caller.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <stdexcept>

#include "cli/OrderedWork.h"

TEST(OrderedWork, ResultsTakenInOrderWithBoundedLead) {
  for (unsigned Threads : {1U, 2U, 4U}) {
    SCOPED_TRACE(Threads);
    constexpr std::size_t Window = 3;
    std::atomic<std::size_t> Highest{0};  // the largest index started
    std::vector<std::size_t> Taken;
    RunInOrder<std::size_t>(
        200, Threads, Window,
        [&](std::size_t I) {
          // Uneven work, so that later indices often finish first.
          std::size_t Seen = Highest.load();
          while (Seen < I && !Highest.compare_exchange_weak(Seen, I)) {
          }
          if (I % 7 == 0) std::this_thread::sleep_for(std::chrono::microseconds(300));
          return I * I;
        },
        [&](std::size_t I, std::size_t& Result) {
          EXPECT_EQ(Result, I * I);
          Taken.push_back(I);
          // Never more than the window started ahead of what is taken.
          if (Threads > 1) {
            EXPECT_LT(Highest.load(), I + 1 + Window);
          }
        });
    ASSERT_EQ(Taken.size(), 200U);
    for (std::size_t I = 0; I < Taken.size(); ++I) ASSERT_EQ(Taken[I], I);
  }
}

TEST(OrderedWork, FailureOnEitherSideStopsAndPasses) {
  for (bool InMake : {true, false}) {
    SCOPED_TRACE(InMake ? "make fails" : "take fails");
    std::size_t Taken = 0;
    EXPECT_THROW(RunInOrder<int>(
                     1000, 2, 4,
                     [&](std::size_t I) {
                       if (InMake && I == 50) throw std::runtime_error("make");
                       return static_cast<int>(I);
                     },
                     [&](std::size_t I, int&) {
                       if (!InMake && I == 50) throw std::runtime_error("take");
                       ++Taken;
                     }),
                 std::runtime_error);
    // Nothing after the failing index is taken; results before it may be dropped.
    if (InMake) {
      EXPECT_LE(Taken, 50U);
    } else {
      EXPECT_EQ(Taken, 50U);
    }
  }
}
