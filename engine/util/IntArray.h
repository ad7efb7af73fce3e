#pragma once
#include <cstdint>
#include <cstddef>
#include <vector>

namespace vx3d {

// A growable array of 32-bit values. When an append does not fit, the capacity becomes
// (count + n) * 1.1 + 10, so a run of small appends reallocates rarely.
class IntArray {
public:
    void append(const int32_t* values, int n);
    void clear() { count = 0; }

    int getCount() const { return count; }
    int getCapacity() const { return static_cast<int>(block.size()); }
    int32_t operator[](int index) const { return block[static_cast<std::size_t>(index)]; }
    int32_t& operator[](int index) { return block[static_cast<std::size_t>(index)]; }
    const int32_t* data() const { return block.data(); }

private:
    int count = 0;
    std::vector<int32_t> block;  // size() is the capacity
};

} // namespace vx3d
