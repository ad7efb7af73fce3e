/*
 * Works out scroll steps and limits in pixels for one axis; these methods never move the position,
 * so the caller has to store what clamp returns.
 */
#include "editor/views/ScrollAxis.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// std::abs(INT_MIN) overflows, so that one value becomes INT_MAX.
int magnitude(int value) { return value == INT_MIN ? INT_MAX : std::abs(value); }

} // namespace

void ScrollAxis::setSizes(int totalSize, int pageSize, int lineSize) {
    total = std::max(totalSize, 0);
    page = pageSize == 0 ? total / 10 : magnitude(pageSize);
    line = lineSize == 0 ? page / 10 : magnitude(lineSize);
}

int ScrollAxis::limit(int visible) const { return std::max(total - std::max(visible, 0), 0); }

int ScrollAxis::clamp(int wanted, int visible) const {
    if (!scrollable(visible)) {
        return position;
    }
    return std::clamp(wanted, 0, limit(visible));
}
