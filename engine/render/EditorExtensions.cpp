/*
 * Binds the GL entry points of two optional extension groups, framebuffer objects and 3D textures,
 * into the shared dispatch table. Each installer checks that the driver lists the extension, looks
 * up every entry, then either sets the group's capability flag or calls its own uninstaller, which
 * clears flag and slots. addEditorExtensionInstallers hands both pairs to the renderer, whose
 * installExtensions and uninstallExtensions call them later.
 */
#include "engine/render/EditorExtensions.h"

#include "engine/platform/Log.h"
#include "engine/render/GL.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/render/VX3DRenderer.h"

// The name is both the dispatch slot and the string looked up, so a slot must be spelled exactly
// like its GL entry.
#define VX3D_LOOKUP(name) ::vx3d::gl::lookupInto(::vx3d::gl::dispatch.name, #name)
#define VX3D_CLEAR(name) (::vx3d::gl::dispatch.name = nullptr)

namespace vx3d::VX3DRenderer {

void installFramebufferObjectExtension(uint16_t) {
    if (!hasExtension("GL_EXT_framebuffer_object")) {
        uninstallFramebufferObjectExtension();  // the driver may hand out pointers for any name
        return;
    }
    bool all = VX3D_LOOKUP(glIsRenderbufferEXT);
    // Each lookup stands left of && so that it still runs after an earlier one has missed.
    all = VX3D_LOOKUP(glBindRenderbufferEXT) && all;
    all = VX3D_LOOKUP(glDeleteRenderbuffersEXT) && all;
    all = VX3D_LOOKUP(glGenRenderbuffersEXT) && all;
    all = VX3D_LOOKUP(glRenderbufferStorageEXT) && all;
    all = VX3D_LOOKUP(glGetRenderbufferParameterivEXT) && all;
    all = VX3D_LOOKUP(glIsFramebufferEXT) && all;
    all = VX3D_LOOKUP(glBindFramebufferEXT) && all;
    all = VX3D_LOOKUP(glDeleteFramebuffersEXT) && all;
    all = VX3D_LOOKUP(glGenFramebuffersEXT) && all;
    all = VX3D_LOOKUP(glCheckFramebufferStatusEXT) && all;
    all = VX3D_LOOKUP(glFramebufferTexture1DEXT) && all;
    all = VX3D_LOOKUP(glFramebufferTexture2DEXT) && all;
    all = VX3D_LOOKUP(glFramebufferTexture3DEXT) && all;
    all = VX3D_LOOKUP(glFramebufferRenderbufferEXT) && all;
    all = VX3D_LOOKUP(glGetFramebufferAttachmentParameterivEXT) && all;
    all = VX3D_LOOKUP(glGenerateMipmapEXT) && all;
    if (!all) {
        uninstallFramebufferObjectExtension();
        return;
    }
    // Set only once every lookup has succeeded, so callers who test the flag may call any entry of
    // the group.
    rendererCapabilities().hasFramebufferObject = true;
    logPrintf("GL_EXT_framebuffer_object installed\n");
}

void uninstallFramebufferObjectExtension() {
    rendererCapabilities().hasFramebufferObject = false;
    VX3D_CLEAR(glIsRenderbufferEXT);
    VX3D_CLEAR(glBindRenderbufferEXT);
    VX3D_CLEAR(glDeleteRenderbuffersEXT);
    VX3D_CLEAR(glGenRenderbuffersEXT);
    VX3D_CLEAR(glRenderbufferStorageEXT);
    VX3D_CLEAR(glGetRenderbufferParameterivEXT);
    VX3D_CLEAR(glIsFramebufferEXT);
    VX3D_CLEAR(glBindFramebufferEXT);
    VX3D_CLEAR(glDeleteFramebuffersEXT);
    VX3D_CLEAR(glGenFramebuffersEXT);
    VX3D_CLEAR(glCheckFramebufferStatusEXT);
    VX3D_CLEAR(glFramebufferTexture1DEXT);
    VX3D_CLEAR(glFramebufferTexture2DEXT);
    VX3D_CLEAR(glFramebufferTexture3DEXT);
    VX3D_CLEAR(glFramebufferRenderbufferEXT);
    VX3D_CLEAR(glGetFramebufferAttachmentParameterivEXT);
    VX3D_CLEAR(glGenerateMipmapEXT);
}

void installTexture3DExtension(uint16_t) {
    if (!hasExtension("GL_EXT_texture3D")) {
        // Clearing on this path too drops whatever an earlier install had bound.
        uninstallTexture3DExtension();
        return;
    }
    bool all = VX3D_LOOKUP(glTexImage3DEXT);
    all = VX3D_LOOKUP(glTexSubImage3DEXT) && all;
    if (!all) {
        uninstallTexture3DExtension();
        return;
    }
    rendererCapabilities().hasTexture3D = true;
    logPrintf("GL_EXT_texture3D installed\n");
}

void uninstallTexture3DExtension() {
    rendererCapabilities().hasTexture3D = false;
    VX3D_CLEAR(glTexImage3DEXT);
    VX3D_CLEAR(glTexSubImage3DEXT);
}

// Has to run before installExtensions walks the list; a pair added later waits for the next run.
void addEditorExtensionInstallers() {
    addExtensionInstaller({&installFramebufferObjectExtension, &uninstallFramebufferObjectExtension});
    addExtensionInstaller({&installTexture3DExtension, &uninstallTexture3DExtension});
}

} // namespace vx3d::VX3DRenderer
