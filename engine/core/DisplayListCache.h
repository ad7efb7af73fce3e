#pragma once

namespace vx3d {

// The display-list cache: OpenGL display lists by name, emptied when the renderer shuts down
// so that a re-created GL context starts without stale ids.

// Deletes every cached display list (a GL context must be current when any is cached) and
// empties the cache.
void clearDisplayListCache();

} // namespace vx3d
