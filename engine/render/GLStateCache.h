#pragma once
#include <cstdint>

class VX3DRenderState;
class VX3DVertexArray;

namespace vx3d::VX3DRenderer {

// The renderer's knowledge of what OpenGL currently has, so that a render state sends only
// changes: a frame of many objects sharing few materials costs few state changes. It knows
// only what went through these functions; it is valid from one resetStateCache to the next.
// Code that draws in immediate mode switches lighting only through enableLighting and
// disableLighting so that the cache stays right. Process-wide; main thread only.
struct GLStateCache {
    static constexpr int kUnits = 8;

    bool lightingOn = false;
    bool normalizeOn = false;
    bool separateSpecularOn = false;
    bool normalArrayOn = false;
    bool colourArrayOn = false;
    bool materialKnown = false;  // false until the first material after a reset
    float diffuse[4] = {};
    float ambient[4] = {};
    float specular[4] = {};
    int32_t shininess = 0;
    int32_t texEnvMode[kUnits] = {};     // per unit; 0 none recorded
    uint32_t boundTexture[kUnits] = {};  // per unit, on GL_TEXTURE_2D; 0 none recorded
    uint32_t enabledTarget[kUnits] = {}; // per unit; 0 none
    uint32_t texCoordArrayMask = 0;      // bit u: unit u's coordinate array is on
    // The array whose pointers are set, counted while it is recorded here so that it can be
    // unbound safely even after every queue let it go; and the arguments it was bound with.
    VX3DVertexArray* boundArray = nullptr;
    int32_t boundAttributes = 0;
    int32_t boundUnitCount = 0;
    uint8_t boundTexCoordSets[kUnits] = {};
};

const GLStateCache& getStateCache();

// Renderer start-up: lighting as glIsEnabled(GL_LIGHTING) says, normal and colour arrays off.
void initStateCache();

// Runs the state's program against the cache and draws its queues at every RS_DRAW;
// frameIndex picks the frame of RS_TEXTURE_FRAMES. Returns the vertex indices drawn, three per
// triangle of every strip (a strip of n indices counts 3 (n - 2)).
int32_t applyRenderState(VX3DRenderState* state, int32_t frameIndex);
// Draws the state's queues with positions only, leaving lighting, material, blending and
// programs alone; the same count.
int32_t drawRenderList(VX3DRenderState* state);

// Declares what the cache assumes at the start of a world or local-list draw (normal array
// on, colour array off, nothing per unit, no bound array, material unknown, normalisation as
// glIsEnabled says). Calls no state-changing GL function.
void resetStateCache();
// Puts GL back into the resting state after a draw: no bound array, normal array on, colour
// array, normalisation, texture units, coordinate arrays and separate specular off, unit 0
// active.
void resetClientState();

// Bit 0 of flags switches GL_LIGHTING on (off) through the cache; otherwise nothing happens.
void enableLighting(int flags);
void disableLighting(int flags);

} // namespace vx3d::VX3DRenderer
