#pragma once
#include "engine/render/RendererCapabilities.h"

namespace vx3d {

// The switches by which an application chooses renderer features, and the texture values read
// when textures are made. Options that need hardware support stay off (or fall back to plain
// vertex arrays) when the renderer lacks it. Main thread only.
enum EngineOptionId {
    kEngineOptionLogging = 6,
    kEngineOptionTrilinearFiltering = 7,    // for textures created afterwards
    kEngineOptionLocalViewer = 8,
    kEngineOptionSeparateSpecular = 10,
    kEngineOptionDrawRangeElements = 11,
    kEngineOptionPlainVertexArrays = 12,
    kEngineOptionCompiledVertexArrays = 13,
    kEngineOptionVertexBufferObjects = 14,
    kEngineOptionSwapControl = 202,
};

enum EngineValueId {
    kEngineValueTextureColorDepth = 100,  // 16 or 32 bits
    kEngineValueTextureSizeDivisor = 101,
    kEngineValueMinimumTextureEdge = 102,  // texels
};

// Unknown ids are ignored by the setters and answer false.
void setEngineOption(int id, bool on);
inline void enableEngineOption(int id) { setEngineOption(id, true); }
inline void disableEngineOption(int id) { setEngineOption(id, false); }
bool getEngineOption(int id);
bool isEngineOptionSupported(int id);
void setEngineValue(int id, int value);

// Trilinear, local viewer, separate specular and range-limited drawing off, plain vertex
// arrays, texture depth 16, size divisor 1, minimum edge 64. Logging is not touched.
void setDefaultEngineOptions();

// What the texture and vertex-array code reads.
int getVertexArrayKind();  // 12, 13 or 14: the option id of the kind in use
bool isTrilinearFilteringEnabled();
int getTextureColorDepth();
int getTextureSizeDivisor();
int getMinimumTextureEdge();

} // namespace vx3d
