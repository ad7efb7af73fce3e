#pragma once

// One direction of the editing view's scrolling, in pixels: the size of the whole picture, the
// step of a page and of a line, and the position of the visible part's left or top edge.
struct ScrollAxis {
    int total = 0;
    int page = 0;
    int line = 0;
    int position = 0;

    // The sizes as the view keeps them: a negative page or line counts by its size, a page of 0
    // is a tenth of the total and a line of 0 a tenth of the page. The position is kept.
    void setSizes(int totalSize, int pageSize, int lineSize);

    // The largest position that still fills a client of the given size (0 when all of it fits).
    int limit(int visible) const;
    // Whether there is anything to scroll: a bar that is hidden moves nothing.
    bool scrollable(int visible) const { return limit(visible) > 0; }
    // The wanted position inside 0..limit; with nothing to scroll, the position stays.
    int clamp(int wanted, int visible) const;
    // After a change of sizes or of the client: the position inside the new limits, 0 when
    // everything fits.
    void fit(int visible) { position = scrollable(visible) ? clamp(position, visible) : 0; }
};
