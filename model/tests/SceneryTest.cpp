#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/files/FileSystemManager.h"
#include "engine/files/ModelLoader.h"
#include "engine/math/Matrix4.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/VX3DScene.h"
#include "engine/tests/TempFolder.h"
#include "model/document/TrackDocument.h"
#include "model/scenery/SceneObject.h"
#include "model/scenery/SceneObjectInstance.h"
#include "model/scenery/SceneObjectLibrary.h"
#include "model/scenery/SceneryObject.h"
#include "model/terrain/TerrainMap.h"

using vx3d::Vector3;

namespace {

void expectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5) << what;
}

// Where the instance's pivot lands in the world.
Vector3 pivotInWorld(const SceneObjectInstance& instance) { return instance.getPlacement().transformPoint(instance.pivot); }

} // namespace

TEST(SceneObjectInstance, TurnsAndScalesAboutItsPivot) {
    SceneObjectInstance instance(Vector3(10, 0, 5), "dummy", "tree.vxs", 1.0f, Vector3(0, 2, 0));
    EXPECT_EQ(instance.orientation.m[13], -2.0f);  // translation -scale x pivot
    expectNear(pivotInWorld(instance), Vector3(10, 0, 5), "new");

    instance.moveBy(Vector3(99, 99, 99), 3, 60.0f, 30.0f);  // handle 3: 90 degrees about Z
    expectNear(pivotInWorld(instance), Vector3(10, 0, 5), "turned");
    // The point lies one unit above the pivot; a quarter turn about Z carries up to -x, so it
    // lands at 10 - 1 = 9.
    expectNear(instance.getPlacement().transformPoint(Vector3(0, 3, 0)), Vector3(9, 0, 5), "a point above the pivot");
    EXPECT_EQ(instance.position, Vector3(10, 0, 5));  // the delta only moves handle 0

    SceneObjectInstance scaled(Vector3(), "dummy", "tree.vxs", 1.0f, Vector3(1, 1, 1));
    // The two drag amounts add up to a. A sum of 30 gives 1.1 and -300 gives 0, which fits a
    // factor of 1 + a / 300.
    scaled.moveBy(Vector3(), 4, 20.0f, 10.0f);  // a = 30
    EXPECT_FLOAT_EQ(scaled.orientation.m[0], 1.1f);
    EXPECT_FLOAT_EQ(scaled.orientation.m[10], 1.1f);
    expectNear(pivotInWorld(scaled), Vector3(), "scaled");
    scaled.moveBy(Vector3(), 4, -300.0f, 0.0f);  // factor 0: not clamped
    EXPECT_EQ(scaled.orientation.m[5], 0.0f);

    // Both -1 and 0 apply the delta, so the position becomes (1, 2, 3) + (1, 0, 0) = (2, 2, 3).
    scaled.moveBy(Vector3(1, 2, 3), -1, 0, 0);  // moved with others
    scaled.moveBy(Vector3(1, 0, 0), 0, 0, 0);
    EXPECT_EQ(scaled.position, Vector3(2, 2, 3));
    const vx3d::Matrix4 before = scaled.orientation;
    scaled.moveBy(Vector3(5, 5, 5), 7, 45, 0);  // no such handle
    EXPECT_EQ(scaled.orientation, before);
    EXPECT_EQ(scaled.position, Vector3(2, 2, 3));
}

