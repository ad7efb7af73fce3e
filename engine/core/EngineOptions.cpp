/*
 * Holds an application's renderer choices in one static state, which the small getters at the end
 * hand to texture and vertex-array code. Requests for hardware-dependent features are checked
 * against the renderer capabilities as they are set, and only the outcome is stored. Logging is
 * kept outside this state, and local viewer is the one option that also calls OpenGL here.
 */
#include "engine/core/EngineOptions.h"

#include "engine/core/VX3DEngine.h"
#include "engine/platform/Log.h"
#include "engine/render/GL.h"

namespace vx3d {
namespace {

// Member initialisers are the defaults that setDefaultEngineOptions restores.
struct EngineOptionState {
    bool trilinearFiltering = false;
    bool localViewer = false;
    bool separateSpecular = false;
    bool drawRangeElements = false;
    // Holds an option id (12, 13 or 14), so the three vertex-array options exclude each other.
    int vertexArrayKind = kEngineOptionPlainVertexArrays;
    int textureColorDepth = 16;
    int textureSizeDivisor = 1;
    int minimumTextureEdge = 64;
};

EngineOptionState& state() {
    static EngineOptionState s;
    return s;
}

} // namespace

void setEngineOption(int id, bool on) {
    EngineOptionState& s = state();
    switch (id) {
    case kEngineOptionLogging: setLogEnabled(on); break;
    case kEngineOptionTrilinearFiltering: s.trilinearFiltering = on; break;
    case kEngineOptionLocalViewer:
        s.localViewer = on;
        if (VX3DEngine::isRendererStarted()) {  // GL state exists only with a context
            glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, on ? GL_TRUE : GL_FALSE);
        }
        break;
    // Without the capability, a request for true is stored as false; a capability found later
    // changes nothing until the option is set again.
    case kEngineOptionSeparateSpecular: s.separateSpecular = on && getRendererCapabilities().hasSeparateSpecular; break;
    case kEngineOptionDrawRangeElements: s.drawRangeElements = on && getRendererCapabilities().hasDrawRangeElements; break;
    // Plain arrays are the fallback, so the flag is not looked at: switching option 12 off selects
    // them too.
    case kEngineOptionPlainVertexArrays: s.vertexArrayKind = kEngineOptionPlainVertexArrays; break;
    // Switching a kind off selects plain arrays whichever kind was in use: with 14 active,
    // setEngineOption(13, false) leaves 12.
    case kEngineOptionCompiledVertexArrays:
        s.vertexArrayKind = on && getRendererCapabilities().hasCompiledVertexArray ? kEngineOptionCompiledVertexArrays
                                                                      : kEngineOptionPlainVertexArrays;
        break;
    case kEngineOptionVertexBufferObjects:
        s.vertexArrayKind = on && getRendererCapabilities().hasVertexBufferObject ? kEngineOptionVertexBufferObjects
                                                                     : kEngineOptionPlainVertexArrays;
        break;
    default: break;  // 202 (swap interval) and unknown ids
    }
}

bool getEngineOption(int id) {
    const EngineOptionState& s = state();
    switch (id) {
    case kEngineOptionLogging: return isLogEnabled();
    case kEngineOptionTrilinearFiltering: return s.trilinearFiltering;
    case kEngineOptionLocalViewer: return s.localViewer;
    case kEngineOptionSeparateSpecular: return s.separateSpecular;
    case kEngineOptionDrawRangeElements: return s.drawRangeElements;
    // These ids ask whether that kind is the one in use: with 13 stored, 13 gives true, 12 and 14
    // false.
    case kEngineOptionPlainVertexArrays:
    case kEngineOptionCompiledVertexArrays:
    case kEngineOptionVertexBufferObjects: return s.vertexArrayKind == id;
    default: return false;
    }
}

// Answers from the capabilities alone, whatever is switched on. Options 6, 7 and 8 have no case
// here, so their false does not mean that they cannot be set.
bool isEngineOptionSupported(int id) {
    const RendererCapabilities& c = getRendererCapabilities();
    switch (id) {
    case kEngineOptionSeparateSpecular: return c.hasSeparateSpecular;
    case kEngineOptionDrawRangeElements: return c.hasDrawRangeElements;
    case kEngineOptionPlainVertexArrays: return true;
    case kEngineOptionCompiledVertexArrays: return c.hasCompiledVertexArray;
    case kEngineOptionVertexBufferObjects: return c.hasVertexBufferObject;
    case kEngineOptionSwapControl: return c.hasSwapControl;
    default: return false;
    }
}

void setEngineValue(int id, int value) {
    EngineOptionState& s = state();
    switch (id) {
    // Depth and minimum edge are stored as passed; the divisor alone is bounded, so 0 or -3
    // becomes 1.
    case kEngineValueTextureColorDepth: s.textureColorDepth = value; break;
    case kEngineValueTextureSizeDivisor:
        // Texture sizes are divided by it: a divisor below 1 would divide by zero or flip signs.
        s.textureSizeDivisor = value < 1 ? 1 : value;
        break;
    case kEngineValueMinimumTextureEdge: s.minimumTextureEdge = value; break;
    default: break;
    }
}

void setDefaultEngineOptions() {
    // The defaults are the state's initial values; what the renderer found is kept apart.
    state() = EngineOptionState{};
}

int getVertexArrayKind() {
    return state().vertexArrayKind;
}

bool isTrilinearFilteringEnabled() {
    return state().trilinearFiltering;
}

int getTextureColorDepth() {
    return state().textureColorDepth;
}

int getTextureSizeDivisor() {
    return state().textureSizeDivisor;
}

int getMinimumTextureEdge() {
    return state().minimumTextureEdge;
}

} // namespace vx3d
