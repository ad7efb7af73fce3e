// The readers on files no writer of this project made: a 3DS file written by another program
// and LWO2, LWS and ASE files laid out by hand from the formats' public descriptions
// (testdata/README.md tells how each was made). The project's own writers share the readers'
// tables, so only files like these show a misreading of the formats themselves.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/files/MemoryFile.h"
#include "engine/import/Reader3DS.h"
#include "engine/import/ReaderASE.h"
#include "engine/import/ReaderLWO2.h"
#include "engine/import/ReaderLWS.h"
#include "engine/tests/support/TestFolders.h"

namespace vx3d {
namespace {

// Reads a test file whole. Binary mode keeps line endings untouched, and the stream buffer
// iterator does not skip white space as formatted input would. A file that can't be opened records
// a failure but does not stop the test: the caller gets an empty vector.
std::vector<uint8_t> testdataBytes(const std::string& name) {
    std::ifstream in(test_folders::testDataFolder() + "/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The same bytes as text, with the line endings the file has on disk.
std::string testdataText(const std::string& name) {
    const std::vector<uint8_t> bytes = testdataBytes(name);
    return std::string(bytes.begin(), bytes.end());
}

// Finds a material by name, so the test doesn't depend on their order in the file; returns null
// when no name matches.
const Material_3DS* material3DS(const Scene_3DS& scene, const std::string& name) {
    for (const auto& m : scene.materials) {
        if (m->name == name) return m.get();
    }
    return nullptr;
}

TEST(IndependentFiles, A3DSFileOfAnotherWriter) {
    auto file = createMemoryFile();
    const std::vector<uint8_t> bytes = testdataBytes("3ds/assimp-quad-and-triangle.3ds");
    file->openWrite();
    file->write(bytes.data(), 1, bytes.size());
    file->close();
    std::string reason;
    // The reason is printed by the assertion below if the reader returns null.
    const auto scene = read3DS(file.get(), &reason);
    ASSERT_NE(scene, nullptr) << reason;

    ASSERT_EQ(scene->materials.size(), 3u);
    const Material_3DS* wood = material3DS(*scene, "Wood_1");
    const Material_3DS* red = material3DS(*scene, "Red_2");
    ASSERT_NE(wood, nullptr);
    ASSERT_NE(red, nullptr);
    // The writer gives colours as floats only.
    EXPECT_EQ(wood->diffuse, (RGB_3DS{204, 153, 102}));
    EXPECT_EQ(red->diffuse, (RGB_3DS{255, 0, 0}));
    ASSERT_NE(wood->textureMap, nullptr);
    EXPECT_EQ(wood->textureMap->getFileName(), "wood.tga");
    EXPECT_EQ(red->textureMap, nullptr);

    ASSERT_EQ(scene->meshes.size(), 2u);
    const Trimesh_3DS& quad = *scene->meshes[0];
    EXPECT_EQ(quad.name, "Quad_Quad_0");
    // Four vertices for two triangles: the faces share corners, and the second one's last corner
    // is vertex 3.
    ASSERT_EQ(quad.vertices.size(), 4u);
    EXPECT_EQ(quad.vertices[2].x, 2.0f);
    EXPECT_EQ(quad.vertices[2].z, 3.0f);
    EXPECT_EQ(quad.vertices[2].u, 1.0f);
    EXPECT_EQ(quad.vertices[2].v, 1.0f);
    EXPECT_EQ(quad.vertices[3].u, 0.0f);
    EXPECT_EQ(quad.vertices[3].v, 1.0f);
    ASSERT_EQ(quad.faces.size(), 2u);
    EXPECT_EQ(quad.faces[1].c, 3);
    EXPECT_EQ(quad.faces[0].material, wood);
    EXPECT_EQ(quad.faces[1].material, wood);
    // Matches the two quad faces that hold this material.
    EXPECT_EQ(wood->usageCount, 2);
    const Trimesh_3DS& triangle = *scene->meshes[1];
    ASSERT_EQ(triangle.vertices.size(), 3u);
    ASSERT_EQ(triangle.faces.size(), 1u);
    EXPECT_EQ(triangle.faces[0].material, red);

    // Keyframer: the nodes named for the objects (no such mesh) are passed over; each mesh
    // node takes the nearest earlier kept node of a lower level as parent.
    ASSERT_EQ(scene->instances.size(), 2u);
    EXPECT_EQ(scene->instances[0]->mesh, &quad);
    EXPECT_EQ(scene->instances[0]->parent, nullptr);
    EXPECT_EQ(scene->instances[1]->mesh, &triangle);
    EXPECT_EQ(scene->instances[1]->parent, scene->instances[0].get());
}

TEST(IndependentFiles, AnLWO2FileLaidOutByHand) {
    std::string reason;
    const auto model = readLWO2Bytes(testdataBytes("lwo2/handmade-quad-and-triangle.lwo"), "handmade.lwo", &reason);
    ASSERT_NE(model, nullptr) << reason;
    ASSERT_EQ(model->layers.size(), 1u);
    const Layer_LWO2& layer = *model->layers[0];
    EXPECT_EQ(layer.name, "Layer 1");
    ASSERT_EQ(layer.pointLists.size(), 1u);
    // One list holds the points of both polygons, the quad's four and the triangle's three, so the
    // triangle ends at index 6.
    ASSERT_EQ(layer.pointLists[0]->getCount(), 7);
    EXPECT_EQ(layer.pointLists[0]->points[6].y, 1.0f);
    ASSERT_EQ(layer.polygonLists.size(), 1u);
    const PolygonList_LWO2& polygons = *layer.polygonLists[0];
    ASSERT_EQ(polygons.polygons.size(), 2u);
    EXPECT_EQ(polygons.polygons[0]->getVertexCount(), 4);
    EXPECT_EQ(polygons.polygons[0]->getVertexIndex(3), 3);
    EXPECT_EQ(polygons.polygons[1]->getVertexCount(), 3);
    EXPECT_EQ(polygons.polygons[1]->getVertexIndex(2), 6);
    // Compares pointers, not names: the polygon must hold the very surface the model returns. Two
    // nulls would also compare equal, which is why wood and red are checked against null further
    // down.
    ASSERT_EQ(polygons.polygons[0]->surface, model->getSurface("Wood", false));
    ASSERT_EQ(polygons.polygons[1]->surface, model->getSurface("Red", false));

    const Surface_LWO2* wood = model->getSurface("Wood", false);
    ASSERT_NE(wood, nullptr);
    EXPECT_FLOAT_EQ(wood->colour[1], 0.6f);
    ASSERT_EQ(wood->colourBlocks.size(), 1u);
    // The cast gives null if the block is of another kind, so the assertion checks the type as
    // well.
    const auto* block = dynamic_cast<const IMAPSurfaceBlock_LWO2*>(wood->colourBlocks[0].get());
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->projection, kProjectionUV);
    EXPECT_EQ(block->getUVMapName(), "UVMap");
    // A block names its image only by index; the path is reached through the model's clip with
    // that index.
    const auto* clip = dynamic_cast<const StilClip_LWO2*>(model->findClip(block->imageIndex));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getFileName(), "images/wood.tga");
    const Surface_LWO2* red = model->getSurface("Red", false);
    ASSERT_NE(red, nullptr);
    EXPECT_FLOAT_EQ(red->diffuse, 0.75f);

    // The lookup takes the point list as well as the name, because the map's values are indexed by
    // that list's points.
    const VertexMap_LWO2* uvs = model->findVertexMap("UVMap", layer.pointLists[0].get());
    ASSERT_NE(uvs, nullptr);
    // Only the first four points, those of the quad, need values here, so a longer array passes
    // too.
    ASSERT_GE(uvs->values.size(), 4u);
    EXPECT_EQ(uvs->values[2].u, 1.0f);
    EXPECT_EQ(uvs->values[2].v, 1.0f);
    EXPECT_EQ(uvs->values[3].u, 0.0f);
}

TEST(IndependentFiles, AnLWSFileLaidOutByHand) {
    std::string reason;
    const auto scene = readLWSText(testdataText("lws/handmade-parented-items.lws"), "handmade.lws", &reason);
    ASSERT_NE(scene, nullptr) << reason;
    EXPECT_EQ(scene->framesPerSecond, 30.0f);
    // Slots keep a null pointer for the null object so that item numbers still index them: 0 is
    // base, 1 the null object and 2 arm. The objects list leaves it out and has two entries.
    ASSERT_EQ(scene->objectSlots.size(), 3u);
    EXPECT_EQ(scene->objectSlots[1], nullptr);  // the null object
    ASSERT_EQ(scene->objects.size(), 2u);
    const Object_LWS3& base = *scene->objects[0];
    const Object_LWS3& arm = *scene->objects[1];
    EXPECT_EQ(base.getFileName(), "objects/base.lwo");
    EXPECT_EQ(base.pivot.y, 0.5f);
    EXPECT_EQ(arm.parent, &base);
    ASSERT_EQ(arm.envelopes.size(), 9u);
    EXPECT_EQ(arm.envelopes[3]->keyCount, 2);
    // Channel 3 is the first rotation channel. Its value is in radians: one second in, it is
    // halfway to a quarter turn, about 0.785.
    EXPECT_NEAR(arm.envelopes[3]->evaluate(1.0), 1.5707963 / 2, 1e-6);
    // Channel 1 is the y position.
    EXPECT_EQ(arm.envelopes[1]->evaluate(0.0), 1.0);

    ASSERT_EQ(scene->lights.size(), 1u);
    const Light_LWS3& light = *scene->lights[0];
    EXPECT_EQ(light.getName(), "Light");
    EXPECT_EQ(light.parent, &arm);  // item 2 counts the null object
    EXPECT_EQ(light.lightType, 1);
    EXPECT_FLOAT_EQ(light.colour[2], 0.8f);
    EXPECT_FLOAT_EQ(light.intensity, 0.75f);
    EXPECT_EQ(light.range, 20.0f);
    ASSERT_EQ(scene->cameras.size(), 1u);
    EXPECT_EQ(scene->cameras[0]->getName(), "Camera");
    EXPECT_EQ(scene->cameras[0]->parent, &base);
    // Channel 2 is the z position.
    EXPECT_EQ(scene->cameras[0]->envelopes[2]->evaluate(0.0), -6.0);
}

TEST(IndependentFiles, AnASEExportLaidOutByHand) {
    std::string reason;
    const auto scene = readASEText(testdataText("ase/handmade-max-export.ase"), &reason);
    ASSERT_NE(scene, nullptr) << reason;
    EXPECT_EQ(scene->frameSpeed, 30.0f);
    // 160 ticks a frame at 30 frames a second make 4800 ticks a second, the tick rate of 3ds Max.
    EXPECT_EQ(scene->ticksPerFrame, 160);
    ASSERT_EQ(scene->materials.size(), 1u);
    const Material_ASE& multi = *scene->materials[0];
    EXPECT_EQ(multi.name, "Multi");
    // The faces choose between these by materialId: 0 is Wood and 1 is Red.
    ASSERT_EQ(multi.subMaterials.size(), 2u);
    EXPECT_EQ(multi.subMaterials[0]->name, "Wood");
    // The path is kept as written, with its drive and backslashes.
    EXPECT_EQ(multi.subMaterials[0]->diffuseBitmap, "C:\\maps\\wood.tga");
    EXPECT_FLOAT_EQ(multi.subMaterials[0]->diffuse[1], 0.6f);
    EXPECT_EQ(multi.subMaterials[1]->name, "Red");
    // A sub-material without a bitmap has an empty name.
    EXPECT_EQ(multi.subMaterials[1]->diffuseBitmap, "");

    ASSERT_EQ(scene->geometry.size(), 1u);  // the helper object is passed over
    const Mesh_ASE& quad = *scene->geometry[0];
    EXPECT_EQ(quad.name, "Quad");
    // The parent is kept as a name, even though the helper it names gets no entry in the geometry
    // list.
    EXPECT_EQ(quad.parentName, "Dummy01");
    ASSERT_EQ(quad.vertices.size(), 4u);
    EXPECT_EQ(quad.vertices[2].y, 3.0f);
    ASSERT_EQ(quad.faces.size(), 2u);
    EXPECT_EQ(quad.faces[1].c, 3);
    EXPECT_EQ(quad.faces[0].materialId, 0);
    EXPECT_EQ(quad.faces[1].materialId, 1);
    EXPECT_EQ(quad.faces[0].smoothingGroups, 1u);
    // Faces store the looked-up coordinates per corner, not texture vertex indices, so corner 1 of
    // the second face holds the (1, 1) of texture vertex 2.
    EXPECT_EQ(quad.faces[1].u[1], 1.0f);  // texture vertex 2
    EXPECT_EQ(quad.faces[1].v[1], 1.0f);
    EXPECT_EQ(quad.faces[1].u[2], 0.0f);  // texture vertex 3
    EXPECT_EQ(quad.faces[1].v[2], 1.0f);
    // An index into the scene's materials, here the one named Multi.
    EXPECT_EQ(quad.materialRef, 0);

    ASSERT_EQ(scene->lights.size(), 1u);
    EXPECT_EQ(scene->lights[0]->position.z, 3.0f);
}

} // namespace
} // namespace vx3d