TEST(SceneObjectInstance, SetTransformKeepsThePivotInvariantAndMementosUndo) {
    SceneObjectInstance instance(Vector3(), "fountain", "park\\fountain.vxs", 1.0f, Vector3(0, 2, 0));
    vx3d::Matrix4 stored;
    stored.rotateYFull(0.5f);
    // Elements 12 to 14 are the translation. setTransform reads it as the place of the pivot, not
    // of the model's origin, and so corrects the orientation by the pivot.
    stored.m[12] = 7.0f, stored.m[13] = 1.0f, stored.m[14] = -3.0f;
    instance.setTransform(stored);
    EXPECT_EQ(instance.position, Vector3(7, 1, -3));
    expectNear(pivotInWorld(instance), Vector3(7, 1, -3), "placed");
    EXPECT_EQ(instance.getName(), "fountain");

    // A memento is given back through release() and not deleted, hence the custom deleter.
    std::unique_ptr<PickMemento, void (*)(PickMemento*)> memento(instance.createMemento(),
                                                                  [](PickMemento* m) { m->release(); });
    const vx3d::Matrix4 saved = instance.orientation;
    instance.moveBy(Vector3(), 2, 45, 0);
    instance.moveBy(Vector3(3, 0, 0), 0, 0, 0);
    // One memento covers both edits: the turn changed the orientation, the move changed the
    // position.
    instance.restoreMemento(memento.get());
    EXPECT_EQ(instance.orientation, saved);
    EXPECT_EQ(instance.position, Vector3(7, 1, -3));
}

TEST(SceneObjectInstance, OnePickPointUnselectedAndFourHandlesSelected) {
    SceneObjectInstance instance(Vector3(10, 0, 5), "dummy", "tree.vxs", 1.0f, Vector3());
    EXPECT_EQ(instance.getPickPointCount(), 1);
    instance.selected = true;
    ASSERT_EQ(instance.getPickPointCount(), 5);
    // Index 0 is the position; the four handles sit around it at offsets of one unit per axis, on
    // alternate corners of a cube. Index 5 is past the count and falls back to the position.
    const Vector3 expected[] = {{10, 0, 5}, {11, 1, 6}, {9, -1, 6}, {9, 1, 4}, {11, -1, 4}, {10, 0, 5}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(instance.getPickPoint(i), expected[i]) << i;
    }
    EXPECT_EQ(instance.getPickKind(), PickObject::kPickKindObject);
    EXPECT_STREQ(instance.getClassName(), "SceneObjectInstance");
}

TEST(SceneryObject, StaysOnTheGroundInsideTheWorldAndTurnsAtRandom) {
    // A fixed seed keeps the random turns the same on each run.
    vx3d::seedRandom(7);
    SceneryObject tree(Vector3(200, 12, 0), 2);
    // The height of 12 given to the constructor is dropped to 0.
    EXPECT_EQ(tree.position, Vector3(200, 0, 0));
    EXPECT_GE(tree.rotation, 0.0f);
    EXPECT_LE(tree.rotation, 6.2831855f);
    EXPECT_EQ(tree.getName(), "dummy");
    EXPECT_EQ(tree.getPickPointCount(), 1);
    EXPECT_STREQ(tree.getClassName(), "SceneryObject");

    std::unique_ptr<PickMemento, void (*)(PickMemento*)> memento(tree.createMemento(),
                                                                  [](PickMemento* m) { m->release(); });
    tree.moveBy(Vector3(500, 3, 0), 0, 0, 0);
    // 200 + 500 would be 700, but x stops at 220, and the 3 in height is ignored.
    EXPECT_EQ(tree.position, Vector3(220, 0, 0));
    EXPECT_EQ(tree.getPickPoint(0), Vector3(220, 0, 0));
    tree.restoreMemento(memento.get());
    EXPECT_EQ(tree.position, Vector3(200, 0, 0));
    EXPECT_EQ(getSceneryPickRadius(), 10.0f);

    // Over the whole random range the turn stays within 0 .. 2 pi.
    float smallest = 10.0f, largest = -1.0f;
    for (int i = 0; i < 2000; ++i) {
        const float turn = SceneryObject(Vector3(), 1).rotation;
        smallest = std::fmin(smallest, turn);
        largest = std::fmax(largest, turn);
    }
    EXPECT_GE(smallest, 0.0f);
    EXPECT_LE(largest, 6.2831855f);
    // A spread above 6.0 out of a possible 6.28 shows that the turns use nearly the full circle,
    // not just part of it.
    EXPECT_GT(largest - smallest, 6.0f);
}

