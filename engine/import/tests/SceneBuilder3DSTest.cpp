/*
 * Fills in 3DS models by hand, converts them and checks the engine objects that come out. The
 * small add helpers put meshes, materials and instances into a Scene_3DS, build passes it to the
 * scene builder under a fixed path, and a SceneHolder releases the result. Most expected vectors
 * follow from one change of axes: a file point (x, y, z) becomes (x, z, -y), times the scale. The
 * first tests call the key, material and matrix conversions directly, and the later ones check
 * them at work in the whole build.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/import/Convert3DS.h"
#include "engine/import/SceneBuilder3DS.h"
#include "engine/math/MathConstants.h"
#include "engine/scene/VX3DCamera.h"
#include "engine/scene/VX3DLight.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DMeshNode.h"
#include "engine/scene/VX3DScene.h"

namespace vx3d {
namespace {

// Releases the built scene at the end of a test.
struct SceneHolder {
    // The holder takes over the caller's hold on the scene. It is meant to stay a local variable:
    // a copy would release the same scene a second time.
    explicit SceneHolder(VX3DScene* scene) : scene(scene) {}
    ~SceneHolder() { if (scene) scene->release(); }
    VX3DScene* operator->() const { return scene; }
    VX3DScene* scene;
};

// The returned reference is to the mesh itself, which the model owns through a pointer, so it
// stays valid when more meshes are added. A null material leaves the faces to the default
// material, and a group of 0 means no smoothing.
Trimesh_3DS& addMesh(Scene_3DS& model, const std::string& name, std::vector<Vector3> points,
                     std::vector<std::array<uint16_t, 3>> faces, Material_3DS* material = nullptr,
                     uint32_t groups = 0) {
    auto& mesh = model.meshes.emplace_back(std::make_unique<Trimesh_3DS>());
    mesh->name = name;
    for (const Vector3& p : points) mesh->vertices.push_back({p.x, p.y, p.z, 0, 0});
    for (const auto& f : faces) {
        Face_3DS face;
        face.a = f[0];
        face.b = f[1];
        face.c = f[2];
        face.material = material;
        face.smoothingGroups = groups;
        mesh->faces.push_back(face);
    }
    return *mesh;
}

Material_3DS& addMaterial(Scene_3DS& model, const std::string& name) {
    auto& material = model.materials.emplace_back(std::make_unique<Material_3DS>());
    material->name = name;
    return *material;
}

Instance_3DS& addInstance(Scene_3DS& model, Trimesh_3DS& mesh) {
    auto& instance = model.instances.emplace_back(std::make_unique<Instance_3DS>());
    instance->name = mesh.name;
    // The instance refers to a mesh owned by the same model. It starts with the mesh's name, which
    // a test may change afterwards.
    instance->mesh = &mesh;
    return *instance;
}

VX3DScene* build(const Scene_3DS& model, bool animated = false, bool applyTransforms = false, float scale = 1.0f,
                 bool useFileUnits = false) {
    // The order of the arguments differs from that of build, and three of them are bools, so a
    // mix-up would compile. The folder in the path is what the search path check expects to see.
    return buildSceneFrom3DS("models/car/body.3ds", model, animated, useFileUnits, scale, applyTransforms);
}

// Corners are reached through the triangle's indices, because the builder numbers vertices in its
// own way, sharing or splitting them. Tests can then speak of a face's corners without knowing
// that numbering.
Vector3 corner(const VX3DMesh& mesh, int triangle, int c) {
    return mesh.vertices[mesh.firstFaceGroup.triangles[triangle].indices[c]].position;
}
Vector3 cornerNormal(const VX3DMesh& mesh, int triangle, int c) {
    return mesh.vertices[mesh.firstFaceGroup.triangles[triangle].indices[c]].normal;
}

void expectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-6f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// The triangle lies flat in the file's xy plane and faces the file's +z, so in engine axes its
// normal points up, (0, 1, 0).
const std::vector<Vector3> kTriangle = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};

TEST(Convert3DS, KeyTracksTakeEngineAxesAndMilliseconds) {
    struct Case { uint32_t frame; uint32_t ms; };
    // At 30 frames a second the results are whole milliseconds just below the exact value: 99 for
    // frame 3 and 999 for frame 30. The largest frame stays at the largest value instead of
    // wrapping round.
    for (Case c : {Case{0, 0}, Case{3, 99}, Case{30, 999}, Case{0xFFFFFFFFu, 0xFFFFFFFFu}})
        EXPECT_EQ(frameToMilliseconds3DS(c.frame), c.ms) << c.frame;
    // Cutting 99 ms back to frames would give 2 rather than 3, so the way back has to make up for
    // the loss. The loop checks this for 2000 frames.
    for (uint32_t frame = 0; frame < 2000; ++frame)  // the way back finds the same frame
        ASSERT_EQ(millisecondsToFrame3DS(frameToMilliseconds3DS(frame)), frame);

    Node_3DS node;
    node.positionTrack.keys.push_back({{3}, 1, 2, 3});
    // A rotation key is a frame, an angle and an axis. The axis (0, 0, 2) is brought to length one
    // and turned into (0, 1, -0), and the angle changes sign. The quaternion holds half of that
    // angle, -0.25.
    node.rotationTrack.keys.push_back({{30}, 0.5f, 0, 0, 2});
    node.rotationTrack.keys.push_back({{31}, 0.7f, 0, 0, 0});  // no usable axis
    node.scaleTrack.keys.push_back({{0}, 1, 2, 3});
    // A scale swaps y and z without a change of sign, so (1, 2, 3) gives (1, 3, 2). A component of
    // zero becomes 1, which keeps the object from collapsing.
    node.scaleTrack.keys.push_back({{0}, 0, 0, 0});
    VX3DHelperNode out;
    copy3DSPositionKeys(node, out, 2.0f);
    copy3DSRotationKeys(node, out);
    copy3DSScaleKeys(node, out);
    ASSERT_EQ(out.positionKeys.size(), 1u);
    EXPECT_EQ(out.positionKeys[0].time, 99u);
    // Scaling by 2 and changing axes takes (1, 2, 3) to (2, 6, -4).
    EXPECT_EQ(Vector3(out.positionKeys[0].x, out.positionKeys[0].y, out.positionKeys[0].z), Vector3(2, 6, -4));
    ASSERT_EQ(out.rotationKeys.size(), 2u);
    EXPECT_EQ(out.rotationKeys[0].time, 999u);
    EXPECT_FLOAT_EQ(out.rotationKeys[0].angle, -0.5f);
    EXPECT_EQ(out.rotationKeys[0].axis, Vector3(0, 1, -0.0f));
    EXPECT_NEAR(out.rotationKeys[0].quaternion.w, std::cos(-0.25), 1e-6);
    EXPECT_NEAR(out.rotationKeys[0].quaternion.y, std::sin(-0.25), 1e-6);
    EXPECT_EQ(out.rotationKeys[1].angle, 0.0f);
    // A zero axis cannot be brought to length one, so the key becomes no rotation at all, about x.
    // It stays in the track, which keeps both keys.
    EXPECT_EQ(out.rotationKeys[1].axis, Vector3(1, 0, 0));
    EXPECT_EQ(Vector3(out.scaleKeys[0].x, out.scaleKeys[0].y, out.scaleKeys[0].z), Vector3(1, 3, 2));
    EXPECT_EQ(Vector3(out.scaleKeys[1].x, out.scaleKeys[1].y, out.scaleKeys[1].z), Vector3(1, 1, 1));
}

TEST(Convert3DS, MaterialMapsColoursAndStrengths) {
    Material_3DS m;
    m.name = "chrome";
    m.diffuse = {255, 50, 10};
    m.specular = {200, 100, 50};
    m.shininessStrength = 50;
    m.shininess = 50;
    m.transparency = 50;
    m.textureMap = std::make_unique<Map_3DS>();
    m.textureMap->fileName = "tex.tga";
    m.reflectionMap = std::make_unique<Map_3DS>();
    m.reflectionMap->fileName = "env.jpg";
    m.reflectionMap->percentage = 100;
    m.bumpMap = std::make_unique<Map_3DS>();  // no file name: no bump pass
    m.bumpMap->percentage = 100;
    VX3DMaterial e;
    convert3DSMaterial(m, e);
    EXPECT_EQ(e.getName(), "chrome");
    EXPECT_EQ(e.flags, 0x129u | 0x400u);
    EXPECT_EQ(e.getTextureMaps(), "tex.tga");
    EXPECT_EQ(e.getEnvironmentMap(), "env.jpg");
    EXPECT_EQ(e.environmentStrength, 254);
    EXPECT_EQ(e.getBumpMap(), "");
    // Ambient is 35 percent of diffuse, cut to whole numbers: 255, 50 and 10 give 89, 17 and 3.
    // Specular is halved by its strength of 50. A transparency of 50 percent leaves an alpha of
    // 128.
    const uint8_t diffuse[4] = {255, 50, 10, 128}, ambient[4] = {89, 17, 3, 255}, specular[4] = {100, 50, 25, 255};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(e.diffuse[i], diffuse[i]) << i;
        EXPECT_EQ(e.ambient[i], ambient[i]) << i;
        EXPECT_EQ(e.specular[i], specular[i]) << i;
    }
    EXPECT_EQ(e.shininess, 64);

    // The same output is converted again with values beyond their ranges. Percentages of 300 act
    // as 100, giving alpha 0 and full specular, and shininess stops at 128. With a file name the
    // bump map now counts, and 0x10000 joins the flags.
    m.bumpMap->fileName = "bump.tga";
    m.shininess = 1000;
    m.transparency = 300;
    m.specular = {255, 255, 255};
    m.shininessStrength = 300;
    convert3DSMaterial(m, e);
    EXPECT_EQ(e.flags, 0x129u | 0x400u | 0x10000u);
    EXPECT_FLOAT_EQ(e.bumpStrength, 0.1001001f);
    EXPECT_EQ(e.shininess, 128);
    EXPECT_EQ(e.diffuse[3], 0);
    EXPECT_EQ(e.specular[0], 255);
}

TEST(Convert3DS, InstanceMatrixFromFirstKeys) {
    Scene_3DS model;
    Trimesh_3DS& mesh = addMesh(model, "a", kTriangle, {{0, 1, 2}});
    Trimesh_3DS& alone = addMesh(model, "b", kTriangle, {{0, 1, 2}});
    Instance_3DS& instance = addInstance(model, mesh);
    instance.positionTrack.keys.push_back({{0}, 5, 6, 7});
    instance.rotationTrack.keys.push_back({{0}, float(kPi / 2), 0, 0, 1});
    instance.scaleTrack.keys.push_back({{0}, -1, 2, 1});
    // The mesh has two instances, and the matrix must come from the first one. The 99s would show
    // at once in the transformed points if the second were used.
    addInstance(model, mesh).positionTrack.keys.push_back({{0}, 99, 99, 99});  // not the first

    Matrix4 m;
    bool odd = false;
    // A mesh without an instance has no matrix and the call returns false, so the result has to be
    // tested before m is used.
    EXPECT_FALSE(get3DSInstanceMatrix(model, alone, m, odd));
    ASSERT_TRUE(get3DSInstanceMatrix(model, mesh, m, odd));
    // The scales multiply to -1 * 2 * 1 = -2. A negative product means the matrix mirrors, which
    // turns the faces inside out, and odd reports this to the caller.
    EXPECT_TRUE(odd);
    // Scaled first (x by -1, y by 2), then turned by -90 degrees about z, then moved.
    expectNear(m.transformPoint(Vector3(1, 0, 0)), Vector3(5, 7, 7));
    // The point (0, 1, 0) scales to (0, 2, 0), turns to (2, 0, 0) and moves to (7, 6, 7). The
    // position is used as stored, so this matrix still works in the file's axes.
    expectNear(m.transformPoint(Vector3(0, 1, 0)), Vector3(7, 6, 7));
}

TEST(SceneBuilder3DS, LightsCamerasAndAmbient) {
    Scene_3DS model;
    model.ambientColour[0] = 0.5f;
    model.ambientColour[1] = 2.0f;
    auto& spot = model.lights.emplace_back(std::make_unique<Light_3DS>());
    spot->name = "spot";
    spot->position = Vector3(1, 2, 3);
    spot->target = Vector3(1, 2, -7);  // straight down in 3DS axes
    spot->spot = true;
    spot->colour[0] = 1.0f;
    spot->colour[2] = 0.5f;
    spot->multiplier = 2.0f;
    spot->on = false;
    auto& lamp = model.lights.emplace_back(std::make_unique<Light_3DS>());
    lamp->name = "lamp";
    lamp->attenuate = true;
    auto& camera = model.cameras.emplace_back(std::make_unique<Camera_3DS>());
    camera->name = "cam";
    camera->position = Vector3(1, 2, 3);
    // Position and target are equal, so there is no direction to look in. The builder still has to
    // give a valid placement, and the last check shows the camera looking straight down.
    camera->target = camera->position;

    SceneHolder scene(build(model, false, false, 2.0f));
    // Colours are cut to bytes: 0.5 * 255 is 127.5 and gives 127, while 2.0 is held at 255.
    EXPECT_EQ(scene->ambientColour[0], 127);
    EXPECT_EQ(scene->ambientColour[1], 255);
    EXPECT_EQ(scene->ambientColour[3], 255);
    EXPECT_EQ(scene->getSearchPaths(), std::vector<std::string>{"models\\car\\"});
    ASSERT_EQ(scene->lights.size(), 2u);
    // Ids in the order the nodes are made: the lights, then the cameras.
    EXPECT_EQ(scene->lights[0]->id, 1u);
    EXPECT_EQ(scene->lights[1]->id, 2u);
    ASSERT_EQ(scene->cameras.size(), 1u);
    EXPECT_EQ(scene->cameras[0]->id, 3u);
    const VX3DLight& s = *scene->lights[0];
    EXPECT_EQ(s.getName(), "spot");
    EXPECT_EQ(s.kind, VX3DLight::kSpot);
    EXPECT_EQ(Vector3(s.position[0], s.position[1], s.position[2]), Vector3(2, 6, -4));
    EXPECT_NEAR(s.cutoffAngle, 22.5 * kPi / 180, 1e-6);
    EXPECT_NEAR(s.innerAngle, 21.5 * kPi / 180, 1e-6);
    // The target is ten units below the light on the file's z axis, which is the engine's y axis,
    // so the pitch is a quarter turn downwards.
    EXPECT_NEAR(s.spotPitch, -kPi / 2, 1e-6);
    EXPECT_FLOAT_EQ(s.range, 400.0f);
    EXPECT_FLOAT_EQ(s.diffuse[0], 1.0f);
    // The blue of 0.5 passes through a byte on its way and comes back as 127 / 255, a little less
    // than a half. The multiplier goes to intensity and does not change the colour.
    EXPECT_NEAR(s.diffuse[2], 127 / 255.0, 1e-6);
    EXPECT_FALSE(s.isOn);
    EXPECT_FLOAT_EQ(s.intensity, 2.0f);
    EXPECT_EQ(scene->lights[1]->kind, VX3DLight::kPoint);
    EXPECT_EQ(scene->lights[1]->falloffType, 1);

    ASSERT_EQ(scene->cameras.size(), 1u);
    const Matrix4& placement = scene->cameras[0]->placement;
    expectNear(placement.transformPoint(Vector3(0, 0, 0)), Vector3(2, 6, -4));
    expectNear(placement.transformVector(Vector3(0, 0, -1)), Vector3(0, -1, 0));  // pitch -pi/2
}

// Builds the model three times: without instances, then animated, then with the same instances but
// not animated. The builder takes the model as const, so mesh and material added between the
// builds are the sole changes to it.
TEST(SceneBuilder3DS, MeshesNodesAndMaterials) {
    Scene_3DS model;
    Material_3DS& used = addMaterial(model, "used");
    addMaterial(model, "unused");
    addMesh(model, "plain", kTriangle, {{0, 1, 2}}, &used);
    SceneHolder flat(build(model));
    ASSERT_EQ(flat->meshes.size(), 1u);
    EXPECT_TRUE(flat->meshNodes.empty());  // no keyframer, no mesh nodes
    // The default material and the unused one leave; the used one stays.
    ASSERT_EQ(flat->materials.size(), 1u);
    EXPECT_EQ(flat->materials[0]->getName(), "used");
    EXPECT_EQ(flat->meshes[0]->firstFaceGroup.triangles[0].material, flat->materials[0]);

    // These faces have no material and fall to the default one, which therefore survives in the
    // later builds. "unused" has no faces and is left out each time.
    Trimesh_3DS& second = addMesh(model, "second", kTriangle, {{0, 1, 2}});  // no material
    auto& dummy = model.dummies.emplace_back(std::make_unique<Dummy_3DS>());
    dummy->name = "rig";
    Instance_3DS& instance = addInstance(model, second);
    instance.name = "other name";
    instance.pivot = Vector3(1, 2, 3);
    instance.parent = dummy.get();
    instance.positionTrack.keys.push_back({{3}, 1, 2, 3});
    SceneHolder animated(build(model, true));
    ASSERT_EQ(animated->meshNodes.size(), 1u);
    const VX3DMeshNode& node = *animated->meshNodes[0];
    EXPECT_EQ(node.mesh, animated->meshes[1]);
    // The node is named after its mesh; the instance's own name, set differently above, does not
    // show up.
    EXPECT_EQ(node.getName(), "second");
    EXPECT_EQ(node.pivot, Vector3(1, 3, -2));
    ASSERT_EQ(node.positionKeys.size(), 1u);
    EXPECT_EQ(node.positionKeys[0].time, 99u);
    ASSERT_EQ(animated->helperNodes.size(), 1u);
    EXPECT_EQ(node.parent, animated->helperNodes[0]);
    EXPECT_EQ(animated->helperNodes[0]->id, 1u);  // dummies get their ids before the instances
    EXPECT_EQ(node.id, 2u);
    EXPECT_EQ(animated->materials.size(), 2u);  // the default now has a face

    SceneHolder still(build(model, false));
    EXPECT_TRUE(still->helperNodes.empty());
    // Without animation the instance still gets its mesh node, but no keys are copied and no dummy
    // is built, so the node has no parent to point to.
    ASSERT_EQ(still->meshNodes.size(), 1u);
    EXPECT_TRUE(still->meshNodes[0]->positionKeys.empty());
    EXPECT_EQ(still->meshNodes[0]->parent, nullptr);
}

TEST(SceneBuilder3DS, TwoSidedDegenerateAndDamagedFaces) {
    Scene_3DS model;
    Material_3DS& twoSided = addMaterial(model, "both");
    twoSided.twoSided = true;
    // The four points matter for the second face, whose corners 0, 1 and 3 all lie on the x axis
    // and enclose no area. The third face names vertex 9 of a list of four.
    Trimesh_3DS& mesh = addMesh(model, "m", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}},
                                {{0, 1, 2}, {0, 1, 3}, {0, 1, 9}}, &twoSided);
    mesh.vertices[1].u = 1e12f;
    mesh.vertices[2].v = -1e12f;
    // Texture coordinates that are huge or not a number come out as 0. This vertex pairs a bad u
    // with a good v, and the check at the end lets v be 0 or 0.5 but u must be 0.
    mesh.vertices[0].u = std::nanf("");
    mesh.vertices[0].v = 0.5f;
    SceneHolder scene(build(model));
    const VX3DMesh& m = *scene->meshes[0];
    // The collinear face and the one naming vertex 9 leave; the good face has its back copy.
    ASSERT_EQ(m.firstFaceGroup.triangleCount, 2);
    for (int c = 0; c < 3; ++c) {
        // The back copy lists the corners the other way round: its corner 0 is the front's corner
        // 2, and the middle one stays. That reversal turns its normal to point down.
        EXPECT_EQ(corner(m, 1, c), corner(m, 0, 2 - c));
        EXPECT_EQ(cornerNormal(m, 0, c), Vector3(0, 1, -0.0f));
        EXPECT_EQ(cornerNormal(m, 1, c), Vector3(-0.0f, -1, 0));
    }
    for (int v = 0; v < m.vertexCount; ++v) {
        EXPECT_TRUE(m.vertices[v].texCoord[0] == 0.0f && (m.vertices[v].texCoord[1] == 0.0f ||
                                                          m.vertices[v].texCoord[1] == 0.5f)) << v;
    }
}

TEST(SceneBuilder3DS, SmoothingGroupsShareNormalsAcrossFaces) {
    // Two faces folded along the edge 0-1; in one group the edge's vertices take the mean.
    const std::vector<Vector3> points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 1}};
    for (uint32_t groups : {1u, 0u}) {
        Scene_3DS model;
        // The second face runs along the shared edge in the opposite direction, from 1 to 0, which
        // makes both faces look to the same side. Had it used the same direction, the two normals
        // would work against each other.
        addMesh(model, "fold", points, {{0, 1, 2}, {1, 0, 3}}, nullptr, groups);
        SceneHolder scene(build(model));
        const VX3DMesh& m = *scene->meshes[0];
        // Two faces have six corners. In one group the two vertices on the edge are shared, which
        // leaves four; without a group each face keeps its own three.
        EXPECT_EQ(m.vertexCount, groups ? 4 : 6) << groups;
        const Vector3 n = cornerNormal(m, 0, 0);
        if (groups) {
            // Corner 0 of the first face and corner 1 of the second are both point 0. The face
            // normals are (0, 1, 0) and (0, 0.707, -0.707), so their mean has a positive y and a
            // negative z.
            EXPECT_EQ(n, cornerNormal(m, 1, 1));
            EXPECT_NEAR(n.length(), 1.0, 1e-6);
            EXPECT_GT(n.y, 0.0f);  // between the two faces' normals
            EXPECT_LT(n.z, 0.0f);
        } else {
            EXPECT_EQ(n, Vector3(0, 1, -0.0f));
        }
    }
}

TEST(SceneBuilder3DS, FileUnitsMultiplyByTheMasterScale) {
    Scene_3DS model;
    model.masterScale = 2.0f;
    addMesh(model, "m", kTriangle, {{0, 1, 2}});
    const float inch = static_cast<float>(0.0254);
    // The corner lies at x = 1 in the file, so it lands at 1 * 0.0254 * 2 = 0.0508. Without file
    // units the master scale is ignored and 0.0254 remains.
    SceneHolder withUnits(build(model, false, false, inch, true));
    EXPECT_FLOAT_EQ(corner(*withUnits->meshes[0], 0, 1).x, 0.0508f);
    SceneHolder without(build(model, false, false, inch, false));
    EXPECT_FLOAT_EQ(corner(*without->meshes[0], 0, 1).x, 0.0254f);
}

TEST(SceneBuilder3DS, TransformsTakeVerticesToObjectSpaceAndPlaceThem) {
    Scene_3DS model;
    Trimesh_3DS& mesh = addMesh(model, "m", {{10, 0, 0}, {11, 0, 0}, {10, 1, 0}}, {{0, 1, 2}});
    // Element 12 is the x translation of the mesh's local matrix. Undoing that matrix takes x = 10
    // back to 0 and x = 11 back to 1.
    mesh.localMatrix[12] = 10;  // stored in world space around x = 10
    addInstance(model, mesh).positionTrack.keys.push_back({{0}, 0, 0, 5});

    SceneHolder raw(build(model, false, false));
    EXPECT_EQ(corner(*raw->meshes[0], 0, 0), Vector3(10, 0, -0.0f));
    SceneHolder animated(build(model, true, true));
    EXPECT_EQ(corner(*animated->meshes[0], 0, 0), Vector3(0, 0, -0.0f));  // the node places it
    // Without animation the instance's placement goes into the vertices. Corner 1 becomes (1, 0,
    // 0) in object space, moves to (1, 0, 5), and is (1, 5, -0) in engine axes.
    SceneHolder baked(build(model, false, true));
    EXPECT_EQ(corner(*baked->meshes[0], 0, 1), Vector3(1, 5, -0.0f));
}

// Both cases negate x because the mesh is mirrored. The instance scale decides whether it also
// counts as odd, and then the first and last corners of each face change places.
TEST(SceneBuilder3DS, MirroredMeshesNegateXAndOddScalesSwapCorners) {
    struct Case {
        float instanceScaleX;
        bool expectSwap;
    };
    for (Case c : {Case{1, false}, Case{-1, true}}) {
        SCOPED_TRACE(c.instanceScaleX);
        Scene_3DS model;
        Trimesh_3DS& mesh = addMesh(model, "m", {{1, 0, 0}, {2, 0, 0}, {1, 1, 0}}, {{0, 1, 2}}, nullptr, 1);
        mesh.mirrored = true;
        addInstance(model, mesh).scaleTrack.keys.push_back({{0}, c.instanceScaleX, 1, 1});
        SceneHolder scene(build(model, true, true));  // animated: the instance is not baked in
        const VX3DMesh& m = *scene->meshes[0];
        // Negated and in engine axes the corners are (-1, 0, 0), (-2, 0, 0) and (-1, 0, -1). The
        // swap exchanges the first and third, so the middle corner is the same in both cases.
        const Vector3 first = c.expectSwap ? Vector3(-1, 0, -1) : Vector3(-1, 0, -0.0f);
        const Vector3 last = c.expectSwap ? Vector3(-1, 0, -0.0f) : Vector3(-1, 0, -1);
        EXPECT_EQ(corner(m, 0, 0), first);
        EXPECT_EQ(corner(m, 0, 1), Vector3(-2, 0, -0.0f));
        EXPECT_EQ(corner(m, 0, 2), last);
        // Negating x turns the face down; the odd case's swap turns it up again, and then, being
        // mirrored, odd and animated, its normals are negated.
        EXPECT_EQ(cornerNormal(m, 0, 0).y, -1.0f);
    }
}

} // namespace
} // namespace vx3d
