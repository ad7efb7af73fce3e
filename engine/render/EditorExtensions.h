#pragma once
#include <cstdint>

// The framebuffer-object and 3D-texture groups, which only the editor installs: it adds them
// with addEditorExtensionInstallers before the renderer starts. Each group is installed only
// when the driver lists its extension and every entry point is found; otherwise (unlisted
// included) all its entries are null and its capability flag is false.
namespace vx3d::VX3DRenderer {

void installFramebufferObjectExtension(uint16_t glVersion);
void uninstallFramebufferObjectExtension();
void installTexture3DExtension(uint16_t glVersion);
void uninstallTexture3DExtension();

// Adds both groups to the renderer's installers (once, however often called).
void addEditorExtensionInstallers();

} // namespace vx3d::VX3DRenderer
