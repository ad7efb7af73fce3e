#pragma once
#include <vector>

#include "engine/app/DisplayMode.h"

namespace vx3d {

// The display's modes the shell offers: only 16- and 32-bit modes, each width, height and
// depth once (the display may list one at several refresh rates), sorted by depth, then width,
// then height.
class DisplayModeList {
public:
    // Appends the mode unless its depth is not 16 or 32 or it is listed already; true when
    // the depth was suitable (listed now or before).
    bool add(const DisplayMode& mode);
    void sort();
    void clear() { modes_.clear(); }

    int getCount() const { return static_cast<int>(modes_.size()); }
    // All fields 0 for an index outside the list.
    DisplayMode get(int index) const;
    bool findExact(int width, int height, int bitsPerPixel, DisplayMode& out) const;
    // The listed mode nearest the wish among those at least minWidth x minHeight: nearest in
    // depth first, then in |width difference| + |height difference|; an exact match always
    // wins and on a tie the earlier mode stays. False and a zero mode when none is big enough.
    bool findNearest(DisplayMode& wish, int minWidth, int minHeight) const;

    static bool isSuitableDepth(int bitsPerPixel) { return bitsPerPixel == 16 || bitsPerPixel == 32; }

private:
    std::vector<DisplayMode> modes_;
};

} // namespace vx3d
