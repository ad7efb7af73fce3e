#pragma once
#include <string>

#include "engine/files/ModelLoader.h"

namespace vx3d {

// loadModel's ".lwo" row: every layer of the object, at the requested scale (LightWave files
// take no inch conversion), with the file's own folder as a texture folder.
VX3DScene* loadLWO2Model(File& file, const ModelReadRequest& request, std::string& error);

} // namespace vx3d
