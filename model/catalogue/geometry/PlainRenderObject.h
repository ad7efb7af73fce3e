#pragma once
#include <cstdint>
#include <functional>

#include "engine/math/Matrix4.h"

class TriMeshCreationObject;
class VX3DRenderObject;

// The small pieces the makes build in code (ties, joint plates): addFaces fills a position and
// normal builder in the piece's own coordinates (metres), frame places the finished mesh, and
// the whole piece takes one shiny colour (0xAABBGGRR). isChild is the render object's own
// constructor flag. The render object is new and held once by the caller; the scene, material
// and mesh made on the way are released.
VX3DRenderObject* buildPlainRenderObject(uint32_t colour, const vx3d::Matrix4& frame, bool isChild,
                                         const std::function<void(TriMeshCreationObject&)>& addFaces);
