// A textured tree drawn in a front view: opaque texels show the texture, transparent ones the
// clear colour behind, because the alpha test drops them.
#include <gtest/gtest.h>

#include "editor/draw/DrawSceneryObject.h"
#include "editor/views/OrthographicEditorView.h"
#include "engine/tests/GLTestContext.h"
#include "model/scenery/SceneryObject.h"

namespace {

class DrawSceneryPixels : public vx3d::testing::GLContextTest {};

TEST_F(DrawSceneryPixels, TransparentTexelsShowTheClearColour) {
    // Left texel transparent white, right texel opaque red.
    const uint8_t texels[8] = {255, 255, 255, 0, 255, 0, 0, 255};
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    TreeType type;
    auto* texture = new vx3d::Texture(name, 2, 1);  // deletes the GL texture with itself
    type.texture.assign(texture);
    texture->release();
    type.width = 4.0f;
    type.height = 8.0f;

    // Scale 4 in 64 x 64 pixels, centred on x 0, y 4: the tree covers columns 24 .. 40 and
    // rows 16 .. 48.
    FrontEditorView view;
    view.scale = 4.0f;
    view.setupProjection(kWidth, kHeight, 898, 602, false, 0, 0, 0, 0);
    ASSERT_FLOAT_EQ(view.centre[0], 0.0f);
    ASSERT_FLOAT_EQ(view.centre[1], 4.0f);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SceneryObject tree(vx3d::Vector3(0.0f, 0.0f, 0.0f), 1);
    tree.rotation = 0.0f;
    drawSceneryObject(tree, false, true, 1, &type);

    EXPECT_EQ(readPixel(36, 32), (vx3d::testing::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(readPixel(28, 32), (vx3d::testing::Pixel{0, 0, 255, 255}));  // transparent texel
    EXPECT_EQ(readPixel(36, 52), (vx3d::testing::Pixel{0, 0, 255, 255}));  // above the tree
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
