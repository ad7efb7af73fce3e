/*
 * Lets four threads raise one counter inside a critical section that each enters twice per step,
 * to show that it keeps the others out and admits its holder again.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/platform/CriticalSection.h"

using namespace vx3d::system;

namespace {

TEST(MutexCriticalSection, GuardsACounterAndMayBeEnteredAgain) {
    CriticalSection* section = createCriticalSection();
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i) {
                section->enter();
                section->enter();  // nested, as one guarded call may call another
                ++counter;
                section->leave();
                section->leave();
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // Four threads of 10000 steps each; an increment lost to a race would leave less.
    EXPECT_EQ(counter, 40000);
    destroyCriticalSection(section);
    destroyCriticalSection(nullptr);
}

} // namespace
