#pragma once
#include <cstdint>
#include <vector>

#include "engine/files/File.h"
#include "engine/import/Scene3DS.h"

namespace vx3d {

// Stores a scene as a 3D Studio binary file holding every chunk read3DS reads, so reading the
// bytes back gives the same scene. Names are cut to what the format keeps (11 characters for
// objects and nodes, 255 otherwise). Nodes are written parents first, with hierarchy values
// that make the reader find the same parents. Empty when a mesh exceeds the format's 65535
// vertices or faces, or a face refers to a material outside the scene.
std::vector<uint8_t> write3DSBytes(const Scene_3DS& scene);

// Opens the file for writing, stores write3DSBytes and closes it; false when nothing could be
// stored.
bool write3DS(const Scene_3DS& scene, File& file);

} // namespace vx3d
