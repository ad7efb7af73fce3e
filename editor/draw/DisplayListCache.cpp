/*
 * Stamps each list with the frame that last asked for it and sweeps out old ones once every
 * kKeptFrames frames.
 */
#include "editor/draw/DisplayListCache.h"

GLuint& DisplayListCache::find(uint64_t fingerprint) {
    // A new fingerprint inserts an entry with list 0, which draw() takes as not compiled yet.
    Entry& entry = lists[fingerprint];
    entry.lastFrame = frame;
    return entry.list;
}

void DisplayListCache::endFrame() {
    ++frame;
    if (frame % kKeptFrames != 0) return;
    for (auto it = lists.begin(); it != lists.end();) {
        // Last used at frame 100: kept at the sweep of 120 (age 20), deleted at 240 (age 140).
        if (frame - it->second.lastFrame > kKeptFrames) {
            glDeleteLists(it->second.list, 1);
            it = lists.erase(it);
        } else {
            ++it;
        }
    }
}

void DisplayListCache::release() {
    for (const auto& [fingerprint, entry] : lists) {
        glDeleteLists(entry.list, 1);
    }
    lists.clear();
}

