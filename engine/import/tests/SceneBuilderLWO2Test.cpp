/*
 * Checks how LWO2 models built in memory become engine scenes: which layers are taken, how
 * polygons are split, mirrored and smoothed, and which materials remain. Most tests fill a
 * Model_LWO2 through addSquare and addPolygons, run buildSceneFromLWO2 and inspect the meshes. The
 * last one goes the whole way round, from a scene to a model, to bytes, back to a model and to a
 * scene again. Polygons refer to points by index within their point list, and to surfaces by plain
 * pointer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/import/SceneBuilderLWO2.h"
#include "engine/import/SceneToLWO2.h"
#include "engine/import/WriterLWO2.h"
#include "engine/import/tests/FixturesLWO2.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DMeshNode.h"
#include "engine/scene/VX3DScene.h"

namespace vx3d {
namespace {

// Releases the builder's scene at the end of a test.
struct SceneHolder {
    explicit SceneHolder(VX3DScene* scene) : scene(scene) {}
    ~SceneHolder() { scene->release(); }
    VX3DScene* operator->() const { return scene; }
    // One owned reference; copying the holder would release it twice.
    VX3DScene* scene;
};

// Each call appends a new polygon list, even for points that already have one, which the two-list
// smoothing case depends on. The surface pointer is stored as it is, so the surface must outlive
// the build; null means no surface.
PolygonList_LWO2* addPolygons(Layer_LWO2* layer, PointList_LWO2* points,
                              const std::vector<std::vector<int32_t>>& polygons, Surface_LWO2* surface = nullptr) {
    PolygonList_LWO2* list = layer->addPolygonList(points);
    for (const auto& p : polygons) {
        list->polygons.push_back(makePolyLWO2(p.data(), static_cast<int32_t>(p.size())));
        list->polygons.back()->surface = surface;
    }
    return list;
}

// The points run counter-clockwise seen from +z, with indices 0 to 3.
PointList_LWO2* addSquare(Layer_LWO2* layer, float z) {
    PointList_LWO2* points = layer->addPointList();
    points->points = {Vector3(0, 0, z), Vector3(1, 0, z), Vector3(1, 1, z), Vector3(0, 1, z)};
    return points;
}

// Compares by position because the builder may merge or reorder vertices, so mesh indices need not
// match point indices.
Vector3 cornerPosition(const VX3DMesh& mesh, int triangle, int corner) {
    return mesh.vertices[mesh.firstFaceGroup.triangles[triangle].indices[corner]].position;
}

TEST(SceneBuilderLWO2, LayerSelectorPicksLayers) {
    Model_LWO2 model;
    model.getLayer(0)->name = "empty";
    for (uint32_t n : {1u, 2u}) {
        Layer_LWO2* layer = model.getLayer(n);
        layer->name = "layer" + std::to_string(n);
        addPolygons(layer, addSquare(layer, 0), {{0, 1, 2}});
    }
    struct Case {
        int selector;
        std::vector<std::string> meshes;
    };
    // -1 takes all layers; other selectors count from one, so 2 picks layer number 1 and 1 picks
    // layer number 0. Selectors 0 and 9 match nothing and give an empty scene. A layer without
    // polygons still gets a mesh and a node.
    const Case cases[] = {{-1, {"empty", "layer1", "layer2"}}, {2, {"layer1"}}, {1, {"empty"}}, {9, {}}, {0, {}}};
    for (const Case& c : cases) {
        SceneHolder scene(buildSceneFromLWO2(model, "textures", c.selector, 1.0f));
        ASSERT_EQ(scene->meshes.size(), c.meshes.size()) << c.selector;
        ASSERT_EQ(scene->meshNodes.size(), c.meshes.size()) << c.selector;
        for (size_t i = 0; i < c.meshes.size(); ++i) {
            EXPECT_EQ(scene->meshes[i]->getName(), c.meshes[i]) << c.selector;
            EXPECT_EQ(scene->meshNodes[i]->getName(), c.meshes[i]) << c.selector;
            EXPECT_EQ(scene->meshNodes[i]->mesh, scene->meshes[i]);
        }
        EXPECT_EQ(scene->getSearchPaths(), std::vector<std::string>{"textures"});
        // Only a built triangle keeps the default material.
        EXPECT_EQ(scene->materials.size(), c.meshes.size() > 1 || c.selector == 2 ? 1u : 0u) << c.selector;
    }
}

TEST(SceneBuilderLWO2, QuadsAreReversedScaledAndMirrored) {
    Model_LWO2 model;
    Layer_LWO2* layer = model.getLayer(0);
    PointList_LWO2* points = layer->addPointList();
    points->points = {Vector3(0, 0, 1), Vector3(1, 0, 1), Vector3(1, 1, 1), Vector3(0, 1, 1)};
    addPolygons(layer, points, {{0, 1, 2, 3}});
    SceneHolder scene(buildSceneFromLWO2(model, "", -1, 2.0f));
    const VX3DMesh& mesh = *scene->meshes[0];
    ASSERT_EQ(mesh.firstFaceGroup.triangleCount, 2);
    auto engine = [&](int point) {
        const Vector3& p = points->points[point];
        return Vector3(2 * p.x, 2 * p.y, -2 * p.z);
    };
    // The quad is fanned from point 0 into (0, 1, 2) and (0, 2, 3), then each triangle is
    // reversed. Point 2 at (1, 1, 1) comes first and ends up at (2, 2, -2).
    const int expected[2][3] = {{2, 1, 0}, {3, 2, 0}};
    for (int t = 0; t < 2; ++t)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(cornerPosition(mesh, t, c), engine(expected[t][c])) << t << c;
    // No surface: the default material, coordinates (0, 0), the flat normal. Seen from -z the
    // corners run clockwise, LightWave's front, which faces -z once mirrored.
    const VX3DMesh::Vertex& v = mesh.vertices[0];
    EXPECT_EQ(v.normal, Vector3(0, 0, -1));
    EXPECT_EQ(v.texCoord[0], 0.0f);
    EXPECT_EQ(v.texCoord[1], 0.0f);
    ASSERT_EQ(scene->materials.size(), 1u);
    EXPECT_EQ(mesh.firstFaceGroup.triangles[0].material, scene->materials[0]);
}

// Two unit quads meeting at 30 degrees along the edge x = 1.
struct HingeCase {
    // The surface's limit in radians, compared with the 30 degrees (0.5236) between the quads.
    float smoothing;
    bool twoSurfaces;
    bool twoLists;
    int vertices;  // 6 when the hinge's points share one normal, else 8
};

TEST(SceneBuilderLWO2, AngleSmoothingStaysWithinTheAngleTheSurfaceAndTheList) {
    // Two quads have eight corners, and sharing both hinge points leaves six vertices. 0.6 is
    // above 0.5236 and smooths, 0.5 is below it, and zero or a negative angle turns smoothing off.
    // In the last two cases 0.6 would be enough, but a different surface or polygon list keeps the
    // normals apart.
    const HingeCase cases[] = {{0.6f, false, false, 6}, {0.5f, false, false, 8}, {0.0f, false, false, 8},
                               {-1.0f, false, false, 8}, {0.6f, true, false, 8}, {0.6f, false, true, 8}};
    const float c = std::cos(0.5235988f), s = std::sin(0.5235988f);
    for (const HingeCase& h : cases) {
        Model_LWO2 model;
        Surface_LWO2* first = model.getSurface("first", true);
        Surface_LWO2* second = h.twoSurfaces ? model.getSurface("second", true) : first;
        first->smoothingAngle = second->smoothingAngle = h.smoothing;
        Layer_LWO2* layer = model.getLayer(0);
        PointList_LWO2* points = layer->addPointList();
        // Points 4 and 5 lie one unit from the hinge along the tilted direction, so both quads
        // have the same area and weigh equally in the summed normal.
        points->points = {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(1, 1, 0), Vector3(0, 1, 0),
                          Vector3(1 + c, 0, s), Vector3(1 + c, 1, s)};
        if (h.twoLists) {
            addPolygons(layer, points, {{0, 1, 2, 3}}, first);
            addPolygons(layer, points, {{1, 4, 5, 2}}, second);
        } else {
            PolygonList_LWO2* list = addPolygons(layer, points, {{0, 1, 2, 3}, {1, 4, 5, 2}}, first);
            // When there is only one surface, second equals first and this changes nothing.
            list->polygons[1]->surface = second;
        }
        SceneHolder scene(buildSceneFromLWO2(model, "", -1, 1.0f));
        const VX3DMesh& mesh = *scene->meshes[0];
        EXPECT_EQ(mesh.vertexCount, h.vertices) << h.smoothing << h.twoSurfaces << h.twoLists;
        if (h.vertices == 6) {
            // The hinge's normal halves the angle: the sum of two equal raw normals.
            const Vector3 hinge = cornerPosition(mesh, 0, 1);  // point 1 at (1, 0, 0)
            ASSERT_EQ(hinge, Vector3(1, 0, 0));
            // Reversing (0, 1, 2) into (2, 1, 0) leaves the middle corner in place, so index 1 is
            // still point 1. Half of 30 degrees is 15, or 0.2617994 radians.
            const Vector3 n = mesh.vertices[mesh.firstFaceGroup.triangles[0].indices[1]].normal;
            EXPECT_NEAR(std::fabs(n.x), std::sin(0.2617994f), 1e-6);
            EXPECT_NEAR(n.z, -std::cos(0.2617994f), 1e-6);
        }
    }
}

TEST(SceneBuilderLWO2, UnusedSurfacesLeaveNoMaterial) {
    Model_LWO2 model;
    model.getSurface("unused", true);
    Surface_LWO2* used = model.getSurface("used", true);
    Layer_LWO2* layer = model.getLayer(0);
    PointList_LWO2* points = addSquare(layer, 0);
    addPolygons(layer, points, {{0, 1, 2}}, used);
    addPolygons(layer, points, {{0, 0, 0}});  // degenerate: dropped, so the default goes too
    SceneHolder scene(buildSceneFromLWO2(model, "", -1, 1.0f));
    ASSERT_EQ(scene->materials.size(), 1u);
    EXPECT_EQ(scene->materials[0]->getName(), "used");
    // A third reference here would mean the builder had kept its own and the material would
    // outlive the scene.
    EXPECT_EQ(scene->materials[0]->refCount, 2);  // the scene and the one triangle
    EXPECT_EQ(scene->meshes[0]->firstFaceGroup.triangleCount, 1);
}

TEST(SceneBuilderLWO2, PolygonsWithBadCornersOrAStrangeSurfaceBuildSafely) {
    Model_LWO2 model;
    Surface_LWO2 stranger("stranger");  // not the model's: only a model made in code has one
    // A positive angle asks for smoothing, so that step has to cope with the unknown surface as
    // well.
    stranger.smoothingAngle = 1.0f;
    Layer_LWO2* layer = model.getLayer(0);
    PointList_LWO2* points = addSquare(layer, 0);
    addPolygons(layer, points, {{0, 1, 2}, {0, 1, 2, 3}}, &stranger);
    // The square has points 0 to 3, so 4 is one past the end. The three triangles come from the
    // list above: one from the triangle, two from the quad.
    addPolygons(layer, points, {{0, 1, 4}, {-1, 1, 2}});  // corners outside the list: left out
    SceneHolder scene(buildSceneFromLWO2(model, "", -1, 1.0f));
    EXPECT_EQ(scene->meshes[0]->firstFaceGroup.triangleCount, 3);
    ASSERT_EQ(scene->materials.size(), 1u);
    EXPECT_EQ(scene->materials[0]->getName(), "");  // the default
}

TEST(SceneBuilderLWO2, TexturedUVMapsReachTheVertices) {
    Model_LWO2 model;
    model.clips.push_back(std::make_unique<StilClip_LWO2>(1, "wood.tga"));
    Surface_LWO2* wood = model.getSurface("wood", true);
    auto block = std::make_unique<IMAPSurfaceBlock_LWO2>();
    // The links are by value: 1 must equal the clip's index, and "uv" must be the name of both
    // maps added below.
    block->imageIndex = 1;
    block->projection = kProjectionUV;
    block->uvMapName = "uv";
    wood->colourBlocks.push_back(std::move(block));
    Layer_LWO2* layer = model.getLayer(0);
    PointList_LWO2* points = addSquare(layer, 0);
    PolygonList_LWO2* list = addPolygons(layer, points, {{0, 1, 2}}, wood);
    VertexMap_LWO2* uv = model.addVertexMap(points, "uv");
    for (int i = 0; i < 3; ++i) uv->values[i] = {float(i), 0.5f, true};
    // The entry for polygon 0 overrides the point map, so point 1 gets 9 instead of 1, while
    // points 0 and 2 keep their own values.
    model.addPolygonVertexMap(list, "uv")->entries.push_back({0, 1, 9.0f, 9.0f});
    SceneHolder scene(buildSceneFromLWO2(model, "", -1, 1.0f));
    const VX3DMesh& mesh = *scene->meshes[0];
    ASSERT_EQ(mesh.vertexCount, 3);
    // Corners in the order (2, 1, 0).
    EXPECT_EQ(mesh.vertices[0].texCoord[0], 2.0f);
    EXPECT_EQ(mesh.vertices[1].texCoord[0], 9.0f);
    EXPECT_EQ(mesh.vertices[2].texCoord[0], 0.0f);
    EXPECT_EQ(scene->materials[0]->getTextureMaps(), "wood.tga");
}

TEST(SceneBuilderLWO2, SceneToFileToSceneKeepsPositionsAndCornerOrder) {
    auto* material = new VX3DMaterial;
    material->setName("paint");
    material->setTextureMap("paint.tga");
    material->diffuse[0] = 200;
    material->specular[0] = 128;
    material->shininess = 64;
    auto* mesh = new VX3DMesh;
    mesh->setName("box");
    mesh->setVertexCount(5, false);
    const Vector3 positions[5] = {Vector3(0, 0, 1), Vector3(2, 0, 1), Vector3(2, 3, -1), Vector3(0, 3, 4),
                                  Vector3(5, 5, 5)};
    for (int i = 0; i < 5; ++i) {
        mesh->vertices[i].position = positions[i];
        // Steps of an eighth and a quarter are exact in binary, so the coordinates can be compared
        // with EXPECT_EQ after the round trip.
        mesh->vertices[i].texCoord[0] = 0.125f * i;
        mesh->vertices[i].texCoord[1] = 1.0f - 0.25f * i;
    }
    mesh->firstFaceGroup.setTriangleCount(2, false);
    const uint32_t corners[2][3] = {{0, 1, 2}, {0, 2, 3}};
    for (int t = 0; t < 2; ++t) {
        std::copy(corners[t], corners[t] + 3, mesh->firstFaceGroup.triangles[t].indices);
        mesh->firstFaceGroup.triangles[t].setMaterial(material);
    }
    // The only use of vertex 4, added with no material.
    const uint32_t strip[4] = {1, 4, 2, 3};
    mesh->firstFaceGroup.addStrip(nullptr, 4, strip);
    auto* source = new VX3DScene;
    source->addMaterial(material);
    source->addMesh(mesh);
    // The scene and the triangles hold their own references, so the test gives up its own and
    // releasing the scene later frees everything.
    material->release();
    mesh->release();

    auto model = makeModelLWO2FromScene(*source);
    // Released before the model is written, so the model must not depend on the scene's data.
    // Doing it ahead of the assertion also frees the scene when the conversion fails.
    source->release();
    ASSERT_NE(model, nullptr);
    auto back = testlwo2::readBytes(writeLWO2Bytes(*model));
    ASSERT_NE(back, nullptr);
    SceneHolder scene(buildSceneFromLWO2(*back, "", -1, 1.0f));
    ASSERT_EQ(scene->meshes.size(), 1u);
    const VX3DMesh& out = *scene->meshes[0];
    EXPECT_EQ(out.getName(), "box");
    // The builder reverses corners, so (0, 1, 2) must be stored as (2, 1, 0) to come back
    // unchanged, first corner included. The strip 1, 4, 2, 3 unrolls into (1, 4, 2) and (4, 2, 3);
    // the second is turned round to keep the winding, which gives (3, 2, 4).
    const uint32_t expected[4][3] = {{0, 1, 2}, {0, 2, 3}, {1, 4, 2}, {3, 2, 4}};
    ASSERT_EQ(out.firstFaceGroup.triangleCount, 4);
    for (int t = 0; t < 4; ++t) {
        for (int c = 0; c < 3; ++c) {
            const VX3DMesh::Vertex& v = out.vertices[out.firstFaceGroup.triangles[t].indices[c]];
            EXPECT_EQ(v.position, positions[expected[t][c]]) << t << c;
            // Only the first two triangles carry the textured material; the strip's coordinates
            // are not compared.
            if (t < 2) {
                EXPECT_EQ(v.texCoord[1], 1.0f - 0.25f * expected[t][c]) << t << c;
            }
        }
    }
    const VX3DMaterial* paint = out.firstFaceGroup.triangles[0].material;
    EXPECT_EQ(paint->getName(), "paint");
    EXPECT_EQ(paint->getTextureMaps(), "paint.tga");
    EXPECT_EQ(paint->diffuse[0], 200);
    EXPECT_EQ(paint->shininess, 64);
    EXPECT_NE(out.firstFaceGroup.triangles[2].material, paint);  // the strip had no material
}

} // namespace
} // namespace vx3d
