#pragma once
#include <cstdint>
#include <string>

#include "engine/math/Matrix4.h"

class VX3DRenderObject;

// A track part drawn from a model file (a connector or a tie with its support), placed by the
// rail connector's frame and coloured by the block's nine track colours (0xAABBGGRR, in the
// colour scheme's order) through its material names; with overrideSupport the SUPPORT
// materials take supportColour. Model lengths are read in inch units, so ".3ds" parts are
// scaled to metres and ".lwo" parts are taken as metres. A new render object held once by the
// caller, or null when the file does not load (nothing else is said: a missing part is simply
// not drawn).
VX3DRenderObject* createTrackPartRenderObject(const std::string& path, const vx3d::Matrix4& frame,
                                              const uint32_t colours[9], bool overrideSupport,
                                              uint32_t supportColour);
