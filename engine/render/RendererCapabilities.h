#pragma once
#include <cstdint>

namespace vx3d {

// What the renderer found in the OpenGL implementation: one record per process, filled by
// VX3DRenderer::init and put back to these values by deinit (glVersion and isAtiCard keep
// theirs). The engine options, texture creation, vertex arrays and shader loaders read it.
struct RendererCapabilities {
    uint16_t glVersion = 0;  // major x 10 + minor
    bool isAtiCard = false;  // the vendor string begins with "ATI"
    int32_t maxTextureSize = 64;
    int32_t maxLights = 8;
    int32_t textureUnits = 0;  // 1 without multitexture, at most 8
    bool hasMultitexture = false;
    bool hasSwapControl = false;
    bool hasCompiledVertexArray = false;
    bool hasDrawRangeElements = false;
    bool hasVertexBufferObject = false;
    bool hasSeparateSpecular = false;
    bool hasTexEnvAdd = false;
    bool hasEdgeClamp = false;
    bool hasS3tc = false;
    bool hasProgramEntryPoints = false;  // the nine ARB program entry points are bound
    bool hasVertexProgram = false;
    bool hasFragmentProgram = false;
    bool hasAtiTextFragmentShader = false;
    bool hasAtiFragmentShader = false;
    bool hasNvTextureShader = false;
    bool hasNvTextureShader2 = false;
    bool hasNvTextureShader3 = false;
    bool hasNvRegisterCombiners = false;
    int32_t generalCombiners = 0;
    bool hasRectangleTextures = false;
    // Installed only by programs that add the groups (the editor, EditorExtensions.h).
    bool hasFramebufferObject = false;
    bool hasTexture3D = false;
};

// The process's record; main thread only.
RendererCapabilities& rendererCapabilities();
inline const RendererCapabilities& getRendererCapabilities() { return rendererCapabilities(); }
inline void setRendererCapabilities(const RendererCapabilities& capabilities) {
    rendererCapabilities() = capabilities;
}

} // namespace vx3d
