#pragma once
#include <cstdint>
#include <unordered_map>

#include "engine/render/GL.h"

// Drawings compiled once into display lists and replayed, found by the fingerprint of what they
// draw (Fingerprint.h): an edit that changes a drawing's inputs gives it a new fingerprint and
// so a new list, while every drawing it did not touch replays the list it has. Lists not drawn
// for a while are deleted (kKeptFrames), so edits and deleted objects leave no garbage behind.
// Disabled, every drawing is sent call by call, as a frame without caches (for tests).
class DisplayListCache {
public:
    static constexpr uint32_t kKeptFrames = 120;

    DisplayListCache() = default;
    DisplayListCache(const DisplayListCache&) = delete;
    DisplayListCache& operator=(const DisplayListCache&) = delete;

    // Replays the list of the fingerprint, compiling draw() into it first when there is none.
    template <class Draw>
    void draw(uint64_t fingerprint, Draw&& draw) {
        if (!enabled) {
            draw();
            return;
        }
        GLuint& list = find(fingerprint);
        if (list == 0) {
            list = glGenLists(1);
            if (list == 0) {  // no list to be had: draw directly
                lists.erase(fingerprint);
                draw();
                return;
            }
            glNewList(list, GL_COMPILE);
            draw();
            glEndList();
            ++compiled;
        }
        glCallList(list);
    }

    // Ends a frame: deletes the lists not drawn in the last kKeptFrames frames.
    void endFrame();
    // Deletes every list (the drawing context must be current); the cache stays usable.
    void release();
    // Off, the drawings are sent call by call; the lists stay for when it is on again.
    void setEnabled(bool on) { enabled = on; }
    bool isEnabled() const { return enabled; }
    size_t size() const { return lists.size(); }
    // The lists compiled since the cache was made.
    uint64_t compiledCount() const { return compiled; }

private:
    struct Entry {
        GLuint list = 0;
        uint32_t lastFrame = 0;
    };
    GLuint& find(uint64_t fingerprint);

    std::unordered_map<uint64_t, Entry> lists;
    uint32_t frame = 0;
    uint64_t compiled = 0;
    bool enabled = true;
};
