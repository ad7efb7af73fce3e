/*
 * Takes a scene to 3DS bytes and back through loadModel, and checks that refused files are logged
 * with their reasons. The fixture converts the scene from makeModel to inches, then stores the
 * bytes once as they are and once under each of two ciphers, so that one set of checks serves
 * three file extensions. Readers are registered before each fixture test and cleared after it. A
 * last test calls the scene converter directly to check names and faces.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/files/Encipher.h"
#include "engine/files/ModelLoader.h"
#include "engine/import/ModelImporters.h"
#include "engine/import/SceneTo3DS.h"
#include "engine/import/Writer3DS.h"
#include "engine/platform/Log.h"
#include "engine/render/TriMeshCreationObject.h"
#include "engine/scene/VX3DCamera.h"
#include "engine/scene/VX3DLight.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DMeshNode.h"
#include "engine/scene/VX3DScene.h"
#include "engine/tests/TempFolder.h"
#include "engine/tests/TestFiles.h"

namespace vx3d {
namespace {

// Metres in an inch; its inverse scales the model for writing.
constexpr double kInch = 0.0254;

// A model as an asset recipe makes it: a pyramid and a plate from the mesh builder with a textured material,
// placed by a keyed mesh node under a helper, with a spot light and a camera.
VX3DScene* makeModel() {
    auto* scene = new VX3DScene;
    auto* material = new VX3DMaterial;
    material->setName("paint");
    material->setColour(0xFF3366CCu);
    material->setTextureMap("paint.tga");
    material->flags = MAT_TEXTURED;
    VX3DVertexFormat format;
    format.setPositionNormalTexCoord();
    TriMeshCreationObject builder(format);
    // The builder applies the current coordinate and normal to the vertices added after they are
    // set, so the whole pyramid shares this coordinate and only the normal changes from face to
    // face.
    builder.setTexCoord(0.5f, 0.25f);
    const Vector3 apex(0, 2, 0), a(-1, 0, 1), b(1, 0, 1), c(0, 0, -1);
    for (const auto& face : {std::array{apex, a, b}, std::array{apex, b, c}, std::array{apex, c, a},
                             std::array{a, c, b}}) {
        builder.setNormalFromTriangle(face[0], face[1], face[2]);
        builder.addTriangle(face[0], face[1], face[2]);
    }
    builder.setNormal({0, -1, 0});  // a flat plate under it, as a strip
    builder.setTexCoord(1.0f, 0.0f);
    builder.addVertex(-2, -1, -2);
    builder.addVertex(2, -1, -2);
    builder.addVertex(-2, -1, 2);
    builder.addVertex(2, -1, 2);
    // Four strip vertices make two triangles, which with the pyramid's four faces give the six
    // that the loading test expects.
    builder.addTriangleStrip(4);
    builder.weldVertices();
    VX3DMesh* mesh = builder.createMesh(material);
    mesh->setName("body");
    scene->addMaterial(material);
    scene->addMesh(mesh);
    auto* helper = new VX3DHelperNode;
    helper->setName("rig");
    scene->addHelperNode(helper);
    auto* node = new VX3DMeshNode(mesh);
    node->setPositionKeyCount(1);
    // Time 99 and position (1, 2, 3): a time other than zero shows that key times survive the
    // file.
    node->positionKeys[0] = {99, 1.0f, 2.0f, 3.0f};
    node->setParent(helper);
    scene->addMeshNode(node);
    auto* light = new VX3DLight;
    light->setName("lamp");
    light->setSpot({0, 3, 0}, 0.4f, 0.3f, 10.0f, 0);
    light->spotPitch = -1.0f;
    light->spotHeading = 0.5f;
    scene->addLight(light);
    auto* camera = new VX3DCamera;
    camera->setName("driver");
    camera->placement.translate(0, 1.5f, 0.5f);
    camera->placement.rotateY(0.25f);
    scene->addCamera(camera);
    // Drops the creation references. The scene returned here keeps the objects alive, so the
    // caller has only the scene to release.
    for (VX3DObject* o : std::initializer_list<VX3DObject*>{material, mesh, helper, node, light, camera}) o->release();
    return scene;
}

// Compares each component by itself, so a failure shows which axis is off.
void expectNear(const Vector3& a, const Vector3& b, double tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class ModelImporters : public ::testing::Test {
protected:
    // A failed assertion in here keeps the test body from running, but TearDown still runs and
    // clears the readers.
    void SetUp() override {
        registerModelImporters();
        VX3DScene* model = makeModel();
        // Scales metres to inches, the unit the loader is told to expect: 1 m is stored as about
        // 39.37 and comes back as 1 after the factor 0.0254.
        bytes = write3DSBytes(*sceneTo3DS(*model, static_cast<float>(1.0 / kInch)));
        model->release();
        ASSERT_FALSE(bytes.empty());
        writeTestFile(folder.path / "car.3ds", std::string(bytes.begin(), bytes.end()));
        for (auto [name, scheme] : {std::pair{"car.msh", CipherScheme::First}, std::pair{"car.msx", CipherScheme::Second}}) {
            // Enciphering works in place, so each scheme gets its own copy and the plain bytes
            // stay intact for the next.
            std::vector<uint8_t> enciphered = bytes;
            ASSERT_TRUE(encipherBuffer(scheme, enciphered.data(), enciphered.size()));
            writeTestFile(folder.path / name, std::string(enciphered.begin(), enciphered.end()));
        }
    }
    void TearDown() override { clearModelReaders(); }

    TempFolder folder{"model_importers"};
    std::vector<uint8_t> bytes;
};

TEST_F(ModelImporters, AWrittenModelLoadsBackThroughEveryRowInMetres) {
    // A second, equal model to compare with, as SetUp has already released its own.
    VX3DScene* model = makeModel();
    const VX3DMesh& source = *model->meshes[0];
    for (const char* name : {"car.3ds", "car.msh", "car.msx"}) {
        SCOPED_TRACE(name);
        // The first flag asks for animation, without which no helper nodes are built; the second
        // turns inches into metres.
        VX3DScene* loaded = loadModel(folder.file(name), true, true, 1.0f, false);
        ASSERT_NE(loaded, nullptr);
        ASSERT_EQ(loaded->meshes.size(), 1u);
        const VX3DMesh& mesh = *loaded->meshes[0];
        EXPECT_EQ(mesh.getName(), "body");
        // The corners come back in metres with their flat normals; every face of the builder's
        // strips and triangles is there.
        EXPECT_EQ(mesh.vertexCount, source.vertexCount);
        for (int v = 0; v < mesh.vertexCount; ++v) {
            // The trip through 3DS may reorder vertices, so each loaded one is looked up among the
            // source's instead of being compared by index.
            bool found = false;
            for (int s = 0; s < source.vertexCount && !found; ++s) {
                const VX3DMesh::Vertex& a = mesh.vertices[v];
                const VX3DMesh::Vertex& b = source.vertices[s];
                // Positions and normals pass through scaling and axis changes and need a
                // tolerance. The texture coordinates, 0.5 and 1.0, are exact in a float and are
                // compared for equality.
                found = Vector3::difference(a.position, b.position).length() < 1e-5 &&
                        Vector3::difference(a.normal, b.normal).length() < 1e-5 && a.texCoord[0] == b.texCoord[0];
            }
            EXPECT_TRUE(found) << v;
        }
        EXPECT_EQ(mesh.firstFaceGroup.triangleCount, 6);
        ASSERT_EQ(loaded->materials.size(), 1u);
        const VX3DMaterial& material = *loaded->materials[0];
        EXPECT_EQ(material.getName(), "paint");
        EXPECT_EQ(material.getTextureMaps(), "paint.tga");
        EXPECT_EQ(material.diffuse[0], model->materials[0]->diffuse[0]);
        EXPECT_EQ(material.diffuse[3], 255);

        ASSERT_EQ(loaded->meshNodes.size(), 1u);
        const VX3DMeshNode& node = *loaded->meshNodes[0];
        ASSERT_EQ(node.positionKeys.size(), 1u);
        EXPECT_EQ(node.positionKeys[0].time, 99u);
        expectNear({node.positionKeys[0].x, node.positionKeys[0].y, node.positionKeys[0].z}, {1, 2, 3}, 1e-5);
        ASSERT_EQ(loaded->helperNodes.size(), 1u);
        EXPECT_EQ(node.parent, loaded->helperNodes[0]);

        ASSERT_EQ(loaded->lights.size(), 1u);
        const VX3DLight& light = *loaded->lights[0];
        EXPECT_EQ(light.getName(), "lamp");
        EXPECT_NEAR(light.cutoffAngle, 0.4, 1e-5);
        EXPECT_NEAR(light.innerAngle, 0.3, 1e-5);
        EXPECT_NEAR(light.spotPitch, -1.0, 1e-5);
        EXPECT_NEAR(light.spotHeading, 0.5, 1e-5);
        // The range is a scaled length of 10, where float rounding is coarser than near 1, hence
        // the wider tolerance.
        EXPECT_NEAR(light.range, 10.0, 1e-4);
        ASSERT_EQ(loaded->cameras.size(), 1u);
        // Compares the whole 4 x 4 placement, so an error in either the camera's turn or its
        // position shows.
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(loaded->cameras[0]->placement[i], model->cameras[0]->placement[i], 1e-5) << i;
        loaded->release();
    }
    model->release();
}

TEST_F(ModelImporters, InchUnitsOnlyScaleWhenAsked) {
    // Both scenes come from the same bytes and differ only in the unit flag, so their vertices can
    // be compared by index.
    VX3DScene* inches = loadModel(folder.file("car.msx"), false, false, 1.0f, false);
    VX3DScene* metres = loadModel(folder.file("car.msx"), false, true, 1.0f, false);
    ASSERT_TRUE(inches && metres);
    const VX3DMesh& a = *inches->meshes[0];
    const VX3DMesh& b = *metres->meshes[0];
    ASSERT_EQ(a.vertexCount, b.vertexCount);
    for (int v = 0; v < a.vertexCount; ++v) {
        expectNear(b.vertices[v].position, a.vertices[v].position.scaled(static_cast<float>(kInch)), 1e-5);
    }
    EXPECT_TRUE(inches->helperNodes.empty());  // not animated
    inches->release();
    metres->release();

    // The extension selects an enciphered row, and this text doesn't decipher to a model.
    writeTestFile(folder.path / "broken.msh", "not a model");
    EXPECT_EQ(loadModel(folder.file("broken.msh"), false, true, 1.0f, false), nullptr);
}

TEST_F(ModelImporters, ARefusedModelOfEveryFormatIsLoggedWithTheReadersReason) {
    // The log has to be open before the first load, because the checks search the text collected
    // since then.
    logOpen();
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"bad.3ds", "not a model", "it is not a 3DS file"},
        {"deep.3ds", "", "its node hierarchy runs too deep"},
        {"bad.ase", "*3DSMAX_ASCIIEXPORT 110\n", "it does not start with \"*3DSMAX_ASCIIEXPORT 200\""},
        {"bad.lwo", "FORM\0\0\0\4LWOB", "it is not an LWO2 form of its own length"},
        {"bad.lws", "LWSC\n3\nAmbientIntensity 1.0e99999\n", "it holds a number that is not finite"},
        {"bad.vxm", "VXSC", "Could not read data from file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because the table is constant and the deep file's bytes are filled in below.
        std::string bytes = c.bytes;
        if (bytes.empty()) {
            // A 3DS keyframer of dummies, each one level below the one before.
            Scene_3DS deep;
            for (int i = 0; i < 300; ++i) {
                deep.dummies.push_back(std::make_unique<Dummy_3DS>());
                // Each dummy hangs under the one before, a chain of 300 levels that the writer
                // stores and the reader refuses. The raw parent pointers stay valid while the
                // vector grows, because it moves only the owning pointers and not the dummies.
                deep.dummies.back()->parent = i > 0 ? deep.dummies[size_t(i) - 1].get() : nullptr;
            }
            const std::vector<uint8_t> written = write3DSBytes(deep);
            bytes.assign(written.begin(), written.end());
        }
        writeTestFile(folder.path / c.name, bytes);
        const std::string path = folder.file(c.name);
        EXPECT_EQ(loadModel(path, false, false, 1.0f, false), nullptr);
        const std::string line = "Failed to load model file \"" + path + "\": " + c.reason;
        // The log gathers the lines of the earlier rows too; the path in the searched text ties
        // the reason to this row's file.
        EXPECT_NE(getCollectedLogText().find(line), std::string::npos) << line << "\n" << getCollectedLogText();
    }
    // The reader's own line names the file as the user finds it on disk, '/' separated.
    const std::string readerLine = "3DS file \"" + folder.file("deep.3ds") + "\" refused: its node hierarchy";
    EXPECT_NE(getCollectedLogText().find(readerLine), std::string::npos) << getCollectedLogText();
    logClose();
}

TEST(SceneTo3DS, NamesStayApartAndUnstorableFacesLeave) {
    VX3DScene scene;
    for (int i = 0; i < 3; ++i) {
        auto* mesh = new VX3DMesh;
        // Two equal names too long for the format, and one empty name.
        mesh->setName(i < 2 ? "a_very_long_mesh_name" : "");
        mesh->setVertexCount(3, false);
        mesh->firstFaceGroup.setTriangleCount(2, false);
        // Index 2 is the last of three vertices, so this face can be stored; the next one's 7
        // names none and the face is dropped.
        mesh->firstFaceGroup.triangles[0].indices[2] = 2;
        mesh->firstFaceGroup.triangles[1].indices[2] = 7;  // past the vertices
        scene.addMesh(mesh);
        mesh->release();
    }
    auto converted = sceneTo3DS(scene, 1.0f);
    ASSERT_EQ(converted->meshes.size(), 3u);
    EXPECT_EQ(converted->meshes[0]->name, "a_very_long");
    // The number must fit within the same 11 characters, so the name is cut to nine before "#1" is
    // added.
    EXPECT_EQ(converted->meshes[1]->name, "a_very_lo#1");
    EXPECT_EQ(converted->meshes[2]->name, "");
    // Only the first of the two triangles is left.
    EXPECT_EQ(converted->meshes[0]->faces.size(), 1u);
}

} // namespace
} // namespace vx3d
