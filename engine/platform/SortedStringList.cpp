/*
 * Keeps a vector sorted by placing each new text where a linear scan finds its position. The order
 * holds only while all inserts use the same ignoreCase.
 */
#include "engine/platform/SortedStringList.h"

#include <algorithm>

#include "engine/platform/PathHelpers.h"

namespace CPPLib {

void SortedStringList::insert(const std::string& text, bool ignoreCase) {
    const auto greater = std::find_if(texts.begin(), texts.end(), [&](const std::string& existing) {
        return ignoreCase ? vx3d::system::compareNoCase(existing, text) > 0 : existing.compare(text) > 0;
    });
    texts.insert(greater, text);
}

const std::string& SortedStringList::get(int index) const {
    // Static, so the reference returned for a bad index outlives the call.
    static const std::string empty;
    if (index < 0 || index >= getCount()) {
        return empty;
    }
    return texts[static_cast<size_t>(index)];
}

} // namespace CPPLib
