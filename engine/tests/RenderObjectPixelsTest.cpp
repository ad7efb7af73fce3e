/*
 * Draws two overlapping quads through a real GL context and reads pixels back, covering the path
 * from scene to render object to world walk. The scene is built into an object with one child per
 * mesh, vertex arrays are rebuilt, the object joins the sphere container, and renderWorld draws
 * what the container holds. Renderer state here is global, so the test resets it before drawing
 * and releases it afterwards.
 */
#include <gtest/gtest.h>

#include "RenderObjectFixtures.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/RenderQueueState.h"
#include "engine/render/RenderStateCache.h"
#include "engine/render/RenderWalk.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/render/TransparentQueue.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/render/VertexArrayPool.h"
#include "engine/tests/GLTestContext.h"

namespace vx3d {
namespace {

class RenderObjectPixels : public testing::GLContextTest {};

// A quad from (x0, y0) to (x1, y1) in the plane z = 0, facing +z; unlit materials take the
// vertex colours (0xAABBGGRR).
VX3DMesh* quad(float x0, float y0, float x1, float y1, VX3DMaterial* material, uint32_t colour) {
    // The new mesh carries one reference that belongs to the caller; in this test sceneOf gives it
    // back after the scene has taken its own.
    auto* mesh = new VX3DMesh;
    mesh->setVertexCount(4, false);
    const Vector3 corners[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    for (int i = 0; i < 4; ++i) {
        mesh->vertices[i].position = corners[i];
        mesh->vertices[i].normal = Vector3(0.0f, 0.0f, 1.0f);
        mesh->vertices[i].colour = colour;
    }
    mesh->firstFaceGroup.setTriangleCount(2, false);
    // The two triangles share the diagonal from corner 0 to corner 2 and both run
    // counter-clockwise seen from +z, matching the normals.
    const uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    for (int t = 0; t < 2; ++t) {
        for (int k = 0; k < 3; ++k) {
            mesh->firstFaceGroup.triangles[t].indices[k] = indices[3 * t + k];
        }
        mesh->firstFaceGroup.triangles[t].setMaterial(material);
    }
    return mesh;
}

VX3DMaterial* unlit(uint32_t rgb, uint8_t alpha) {
    VX3DMaterial* material = test::plainMaterial(false, rgb);
    material->flags |= MAT_UNLIT;
    // Replaces the opaque alpha that plainMaterial(false, ...) set, so the caller's alpha decides
    // whether the material is see-through.
    material->diffuse[3] = alpha;
    return material;
}

TEST_F(RenderObjectPixels, AnOpaqueAndATransparentMeshBuiltAndDrawnThroughTheWorldWalk) {
    setRendererCapabilities({});
    VX3DRenderer::resetStateCache();
    renderqueue::frameState() = {};
    createSphereContainer();
    // Red on the left half, half-transparent green over the middle (clip space: the fixture's
    // matrices are identities).
    VX3DMaterial* red = unlit(0x0000FF, 255);
    VX3DMaterial* green = unlit(0x00FF00, 128);
    VX3DScene* scene =
        test::sceneOf({red, green}, {quad(-1.0f, -1.0f, 0.0f, 1.0f, red, 0xFF0000FFu), quad(-0.5f, -0.5f, 0.5f, 0.5f, green, 0x8000FF00u)});
    auto* object = new VX3DRenderObject(false);
    object->build(1, *scene, nullptr, true, 42.0f);
    ASSERT_EQ(object->children.size(), 2u);
    // The green mesh is the second child, in the order given to the scene; its alpha of 128 puts
    // both of its triangles into the transparent set.
    ASSERT_EQ(object->children[1]->transparentTriangles.size(), 2u);
    rebuildVertexArrays();
    addToSphereContainer(object);

    ViewFrustum camera;
    camera.cameraPosition = Vector3(0.0f, 0.0f, 5.0f);  // in front of both quads
    // Two quads of two triangles each account for the 4.
    EXPECT_EQ(renderWorld(camera, true), 4);

    struct PixelCase {
        const char* name;
        int x, y;
        int red, green;
    };
    // Green has alpha 128 of 255, so over red it leaves 255 * 127 / 255 = 127 of red and adds 128
    // of green; over black only the 128 remains. The comparison allows a difference of 2 for
    // rounding in the driver.
    const PixelCase cases[] = {
        {"red only", 4, 32, 255, 0},
        {"green over red", 24, 32, 127, 128},
        {"green over black", 40, 32, 0, 128},
        {"nothing", 60, 60, 0, 0},
    };
    for (const PixelCase& c : cases) {
        const auto pixel = readPixel(c.x, c.y);
        EXPECT_NEAR(pixel[0], c.red, 2) << c.name;
        EXPECT_NEAR(pixel[1], c.green, 2) << c.name;
        EXPECT_EQ(pixel[2], 0) << c.name;
    }

    deleteSphereContainer();
    object->release();
    scene->release();
    releaseTransparentQueue();
    VX3DRenderer::resetClientState();
    VX3DRenderer::resetStateCache();
    releaseRenderStatesAndArrays();
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
}

} // namespace
} // namespace vx3d
