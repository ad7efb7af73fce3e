#pragma once
#include <ctime>

// Timing checks for code that must stay linear on hostile input. They measure processor time,
// so a busy machine does not count against the code, and give the sanitizer build a wider
// budget: it runs several times slower, while a walk that is quadratic in these inputs takes
// minutes in either build.
namespace test_timing {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr double kLinearBudgetSeconds = 5.0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr double kLinearBudgetSeconds = 5.0;
#else
constexpr double kLinearBudgetSeconds = 1.0;
#endif
#else
constexpr double kLinearBudgetSeconds = 1.0;
#endif

inline double processorSecondsSince(std::clock_t start) {
    return double(std::clock() - start) / CLOCKS_PER_SEC;
}

} // namespace test_timing
