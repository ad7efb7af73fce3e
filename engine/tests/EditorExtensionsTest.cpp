/*
 * Checks that optional GL extensions are installed completely or not at all. An installer consults
 * the driver's extension string and its entry points, and success shows in three places: the
 * function pointers in gl::dispatch, a flag in the renderer capabilities and a line in the log.
 * Each test scripts a RecordingBackend as the driver before it calls an installer. Pointers,
 * capabilities and the list of installers are global, so the fixture puts them back after each
 * test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Log.h"
#include "engine/render/EditorExtensions.h"
#include "engine/render/GL.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/render/VX3DRenderer.h"

namespace vx3d {
namespace {

class EditorExtensions : public ::testing::Test {
protected:
    void SetUp() override {
        logOpen();
        setRendererCapabilities({});
    }
    // Groups added by addEditorExtensionInstallers stay registered until clearExtensionInstallers
    // runs. Without it a later test that calls installExtensions would run them too.
    void TearDown() override {
        VX3DRenderer::uninstallFramebufferObjectExtension();
        VX3DRenderer::uninstallTexture3DExtension();
        VX3DRenderer::clearExtensionInstallers();
        setRendererCapabilities({});
        logClose();
    }
    // Cuts off the earlier text by its length alone, so before must be a previous result of
    // getCollectedLogText from the same open log. If the log were shorter than that, substr would
    // throw.
    static std::string logSince(const std::string& before) { return getCollectedLogText().substr(before.size()); }
};

TEST_F(EditorExtensions, TheExtensionStringDecidesAndBothTexture3DEntriesComeTogether) {
    {
        gl::RecordingBackend driver;  // every entry answers, but the driver lists nothing
        const std::string before = getCollectedLogText();
        VX3DRenderer::installTexture3DExtension(15);
        VX3DRenderer::installFramebufferObjectExtension(15);
        EXPECT_EQ(gl::dispatch.glTexImage3DEXT, nullptr);
        EXPECT_EQ(gl::dispatch.glTexSubImage3DEXT, nullptr);
        EXPECT_EQ(gl::dispatch.glBindFramebufferEXT, nullptr);
        EXPECT_FALSE(getRendererCapabilities().hasTexture3D);
        // An extension the driver does not list is passed over silently, with no line about the
        // refusal.
        EXPECT_EQ(logSince(before), "");
    }
    gl::RecordingBackend driver;
    driver.setExtensions("GL_EXT_texture3D");
    const std::string before = getCollectedLogText();
    VX3DRenderer::installTexture3DExtension(15);
    EXPECT_TRUE(getRendererCapabilities().hasTexture3D);
    EXPECT_NE(gl::dispatch.glTexSubImage3DEXT, nullptr);
    EXPECT_EQ(logSince(before), "GL_EXT_texture3D installed\n");
    VX3DRenderer::uninstallTexture3DExtension();
    EXPECT_FALSE(getRendererCapabilities().hasTexture3D);
    EXPECT_EQ(gl::dispatch.glTexImage3DEXT, nullptr);

    // The extension is still listed, but one of its two entries is gone. The pointers were cleared
    // by the uninstall above, so a null glTexImage3DEXT here shows that the entry still on offer
    // was not left installed by itself.
    driver.removeEntryPoint("glTexSubImage3DEXT");
    VX3DRenderer::installTexture3DExtension(15);
    EXPECT_FALSE(getRendererCapabilities().hasTexture3D);
    EXPECT_EQ(gl::dispatch.glTexImage3DEXT, nullptr);
}

TEST_F(EditorExtensions, SixteenOfSeventeenFramebufferEntriesKeepNone) {
    gl::RecordingBackend driver;
    driver.setExtensions("GL_EXT_framebuffer_object");
    // Only this one entry is missing. The three pointers checked below could all be resolved, yet
    // they must stay null, so that code testing one pointer never meets a half filled group.
    driver.removeEntryPoint("glGenerateMipmapEXT");
    const std::string before = getCollectedLogText();
    VX3DRenderer::installFramebufferObjectExtension(15);
    EXPECT_FALSE(getRendererCapabilities().hasFramebufferObject);
    EXPECT_EQ(gl::dispatch.glIsRenderbufferEXT, nullptr);
    EXPECT_EQ(gl::dispatch.glBindFramebufferEXT, nullptr);
    EXPECT_EQ(gl::dispatch.glFramebufferRenderbufferEXT, nullptr);
    EXPECT_EQ(logSince(before), "");
}

TEST_F(EditorExtensions, AddedGroupsInstallAfterTheBuiltInOnesAndLogTheirLines) {
    gl::RecordingBackend driver;
    driver.setExtensions("GL_EXT_framebuffer_object GL_EXT_texture3D");
    VX3DRenderer::addEditorExtensionInstallers();
    // Adding the groups a second time must not make them install twice, which the find and rfind
    // comparison below checks.
    VX3DRenderer::addEditorExtensionInstallers();
    const std::string before = getCollectedLogText();
    VX3DRenderer::installExtensions(15);
    const std::string log = logSince(before);
    // The first and the last occurrence are at the same place when the line appears once. They
    // would also agree if it were absent, which the next check excludes.
    EXPECT_EQ(log.find("GL_EXT_framebuffer_object installed\n"), log.rfind("GL_EXT_framebuffer_object installed\n"));
    // Searching for both lines as one text also proves their order, with nothing logged in
    // between.
    EXPECT_NE(log.find("GL_EXT_framebuffer_object installed\nGL_EXT_texture3D installed\n"), std::string::npos)
        << log;
    EXPECT_TRUE(getRendererCapabilities().hasFramebufferObject);
    EXPECT_NE(gl::dispatch.glGenerateMipmapEXT, nullptr);
    // The general uninstall has to reach the added groups as well as the built-in ones.
    VX3DRenderer::uninstallExtensions();
    EXPECT_FALSE(getRendererCapabilities().hasFramebufferObject);
    EXPECT_FALSE(getRendererCapabilities().hasTexture3D);
    EXPECT_EQ(gl::dispatch.glGenerateMipmapEXT, nullptr);
}

} // namespace
} // namespace vx3d
