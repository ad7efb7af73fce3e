#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace vx3d {

// A growable array of fixed-width records of 32-bit values (floats, or integer indices such as
// a mesh template's corner records). It starts with room for ten records; a full array grows
// to capacity * 20 / 100 + capacity + 1 (10, 13, 16, 20 ...) before an append.
template <int Width, class Value = float>
class RecordArray {
public:
    static_assert(Width > 0 && sizeof(Value) == 4, "records of 32-bit values");

    struct Entry {
        Value values[Width] = {};
    };

    static constexpr int kInitialCapacity = 10;

    RecordArray() : block(kInitialCapacity) {}

    // Capacity becomes exactly capacity (none for 0 or less); entries up to the old count are
    // kept and the count is cut to the capacity.
    void setCapacity(int capacity) {
        if (capacity < 0) {
            capacity = 0;
        }
        block.resize(static_cast<std::size_t>(capacity));
        if (count > capacity) {
            count = capacity;
        }
    }

    void append(const Entry& entry) {
        if (count == getCapacity()) {
            setCapacity(getCapacity() * 20 / 100 + getCapacity() + 1);
        }
        block[static_cast<std::size_t>(count++)] = entry;
    }
    void clear() { count = 0; }

    int getCount() const { return count; }
    int getCapacity() const { return static_cast<int>(block.size()); }
    Entry& operator[](int index) { return block[static_cast<std::size_t>(index)]; }
    const Entry& operator[](int index) const { return block[static_cast<std::size_t>(index)]; }
    // Exchanges two records in place (the mesh template reorders its records this way).
    void swap(int a, int b) {
        if (a != b) {
            std::swap(block[static_cast<std::size_t>(a)], block[static_cast<std::size_t>(b)]);
        }
    }

private:
    int count = 0;
    std::vector<Entry> block;  // size() is the capacity
};

} // namespace vx3d
