#pragma once
#include <cstddef>
#include <vector>

namespace vx3d {

// A growable array of pointers that never owns what they point to. A new array reserves 10
// entries; a full one grows to capacity + capacity * 20 / 100 + 1 (integer arithmetic), so
// the capacity a caller sees is predictable.
template <class T>
class PointerArray {
public:
    static constexpr int kInitialCapacity = 10;

    PointerArray() { reserve(kInitialCapacity); }

    // Sets the capacity to exactly capacity (none for 0 or less), cutting the count to it.
    void reserve(int capacity) {
        if (capacity < 0) {
            capacity = 0;
        }
        if (capacity == getCapacity()) {
            return;
        }
        if (count > capacity) {
            count = capacity;
        }
        std::vector<T*> resized(static_cast<std::size_t>(capacity), nullptr);
        for (int i = 0; i < count; ++i) {
            resized[static_cast<std::size_t>(i)] = block[static_cast<std::size_t>(i)];
        }
        block.swap(resized);
    }

    void append(T* pointer) {
        if (count == getCapacity()) {
            const int capacity = getCapacity();
            reserve(capacity + capacity * 20 / 100 + 1);
        }
        block[static_cast<std::size_t>(count++)] = pointer;
    }

    void clear() { count = 0; }

    int getCount() const { return count; }
    int getCapacity() const { return static_cast<int>(block.size()); }
    T* get(int index) const { return block[static_cast<std::size_t>(index)]; }
    T*& operator[](int index) { return block[static_cast<std::size_t>(index)]; }

private:
    int count = 0;
    std::vector<T*> block;  // size() is the capacity
};

} // namespace vx3d
