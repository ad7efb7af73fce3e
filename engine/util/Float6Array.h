#pragma once
#include <cstddef>
#include <vector>

namespace vx3d {

// A growable array of six-float entries (24 bytes each).
class Float6Array {
public:
    struct Entry {
        float values[6] = {};
    };

    // Capacity becomes exactly capacity (none for 0 or less); entries up to the old count are
    // kept and the count is cut to the capacity.
    void setCapacity(int capacity);

    // Appends an entry; a full array grows by a fifth plus one entry first.
    void append(const Entry& entry);
    void clear() { count = 0; }

    int getCount() const { return count; }
    int getCapacity() const { return static_cast<int>(block.size()); }
    Entry& operator[](int index) { return block[static_cast<std::size_t>(index)]; }
    const Entry& operator[](int index) const { return block[static_cast<std::size_t>(index)]; }

private:
    int count = 0;
    std::vector<Entry> block;  // size() is the capacity
};

static_assert(sizeof(Float6Array::Entry) == 24);

} // namespace vx3d
