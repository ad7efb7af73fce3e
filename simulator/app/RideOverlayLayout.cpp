/*
 * Pure arithmetic for the overlay's sizes and paging, plus two small per-frame state machines that
 * touch no window; their owner applies the results.
 */
#include "simulator/app/RideOverlayLayout.h"

#include <algorithm>

int overlayFontHeight(int screenHeight) { return screenHeight * 14 / 480; }

int statisticsStripHeight(int screenHeight) { return static_cast<int>(static_cast<float>(screenHeight) * 0.034f); }

int helpPageCount(int bindingCount) {
    // Rounds up: 13 bindings fill one page, 14 need two.
    return bindingCount <= 0 ? 0 : (bindingCount + kHelpRowsPerPage - 1) / kHelpRowsPerPage;
}

int helpPageRows(int bindingCount, int page) {
    // With 14 bindings page 0 has 13 rows, page 1 has one, and later pages have 0.
    return std::clamp(bindingCount - page * kHelpRowsPerPage, 0, kHelpRowsPerPage);
}

std::string helpPageTitle(const std::string& caption, int page, int pageCount) {
    return caption + " " + std::to_string(page) + "/" + std::to_string(pageCount);
}

void HelpFade::advance(int helpPage, float dt) {
    if (helpPage > 0) {
        windowOpen = true;
        value = std::min(value + 5.0f * dt, 1.0f);
    } else if (value > 0.0f) {
        value -= 5.0f * dt;
        // Landing exactly on 0 closes too: an open window at zero opacity would stay forever.
        if (value <= 0.0f) {
            value = 0.0f;
            windowOpen = false;
        }
    }
}

void HelpHint::advance(float& helpTime, float dt, bool exitOnKey) {
    if (!visible) {
        return;
    }
    if (helpTime > kShownSeconds || exitOnKey) {
        visible = false;
    } else {
        // Adds to the caller's total, so the time carries over between hints.
        helpTime += dt;
    }
}
