#pragma once
#include <cstdint>
#include <string>

#include "engine/math/Matrix4.h"

class TriMeshCreationObject;
class VX3DScene;

namespace vx3d {
class SphereTree;
}

// The footers that go into the engine's world: plain concrete blocks built in code and model
// footers loaded by size class. The placement is a translation to the footer node turned about
// the vertical axis by the node's angle; the bottom offset (0 or negative) is where the footer
// reaches down to below the node. Water drawn by a shader lowers both forms by 0.2, so the
// footers do not stand on the water's moving surface.

// Height of a footer's top above its node, by size class (1-4; others 0.18).
float getFooterTopHeight(int sizeClass);

// The block's five pre-lit quads (top and sides, no bottom) of edge width, top 0.18 above the
// node, with position and colour.
void addBlockFooterQuads(TriMeshCreationObject& builder, const vx3d::Matrix4& placement, float bottomOffset,
                         float width, bool hasWater, bool shaderWater);
// The block compiled and put into the world, unlit (its colours are lit already). The colour
// is not used: blocks are always concrete grey.
void addBlockFooter(uint32_t colour, const vx3d::Matrix4& placement, float bottomOffset, float width, bool hasWater,
                    bool shaderWater);

struct ModelFooterFiles {
    std::string model;
    std::string lowModel;
    std::string base;
    float switchDistance;
};
ModelFooterFiles getModelFooterFiles(int sizeClass);

// One loaded footer scene made ready to compile: placed, stretched down to bottom by the base
// model when it does not reach it (within 0.002), merged into one mesh and coloured with the
// support colour. A base that does not load leaves the model as it is.
void prepareModelFooterScene(VX3DScene& scene, const std::string& basePath, const vx3d::Matrix4& placement,
                             float bottom, uint32_t colour);
// The footer of the size class as a drawable lit by the sun (the low model as a second level
// at the switch distance), one reference for the caller; null when the model does not load.
vx3d::SphereTree* buildModelFooter(uint32_t colour, const vx3d::Matrix4& placement, float bottomOffset, int sizeClass,
                                   bool hasWater, bool shaderWater, float waterLevel);
void addModelFooter(uint32_t colour, const vx3d::Matrix4& placement, float bottomOffset, int sizeClass, bool hasWater,
                    bool shaderWater, float waterLevel);
