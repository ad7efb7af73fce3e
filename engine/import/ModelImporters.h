#pragma once

namespace vx3d {

// Plugs the import library's model readers into the engine's loadModel (which cannot link
// this library). Programs call it once at start, before any model is loaded; calling it again
// changes nothing. Each format the library reads adds its row here.
void registerModelImporters();

} // namespace vx3d
