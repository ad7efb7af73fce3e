/*
 * Writes a scene, reads it back and checks that nothing was lost, that scenes the format cannot
 * hold are refused, and that a file cut off at any length is handled. makeRichScene() builds the
 * scene all three tests start from. expectScenesEqual() compares two scenes field by field, with
 * small helpers for maps, track keys and material references. The round trip then compares bytes
 * as well, which catches differences in written fields that the comparison does not look at.
 */
#include <gtest/gtest.h>

#include "engine/import/SceneBuilder3DS.h"
#include "engine/import/Writer3DS.h"
#include "engine/scene/VX3DScene.h"
#include "engine/import/tests/Fixtures3DS.h"

namespace vx3d {
namespace {

using namespace test3ds;

// A scene with every kind of object and every optional chunk the writer can produce.
std::unique_ptr<Scene_3DS> makeRichScene() {
    auto s = std::make_unique<Scene_3DS>();
    s->masterScale = 2.5f;
    s->ambientColour[0] = 0.1f;
    s->ambientColour[2] = 0.3f;

    auto wood = std::make_unique<Material_3DS>();
    wood->name = "wood";
    wood->diffuse = {200, 100, 50};
    wood->specular = {1, 2, 3};
    wood->ambient = {4, 5, 6};
    wood->hasAmbient = true;
    wood->twoSided = true;
    wood->shininess = 40;
    wood->shininessStrength = 20;
    wood->transparency = 10;
    wood->textureMap = std::make_unique<Map_3DS>();
    wood->textureMap->fileName = "wood.bmp";
    wood->textureMap->percentage = 75;
    wood->textureMap->uScale = 2;
    wood->textureMap->vOffset = 0.5f;
    wood->bumpMap = std::make_unique<Map_3DS>();
    wood->bumpMap->fileName = "bump.bmp";
    // Carries only a reflection map, so the two materials together use all three kinds of map, and
    // each also leaves some out.
    auto steel = std::make_unique<Material_3DS>();
    steel->name = "steel";
    steel->reflectionMap = std::make_unique<Map_3DS>();
    steel->reflectionMap->fileName = "sky.bmp";

    auto mesh = std::make_unique<Trimesh_3DS>();
    mesh->name = "support";
    for (int i = 0; i < 4; ++i)
        mesh->vertices.push_back({float(i), float(i * 2), -1.0f, 0.25f * i, 1.0f - 0.25f * i});
    mesh->faces.push_back({0, 1, 2, 7, 1, wood.get()});
    mesh->faces.push_back({0, 2, 3, 0, 6, steel.get()});
    // A face without a material, which must come back without one.
    mesh->faces.push_back({1, 2, 3, 0, 0, nullptr});
    mesh->localMatrix[0] = -1.0f;  // a mirrored frame
    mesh->localMatrix[12] = 5.0f;
    // Set by hand to agree with the matrix, since the flag is compared with the one read back.
    mesh->mirrored = true;
    // One face uses each material. The counts are compared after the round trip, so they have to
    // change along with the faces above.
    wood->usageCount = 1;
    steel->usageCount = 1;

    auto light = std::make_unique<Light_3DS>();
    light->name = "sun";
    light->position = {1, 2, 3};
    light->colour[1] = 1.0f;
    light->target = {0, 0, -1};
    light->spot = true;
    light->hotspot = 30;
    light->falloff = 35;
    light->on = false;
    light->attenuate = true;
    light->multiplier = 2;
    // Keeps the default for everything but its name, so that a light without the optional settings
    // is written too.
    auto lamp = std::make_unique<Light_3DS>();
    lamp->name = "lamp";

    auto camera = std::make_unique<Camera_3DS>();
    camera->name = "cam";
    camera->position = {0, -10, 2};
    camera->target = {0, 0, 1};
    camera->roll = 5;
    camera->lens = 35;
    // 0x1F sets five flag bits, one for each of the five spline values that follow. The angle and
    // the axis come after the header.
    camera->rotationTrack.keys.push_back({{3, 0x1F, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, 1.5f, 0, 0, 1});

    auto dummy = std::make_unique<Dummy_3DS>();
    dummy->name = "group";
    dummy->pivot = {1, 1, 1};
    auto instance = std::make_unique<Instance_3DS>();
    instance->name = "support01";
    // Instances, like faces, point at objects owned elsewhere in the scene. The mesh and the dummy
    // therefore have to exist before the instance is filled in.
    instance->mesh = mesh.get();
    instance->parent = dummy.get();
    instance->hierarchy = 1;
    instance->positionTrack.flags = 3;
    instance->positionTrack.keys.push_back({{0, 0}, 1, 2, 3});
    // 0x05 sets bits 0 and 2, for the first and third spline values. The second has no bit and
    // stays at 0, so it matches after reading.
    instance->positionTrack.keys.push_back({{30, 0x05, 0.5f, 0, 0.25f}, 4, 5, 6});
    instance->scaleTrack.keys.push_back({{0, 0}, 1, 1, 1});

    // Moving a unique_ptr leaves its object in place, so the plain pointers taken above stay
    // valid. The order matters too, because faces are compared by the index of their material.
    s->materials.push_back(std::move(wood));
    s->materials.push_back(std::move(steel));
    s->meshes.push_back(std::move(mesh));
    s->lights.push_back(std::move(light));
    s->lights.push_back(std::move(lamp));
    s->cameras.push_back(std::move(camera));
    s->dummies.push_back(std::move(dummy));
    s->instances.push_back(std::move(instance));
    return s;
}

void expectMapsEqual(const Map_3DS* a, const Map_3DS* b) {
    // Both maps must be present or both absent; past this line, testing one is enough.
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (!a) return;
    EXPECT_EQ(a->fileName, b->fileName);
    EXPECT_EQ(a->percentage, b->percentage);
    EXPECT_EQ(a->uScale, b->uScale);
    EXPECT_EQ(a->vScale, b->vScale);
    EXPECT_EQ(a->uOffset, b->uOffset);
    EXPECT_EQ(a->vOffset, b->vOffset);
}

// Looks at the headers only, which lets it serve every key type; the callers compare the values
// they care about.
template <typename Key>
void expectHeadersEqual(const Track_3DS<Key>& a, const Track_3DS<Key>& b) {
    EXPECT_EQ(a.flags, b.flags);
    ASSERT_EQ(a.keys.size(), b.keys.size());
    for (size_t i = 0; i < a.keys.size(); ++i) {
        const KeyHeader_3DS& x = a.keys[i].header;
        const KeyHeader_3DS& y = b.keys[i].header;
        EXPECT_EQ(x.frame, y.frame);
        EXPECT_EQ(x.flags, y.flags);
        EXPECT_EQ(x.tension, y.tension);
        EXPECT_EQ(x.continuity, y.continuity);
        EXPECT_EQ(x.bias, y.bias);
        EXPECT_EQ(x.easeTo, y.easeTo);
        EXPECT_EQ(x.easeFrom, y.easeFrom);
    }
}

// Material pointers differ between two scenes, so their positions in the list are compared
// instead. A null pointer gives -1, which makes two faces without a material equal.
int indexOf(const Scene_3DS& s, const Material_3DS* m) {
    for (size_t i = 0; i < s.materials.size(); ++i)
        if (s.materials[i].get() == m) return static_cast<int>(i);
    return -1;
}

// Floats are compared exactly, since a value written and read back must not change at all. Each
// list's length is asserted before its elements, as the loops index both scenes by the first one's
// size. Lights, cameras and keys are checked on a sample of their components.
void expectScenesEqual(const Scene_3DS& a, const Scene_3DS& b) {
    EXPECT_EQ(a.masterScale, b.masterScale);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(a.ambientColour[i], b.ambientColour[i]);
    ASSERT_EQ(a.materials.size(), b.materials.size());
    for (size_t i = 0; i < a.materials.size(); ++i) {
        const Material_3DS& x = *a.materials[i];
        const Material_3DS& y = *b.materials[i];
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.usageCount, y.usageCount);
        EXPECT_EQ(x.diffuse, y.diffuse);
        EXPECT_EQ(x.specular, y.specular);
        EXPECT_EQ(x.ambient, y.ambient);
        EXPECT_EQ(x.hasAmbient, y.hasAmbient);
        EXPECT_EQ(x.twoSided, y.twoSided);
        EXPECT_EQ(x.shininess, y.shininess);
        EXPECT_EQ(x.shininessStrength, y.shininessStrength);
        EXPECT_EQ(x.transparency, y.transparency);
        expectMapsEqual(x.textureMap.get(), y.textureMap.get());
        expectMapsEqual(x.reflectionMap.get(), y.reflectionMap.get());
        expectMapsEqual(x.bumpMap.get(), y.bumpMap.get());
    }
    ASSERT_EQ(a.meshes.size(), b.meshes.size());
    for (size_t i = 0; i < a.meshes.size(); ++i) {
        const Trimesh_3DS& x = *a.meshes[i];
        const Trimesh_3DS& y = *b.meshes[i];
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.mirrored, y.mirrored);
        for (int k = 0; k < 16; ++k) EXPECT_EQ(x.localMatrix[k], y.localMatrix[k]);
        ASSERT_EQ(x.vertices.size(), y.vertices.size());
        for (size_t v = 0; v < x.vertices.size(); ++v) {
            EXPECT_EQ(x.vertices[v].x, y.vertices[v].x);
            EXPECT_EQ(x.vertices[v].y, y.vertices[v].y);
            EXPECT_EQ(x.vertices[v].z, y.vertices[v].z);
            EXPECT_EQ(x.vertices[v].u, y.vertices[v].u);
            EXPECT_EQ(x.vertices[v].v, y.vertices[v].v);
        }
        ASSERT_EQ(x.faces.size(), y.faces.size());
        for (size_t f = 0; f < x.faces.size(); ++f) {
            const Face_3DS& p = x.faces[f];
            const Face_3DS& q = y.faces[f];
            EXPECT_EQ(p.a, q.a);
            EXPECT_EQ(p.b, q.b);
            EXPECT_EQ(p.c, q.c);
            EXPECT_EQ(p.flags, q.flags);
            EXPECT_EQ(p.smoothingGroups, q.smoothingGroups);
            EXPECT_EQ(indexOf(a, p.material), indexOf(b, q.material));
        }
    }
    ASSERT_EQ(a.lights.size(), b.lights.size());
    for (size_t i = 0; i < a.lights.size(); ++i) {
        const Light_3DS& x = *a.lights[i];
        const Light_3DS& y = *b.lights[i];
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.position.z, y.position.z);
        EXPECT_EQ(x.colour[1], y.colour[1]);
        EXPECT_EQ(x.target.z, y.target.z);
        EXPECT_EQ(x.spot, y.spot);
        EXPECT_EQ(x.hotspot, y.hotspot);
        EXPECT_EQ(x.falloff, y.falloff);
        EXPECT_EQ(x.on, y.on);
        EXPECT_EQ(x.attenuate, y.attenuate);
        EXPECT_EQ(x.multiplier, y.multiplier);
        EXPECT_EQ(x.innerRange, y.innerRange);
        EXPECT_EQ(x.outerRange, y.outerRange);
    }
    ASSERT_EQ(a.cameras.size(), b.cameras.size());
    for (size_t i = 0; i < a.cameras.size(); ++i) {
        const Camera_3DS& x = *a.cameras[i];
        const Camera_3DS& y = *b.cameras[i];
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.position.y, y.position.y);
        EXPECT_EQ(x.target.z, y.target.z);
        EXPECT_EQ(x.roll, y.roll);
        EXPECT_EQ(x.lens, y.lens);
        expectHeadersEqual(x.rotationTrack, y.rotationTrack);
        // Repeats a check from the helper on purpose: a failed ASSERT there returns only from the
        // helper, and keys[0] is read from both tracks below.
        ASSERT_EQ(x.rotationTrack.keys.size(), y.rotationTrack.keys.size());
        if (!x.rotationTrack.keys.empty()) {
            EXPECT_EQ(x.rotationTrack.keys[0].angle, y.rotationTrack.keys[0].angle);
            EXPECT_EQ(x.rotationTrack.keys[0].axisZ, y.rotationTrack.keys[0].axisZ);
        }
    }
    ASSERT_EQ(a.dummies.size(), b.dummies.size());
    for (size_t i = 0; i < a.dummies.size(); ++i) {
        EXPECT_EQ(a.dummies[i]->name, b.dummies[i]->name);
        EXPECT_EQ(a.dummies[i]->pivot.x, b.dummies[i]->pivot.x);
        EXPECT_EQ(a.dummies[i]->hierarchy, b.dummies[i]->hierarchy);
    }
    ASSERT_EQ(a.instances.size(), b.instances.size());
    for (size_t i = 0; i < a.instances.size(); ++i) {
        const Instance_3DS& x = *a.instances[i];
        const Instance_3DS& y = *b.instances[i];
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.hierarchy, y.hierarchy);
        EXPECT_EQ(x.mesh->name, y.mesh->name);
        // Asserted before the names are compared, because y.parent is dereferenced whenever
        // x.parent is set.
        ASSERT_EQ(x.parent == nullptr, y.parent == nullptr);
        if (x.parent) {
            EXPECT_EQ(x.parent->name, y.parent->name);
        }
        expectHeadersEqual(x.positionTrack, y.positionTrack);
        expectHeadersEqual(x.scaleTrack, y.scaleTrack);
        for (size_t k = 0; k < x.positionTrack.keys.size(); ++k)
            EXPECT_EQ(x.positionTrack.keys[k].y, y.positionTrack.keys[k].y);
    }
}

