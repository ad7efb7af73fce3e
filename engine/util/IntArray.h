#pragma once
#include <cstdint>
#include <cstddef>
#include <vector>

namespace vx3d {

// A growable array of integers (32-bit index lists, and 16-bit ones as ShortArray). When an
// append does not fit, the capacity becomes (count + n) * 1.1 + 10, so a run of small appends
// reallocates rarely.
template <class Value>
class GrowableIndexArray {
public:
    void append(const Value* values, int n) {
        if (n <= 0 || !values) {
            return;
        }
        const int needed = count + n;
        if (getCapacity() < needed) {
            block.resize(static_cast<std::size_t>(needed * 1.1 + 10));
        }
        for (int i = 0; i < n; ++i) {
            block[static_cast<std::size_t>(count + i)] = values[i];
        }
        count = needed;
    }
    void append(Value value) { append(&value, 1); }
    void clear() { count = 0; }

    int getCount() const { return count; }
    int getCapacity() const { return static_cast<int>(block.size()); }
    Value operator[](int index) const { return block[static_cast<std::size_t>(index)]; }
    Value& operator[](int index) { return block[static_cast<std::size_t>(index)]; }
    const Value* data() const { return block.data(); }

private:
    int count = 0;
    std::vector<Value> block;  // size() is the capacity
};

using IntArray = GrowableIndexArray<int32_t>;
using ShortArray = GrowableIndexArray<uint16_t>;

} // namespace vx3d