TEST(SceneryObject, TheDocumentLiftsItOntoTheTerrain) {
    TrackDocument document;
    document.scenery().addScenery(new SceneryObject(Vector3(0, 0, 0), 1));
    auto map = std::make_unique<TerrainMap>(3, 3, 10.0f, 10.0f, 1.0f, 1.0f, false, 0.0f, 1.0f, 0);
    map->setAllHeights(4.0f);
    // Called after the heights are set, so the planes match the new surface.
    map->updatePlanes(-1, -1, -1, -1);
    document.setTerrainMap(std::move(map));
    // Fitting works against the document's map, so the map has to be set first. The ground is
    // level at 4, which makes the expected height the same wherever the object stands.
    document.fitToTerrain();
    EXPECT_FLOAT_EQ(document.scenery().getScenery(0)->position.y, 4.0f);
}

namespace {

// The library's model files: names that load, with a count of every load tried.
class SceneObjectLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        setSceneModelLoader([this](const std::string& path) -> VX3DScene* {
            // Counted before the name is looked up, so failed loads are counted as well.
            ++loads[path];
            return present.count(path) != 0 ? new VX3DScene : nullptr;
        });
        vx3d::logOpen();
    }
    void TearDown() override {
        // The installed function captures this fixture, so it must be gone before the fixture is.
        setSceneModelLoader({});
        vx3d::logClose();
    }

    // Names as the loader sees them: under the objects folder and with backslashes, even when the
    // caller asked with a forward slash. Both spellings of the fountain are listed, since the set
    // tells letter case apart.
    std::set<std::string> present{"objects\\park\\fountain.vxs", "objects\\Park\\Fountain.vxs"};
    std::map<std::string, int> loads;
    SceneObjectLibrary library;
};

} // namespace

TEST_F(SceneObjectLibraryTest, LoadsANameOnceAndALetterCaseVariantAgain) {
    SceneObject* first = library.getObject("park/fountain.vxs");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(library.getObject("park/fountain.vxs"), first);
    EXPECT_EQ(loads["objects\\park\\fountain.vxs"], 1);
    EXPECT_NE(first->model, nullptr);
    // Only the path for the loader is rewritten; the object keeps the name it was asked for.
    EXPECT_EQ(first->objectName, "park/fountain.vxs");

    // The lookup is sensitive to letter case, so this becomes a second entry with its own model.
    SceneObject* other = library.getObject("Park/Fountain.vxs");
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first);
    EXPECT_EQ(library.getCount(), 2);

    EXPECT_TRUE(first->load("objects\\elsewhere.vxs"));  // a model is there: no second load
    EXPECT_EQ(loads.count("objects\\elsewhere.vxs"), 0u);
}

TEST_F(SceneObjectLibraryTest, AFailureIsTriedAgainAndMarksItsInstancesMissing) {
    EXPECT_EQ(library.getObject("gone.vxs"), nullptr);
    EXPECT_EQ(library.getObject("gone.vxs"), nullptr);
    // A failure is not remembered: both lookups reached the loader and neither left an entry
    // behind.
    EXPECT_EQ(loads["objects\\gone.vxs"], 2);
    EXPECT_EQ(library.getCount(), 0);

    TrackDocument document;
    document.scenery().addSceneObjectInstance(new SceneObjectInstance(Vector3(), "a", "gone.vxs", 1.0f, Vector3()));
    document.scenery().addSceneObjectInstance(
        new SceneObjectInstance(Vector3(), "b", "park\\fountain.vxs", 1.0f, Vector3()));
    // Two comes back although only one model was found, so the result counts instances visited,
    // not successes.
    EXPECT_EQ(library.bindInstances(document), 2);
    EXPECT_TRUE(document.scenery().getSceneObjectInstance(0)->missing);
    EXPECT_EQ(document.scenery().getSceneObjectInstance(0)->object, nullptr);
    EXPECT_FALSE(document.scenery().getSceneObjectInstance(1)->missing);
    EXPECT_NE(document.scenery().getSceneObjectInstance(1)->object, nullptr);

    // The file appears: binding finds it but leaves the missing mark.
    present.insert("objects\\gone.vxs");
    EXPECT_TRUE(library.bindInstance(*document.scenery().getSceneObjectInstance(0)));
    EXPECT_NE(document.scenery().getSceneObjectInstance(0)->object, nullptr);
    EXPECT_TRUE(document.scenery().getSceneObjectInstance(0)->missing);
}

