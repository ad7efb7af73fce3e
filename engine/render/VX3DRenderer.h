#pragma once
#include <cstdint>

#include "engine/render/RendererCapabilities.h"

namespace vx3d {

// The renderer is a module of free functions over process-wide state (the capability record
// and the dispatch table); there is no renderer object. Main thread, with the GL context
// current. This part is its start-up: the driver report in the log, the capability probe,
// the extension entry points with their fallbacks, and the default GL state.
namespace VX3DRenderer {

// Reports the implementation, uninstalls and installs every extension group, reads the
// limits and sets the default state. Runs once per context (again for a new one).
void init();
// Puts every capability back to its reset value and every extension entry to its fallback or
// null.
void deinit();

// The groups in their fixed order, then the installers a program added.
void installExtensions(uint16_t glVersion);
void uninstallExtensions();

// Switch the program kind off when the driver's limits lie below what the ARB extensions
// promise.
void checkVertexProgramLimits();
void checkFragmentProgramLimits();

// GL_VERSION as major x 10 + minor: "1.2.1" 12, "1.5" 15, "2.0" 20, "1" 10.
uint16_t getGLVersion();
// Logs the blank-separated names one per line.
void logExtensionList(const char* list);
bool hasExtension(const char* name);

// An installer a program adds before init (the editor's framebuffer-object and 3D-texture
// groups): installExtensions calls install after the built-in groups, uninstallExtensions
// calls uninstall before them. Adding the same pair twice has no effect.
struct ExtensionInstaller {
    void (*install)(uint16_t glVersion) = nullptr;
    void (*uninstall)() = nullptr;
};
void addExtensionInstaller(const ExtensionInstaller& installer);
void clearExtensionInstallers();

// The groups, for tests and for programs that install one group on its own.
void installMultitexture();
void installSwapControl();
void uninstallSwapControl();
void installCompiledVertexArray();
void uninstallCompiledVertexArray();
void installDrawRangeElements(uint16_t glVersion);
void uninstallDrawRangeElements();
void installSecondaryColour();
void uninstallSecondaryColour();
void installVertexBufferObject();
void uninstallVertexBufferObject();
void installProgramEntryPoints();
void uninstallProgramEntryPoints();
void installVertexProgram();
void uninstallVertexProgram();
void installFragmentProgram();
void uninstallFragmentProgram();
void installATITextFragmentShader();
void uninstallATITextFragmentShader();
void installATIFragmentShader();
void uninstallATIFragmentShader();
void installNVTextureShader();
void uninstallNVTextureShader();
void installNVRegisterCombiners();
void uninstallNVRegisterCombiners();

} // namespace VX3DRenderer
} // namespace vx3d