TEST(Writer3DS, ReadingWhatWasWrittenGivesTheSceneAndTheSameBytes) {
    auto scene = makeRichScene();
    auto file = createMemoryFile();
    ASSERT_TRUE(write3DS(*scene, *file));
    // The file is handed over just as the writer left it, with no rewind in between.
    auto back = read3DS(file.get());
    ASSERT_NE(back, nullptr);
    expectScenesEqual(*scene, *back);
    // Equal names would not show that the links lead to the new scene's own objects, so the
    // addresses are checked.
    EXPECT_EQ(back->instances[0]->parent, back->dummies[0].get());
    EXPECT_EQ(back->instances[0]->mesh, back->meshes[0].get());
    // Writing the scene that was read must give the same file, so reading and writing again
    // changes nothing.
    EXPECT_EQ(write3DSBytes(*back), write3DSBytes(*scene));
}

TEST(Writer3DS, RefusesWhatTheFormatCannotHold) {
    auto scene = makeRichScene();
    // The format counts vertices in 16 bits, so at most 65535 fit; 0x10000 is one more. A refusal
    // shows as an empty byte list.
    scene->meshes[0]->vertices.resize(0x10000);
    EXPECT_TRUE(write3DSBytes(*scene).empty());
    // Starts from a fresh scene, or the oversized mesh would cause the second refusal as well.
    scene = makeRichScene();
    // Not in the scene's material list, so a face using it refers to something the file would not
    // contain.
    Material_3DS stranger;
    scene->meshes[0]->faces[0].material = &stranger;
    EXPECT_TRUE(write3DSBytes(*scene).empty());
}

// Every prefix of a file with every chunk kind reads, and what it reads builds, without fault
// (the sanitizers watch).
TEST(Writer3DS, TruncatedFilesReadAndBuildSafely) {
    const std::vector<uint8_t> bytes = write3DSBytes(*makeRichScene());
    ASSERT_GT(bytes.size(), 100u);
    // Runs from the empty file up to and including the whole one.
    for (size_t n = 0; n <= bytes.size(); ++n) {
        std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<long>(n));
        auto scene = readBytes(prefix);
        // Fewer than 4 bytes must give no scene. For longer prefixes either result is accepted,
        // and what counts is that reading them does no harm.
        if (n < 4) {
            EXPECT_EQ(scene, nullptr);
        }
        if (scene) {
            const bool flags = n % 2 == 0;  // both ways of building, over alternate prefixes
            // The two switches always have opposite values. The builder has to return a scene for
            // anything the reader accepted, even a nearly empty one, because release() is called
            // on the result directly.
            buildSceneFrom3DS("x.3ds", *scene, flags, true, 0.0254f, !flags)->release();
        }
    }
}

} // namespace
} // namespace vx3d
