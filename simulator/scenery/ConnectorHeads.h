#pragma once
#include <cstdint>
#include <string>

#include "engine/math/Matrix4.h"

class TriMeshCreationObject;

// The small steel heads on top of connector supports, built in their own frame (y up) with
// one face list per level of detail; the list's distance limit ends its level, the last list
// has none. Small plates and inner faces drop out first.

// The collar-and-fork head of the arc, 90- and 180-degree supports: levels 40, 50, 60 and
// unlimited.
void addConnectorHeadLevels(TriMeshCreationObject& builder);
// The single support's head: a frustum on a base plate (level 40), the frustum alone beyond.
void addSingleSupportHeadLevels(TriMeshCreationObject& builder);
// The double support's yoke: cheeks, side plates and a base plate (levels 40, 60, unlimited).
void addDoubleSupportHeadLevels(TriMeshCreationObject& builder);

// The cache key of the shared head mesh of a colour (0xBBGGRR, as an unsigned decimal).
std::string getConnectorHeadKey(uint32_t colour);

// Places one connector head: one head mesh per colour in the engine's named-object cache,
// an instance of it per placement, lit by the sun, in the world.
void createSceneBAndMConnector(const vx3d::Matrix4& placement, uint32_t colour);

// A head builder's levels (built under placement) compiled in the shiny colour; one reference
// for the caller, not lit.
class VX3DRenderObject;
VX3DRenderObject* compileSupportHead(void (*addLevels)(TriMeshCreationObject&), const vx3d::Matrix4& placement,
                                     uint32_t colour);
