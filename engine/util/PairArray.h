#pragma once
#include <cstdint>
#include <cstddef>
#include <vector>

namespace vx3d {

// A growable array of two-value records. The capacity grows to exactly what resize asks for
// and never shrinks, so a caller that resizes down and up again reuses the block.
class PairArray {
public:
    struct Pair {
        int32_t first = 0;
        int32_t second = 0;
    };

    // Count becomes count; the capacity grows to count when smaller, keeping the records.
    void resize(int count);

    int getCount() const { return count; }
    int getCapacity() const { return static_cast<int>(block.size()); }
    Pair& operator[](int index) { return block[static_cast<std::size_t>(index)]; }
    const Pair& operator[](int index) const { return block[static_cast<std::size_t>(index)]; }

private:
    int count = 0;
    std::vector<Pair> block;  // size() is the capacity
};

} // namespace vx3d
