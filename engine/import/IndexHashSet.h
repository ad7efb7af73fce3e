#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vx3d {

// An open-addressing hash set of int32 indices into a list its owner keeps; the owner's
// equality test sees the values through the indices. Entries cost no allocation of their own,
// so looking up every corner of a large mesh stays linear in the corner count.
class IndexHashSet {
public:
    // The index of an entry whose value equals the one sought (hash is the sought value's hash,
    // matches(i) compares entry i with it), else -1.
    template <typename Matches>
    int32_t find(size_t hash, Matches&& matches) const {
        if (slots.empty()) return -1;
        const uint32_t h = static_cast<uint32_t>(hash);
        for (size_t i = h & mask();; i = (i + 1) & mask()) {
            const Slot& slot = slots[i];
            if (slot.index < 0) return -1;
            if (slot.hash == h && matches(slot.index)) return slot.index;
        }
    }
    // Adds index, which the caller has checked is not present.
    void insert(size_t hash, int32_t index) {
        if ((count + 1) * 2 > slots.size()) grow();
        place({static_cast<uint32_t>(hash), index});
        ++count;
    }
    void reserve(size_t entries) {
        while (entries * 2 > slots.size()) grow();
    }

private:
    struct Slot {
        uint32_t hash = 0;
        int32_t index = -1;  // -1: empty
    };
    size_t mask() const { return slots.size() - 1; }
    void place(const Slot& entry) {
        size_t i = entry.hash & mask();
        while (slots[i].index >= 0) i = (i + 1) & mask();
        slots[i] = entry;
    }
    void grow() {
        std::vector<Slot> old;
        old.swap(slots);
        slots.assign(old.empty() ? 16 : old.size() * 2, Slot{});
        for (const Slot& entry : old)
            if (entry.index >= 0) place(entry);
    }

    std::vector<Slot> slots;  // a power of two in size, at most half full
    size_t count = 0;
};

} // namespace vx3d