TEST_F(SceneObjectLibraryTest, NamesThatLeaveTheObjectsFolderAreRefusedButKept) {
    // The third name enters park and then climbs two levels, so it ends outside although it starts
    // with an ordinary folder.
    for (const char* name : {"..\\..\\secret.vxs", "/etc/passwd", "park\\..\\..\\x.vxs"}) {
        SceneObjectInstance instance(Vector3(), "dummy", name, 1.0f, Vector3());
        EXPECT_FALSE(library.bindInstance(instance)) << name;
        EXPECT_TRUE(instance.missing) << name;
        EXPECT_EQ(instance.objectName, name);  // saving keeps what the file held
    }
    // The names are turned down before the loader is asked for anything.
    EXPECT_TRUE(loads.empty());
}

TEST_F(SceneObjectLibraryTest, DisposeAllEmptiesTheLibrary) {
    SceneObject* fountain = library.getObject("park\\fountain.vxs");
    ASSERT_NE(fountain, nullptr);
    library.disposeAll();
    EXPECT_EQ(library.getCount(), 0);
    // The text can be read back because SetUp opened the log.
    EXPECT_NE(vx3d::getCollectedLogText().find("Disposing scene objects\n"), std::string::npos);
    ASSERT_NE(library.getObject("park\\fountain.vxs"), nullptr);
    // An emptied library has nothing to reuse, so the same name goes to the loader a second time.
    EXPECT_EQ(loads["objects\\park\\fountain.vxs"], 2);
}

TEST(SceneObjectDefaultLoader, LoadsFromTheObjectsFolderThroughTheEngine) {
    TempFolder folder{"scene_object_loader"};
    std::filesystem::create_directories(folder.path / "objects" / "park");
    // The content does not matter, as the reader below returns an empty scene without looking at
    // it; the file only has to exist.
    std::ofstream(folder.path / "objects" / "park" / "bench.vxm") << "model";
    auto files = std::make_unique<vx3d::FileSystemManager>(0);
    ASSERT_TRUE(files->mountDirectory(folder.path.string()));
    vx3d::setFileSystemManager(std::move(files));
    std::vector<vx3d::ModelReadRequest> requests;
    // Captures the request list by reference, so the readers are cleared before that list goes out
    // of scope.
    vx3d::setModelReader(vx3d::ModelFormat::Scene,
                         [&](vx3d::File&, const vx3d::ModelReadRequest& request, std::string&) -> VX3DScene* {
                             requests.push_back(request);
                             return new VX3DScene;
                         });
    {
        // Lives in its own block, so the library and its models are gone before the readers and
        // the file system are taken down.
        SceneObjectLibrary library;
        SceneObject* bench = library.getObject("park\\bench.vxm");
        ASSERT_NE(bench, nullptr);
        EXPECT_NE(bench->model, nullptr);
        EXPECT_EQ(library.getObject("park\\swing.vxm"), nullptr);  // no such file
    }
    // Only the bench reached the reader; the lookup of the absent file ended before it.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0].buildFlag);
    EXPECT_FALSE(requests[0].inchUnits);
    EXPECT_EQ(requests[0].scale, 1.0f);
    EXPECT_FALSE(requests[0].meshFlag);
    vx3d::clearModelReaders();
    vx3d::setFileSystemManager(nullptr);
}
