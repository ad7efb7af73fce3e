/*
 * Checks how a document's trains become drawable ones in two forms: an old train with a slot for
 * every car and gear, and an advanced train with a flat list of entries. A typical test picks a
 * style, rebuilds the document's trains, writes model files into the fixture's data folder, runs a
 * builder and compares the result with the files present. The object cache is the state shared
 * between builds. The helpers put together the expected cache key from model path, colours and
 * texture names, which shows under which colour scheme a mesh was loaded.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/TypedObjectCache.h"
#include "engine/platform/Log.h"
#include "engine/platform/PathHelpers.h"
#include "engine/render/Texture.h"
#include "model/catalogue/CoasterStyle.h"
#include "model/catalogue/CoasterStyleFactory.h"
#include "model/document/TrackDocument.h"
#include "model/train/Train.h"
#include "simulator/scenery/AdvancedRenderTrain.h"
#include "simulator/scenery/RenderCarObject.h"
#include "simulator/scenery/RenderTrain.h"
#include "simulator/tests/support/TrainModelFiles.h"
#include "engine/render/VX3DProgMeshInstance.h"
#include "simulator/track/CachedProgMesh.h"
#include "simulator/track/ColorSchemeKey.h"
#include "simulator/track/RenderTrack.h"
#include "simulator/track/TrainBuilding.h"
#include "simulator/track/TrainContainers.h"

namespace {

// The demo ride's style: numbered car textures, wheel textures, progressive-mesh cars.
constexpr int kSteelStyle = 0;

// A style whose cars and bogies are the given models and that names no wheel texture.
class PlainModelStyle : public CoasterStyle {
public:
    int getStyleId() const override { return 99; }
    const TrackType* getTrackType() const override { return nullptr; }
    int getDefaultCarCount() const override { return 3; }
    const char* getDisplayName() const override { return "plain"; }
    const char* getPreviewImage() const override { return ""; }
    // Both model getters ignore index and count, so a train of any length names two paths: one
    // shared by its cars, one by its gears.
    const char* getCarModel(int, int) const override { return carModel; }
    const char* getBogieModel(int, int) const override { return bogieModel; }
    const char* getWoodTexture() const override { return woodTexture; }

    // Public and changeable, so a test can swap a name on a live style; the getters read the
    // members at call time and the next build sees the change.
    const char* carModel = "plain/car.vxpm";
    const char* bogieModel = "plain/bogie.vxpm";
    const char* woodTexture = "";

protected:
    // The style makes no trains. It is handed straight to the build functions together with a
    // train from a document that uses another style.
    Train* createTrain(int, int, bool) const override { return nullptr; }
};

// Builds the scheme part of the key a builder is expected to use. The colours come from the
// document's track properties, so the result fits a train without a car colour of its own. Keys
// are compared as text: the backslash after the folder has to match the builder's spelling.
std::string schemeKeyOf(const TrackDocument& document, const std::string& list, const std::string& wheels) {
    ColorScheme scheme;
    document.properties().getTrackColors(scheme.colors);
    scheme.carTexturePattern = std::string("cartextures\\") + document.getStyle()->getCarTexturePattern();
    scheme.carTextureList = list;
    scheme.wheelTextures = wheels;
    std::string key;
    appendColorSchemeKey(scheme, key);
    return key;
}

// The path goes in exactly as the style spells it. For plain/car.vxpm and a scheme text S the key
// ends in plain/car.vxpm>>S.
std::string progMeshKey(const std::string& path, const std::string& schemeKey) {
    return ">>VX3DProgMeshObject>RenderTrack::createProgMeshInstance>>" + path + ">>" + schemeKey;
}

// A successful lookup hands out a reference, so it is given back here; without the release the
// check itself would keep the object alive.
bool isCached(const std::string& key) {
    VX3DObject* object = vx3d::findCachedObject(key);
    if (object == nullptr) {
        return false;
    }
    object->release();
    return true;
}

class TrainBuilders : public train_files::DataFolderFixture {
protected:
    TrainBuilders() : DataFolderFixture("train_builders") {}

    // The style is set first, so the trains are rebuilt under it and their gear counts fit the
    // models the style names.
    void useStyle(int styleId, int trains, int cars) {
        document.setStyle(styleId, 0);
        document.rebuildTrains(trains, cars, true);
    }

    // Writes a progressive mesh at every car and bogie model the first train names; answers
    // the distinct model paths.
    std::set<std::string> writeTrainModels() {
        // Cars may share a model. The set folds repeats into one path, which makes its size the
        // number of meshes a shared cache should hold. At least one train must exist before this
        // is called.
        std::set<std::string> paths;
        const CoasterStyle* style = document.getStyle();
        Train* train = document.trains().getTrain(0);
        const int n = train->getCarCount();
        for (int j = 0; j < n; ++j) {
            // A null path means that this position has no model; it adds no file and, in
            // modelCount, nothing to the count.
            if (const char* path = style->getCarModel(j, n)) {
                paths.insert(path);
            }
        }
        const int gears = train->getGearCount();
        for (int k = 0; k < gears; ++k) {
            if (const char* path = style->getBogieModel(k, gears)) {
                paths.insert(path);
            }
        }
        for (const std::string& path : paths) {
            write(path, train_files::progMeshBytes("CAR"));
        }
        return paths;
    }

    // Counts positions with a model, not distinct paths: three cars naming one file count as
    // three. This is the number of entries an advanced train has when all its models load.
    static int modelCount(const Train& train, const CoasterStyle& style) {
        int count = 0;
        const int n = train.getCarCount();
        for (int j = 0; j < n; ++j) {
            count += style.getCarModel(j, n) != nullptr;
        }
        const int gears = train.getGearCount();
        for (int k = 0; k < gears; ++k) {
            count += style.getBogieModel(k, gears) != nullptr;
        }
        return count;
    }

    TrackDocument document;
};

// The colours do not go into the key in array order. Indexes 0 to 4 come first, then 6, 7 and 5,
// so 1 to 9 gives 1>2>3>4>5>7>8>6, and the ninth colour does not appear. Two trains that differ in
// the ninth alone would therefore get the same key.
TEST(ColorSchemeKey, ColoursInUnsignedDecimalInKeyOrderThenTheThreeTexts) {
    struct Case {
        std::array<uint32_t, kTrackColorCount> colours;
        const char* pattern;
        const char* list;
        const char* wheels;
        const char* expected;
    };
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, "", "", "", "1>2>3>4>5>7>8>6>>>"},
        {{0xFF0000FFu, 0xFFFFFFFFu, 0, 0x80000000u, 0xFF00FF00u, 0x7Fu, 0xFFu, 0x100u, 0xDEADBEEFu},
         "cartextures\\car_%02d.png",
         ";cartextures\\b.png",
         "w\\a.jpg\nw\\b.jpg",
         "4278190335>4294967295>0>2147483648>4278255360>255>256>127>cartextures\\car_%02d.png>;cartextures\\b.png>"
         "w\\a.jpg\nw\\b.jpg"},
    };
    for (const Case& c : cases) {
        ColorScheme scheme;
        scheme.colors = c.colours;
        scheme.carTexturePattern = c.pattern;
        scheme.carTextureList = c.list;
        scheme.wheelTextures = c.wheels;
        // Text already in the string must survive, since the function appends its part to it.
        std::string key = ">>prefix>>";
        appendColorSchemeKey(scheme, key);
        EXPECT_EQ(key, std::string(">>prefix>>") + c.expected);
    }
}

TEST_F(TrainBuilders, TrainsOfEqualColoursShareOneMeshPerModelAndAnOwnCarColourLoadsAgain) {
    useStyle(kSteelStyle, 2, 3);
    const std::set<std::string> paths = writeTrainModels();
    const CoasterStyle& style = *document.getStyle();

    // The factory returns an object that already carries a reference and the holder adds its own.
    // The release below drops the first, leaving the holder as owner.
    vx3d::VX3DRef<RenderNewTrainContainer> container(RenderTrack::createAdvancedTrainContainer(&document));
    container->release();
    ASSERT_EQ(container->getTrainCount(), 2);
    // Two trains of three cars, yet one cached mesh per distinct path: the second train found
    // those of the first.
    EXPECT_EQ(vx3d::getCachedObjectCount(), static_cast<int>(paths.size()));
    for (AdvancedRenderTrain* train : container->trains) {
        // Entries are counted per position although meshes are shared. The checks on front and
        // back fix the order, cars before bogies.
        EXPECT_EQ(static_cast<int>(train->entries.size()), modelCount(*train->train, style));
        EXPECT_TRUE(train->entries.front().isCar);
        EXPECT_EQ(train->entries.front().part, train->train->getCar(0));
        EXPECT_FALSE(train->entries.back().isCar);
    }
    // The key names the car texture pattern and the wheel textures joined by line feeds.
    std::string wheels;
    // Up to four wheel textures, ending at the first null. The line feed goes between names and
    // not after the last, as the key is compared as text.
    for (int i = 0; i < 4 && style.getWheelTexture(i); ++i) {
        wheels += std::string(i ? "\n" : "") + style.getWheelTexture(i);
    }
    // With no wheel names, the key check below would not show that they take part in the key.
    ASSERT_FALSE(wheels.empty());
    EXPECT_TRUE(isCached(progMeshKey(style.getCarModel(0, 3), schemeKeyOf(document, "", wheels))));

    // The own colour alters the scheme of the second train alone, and with it the key of each of
    // its models.
    document.trains().getTrain(1)->individualColor = true;
    document.trains().getTrain(1)->carColor = 0xFF00FF00u;
    vx3d::VX3DRef<RenderNewTrainContainer> again(RenderTrack::createAdvancedTrainContainer(&document));
    again->release();
    // The first train reuses its meshes, while the second loads every path again under new keys,
    // bogies included. With two paths the count goes from 2 to 4.
    EXPECT_EQ(vx3d::getCachedObjectCount(), 2 * static_cast<int>(paths.size()));
}

// The train's name serves as a list of texture files split at semicolons. Blanks round a name are
// dropped, and a file that is missing or refused leaves an empty place, so later textures keep
// their index. In the third case two refused names give two semicolons before the remaining file.
TEST_F(TrainBuilders, TrainTextureListKeepsThePositionsOfMissingAndRefusedFiles) {
    useStyle(kSteelStyle, 1, 1);
    writeTrainModels();
    write("cartextures\\b.png", "any bytes: only opening is tried");
    const CoasterStyle& style = *document.getStyle();
    std::string wheels;
    for (int i = 0; i < 4 && style.getWheelTexture(i); ++i) {
        wheels += std::string(i ? "\n" : "") + style.getWheelTexture(i);
    }
    const struct {
        const char* names;
        const char* list;
    } cases[] = {
        {" a.png ; b.png ", ";cartextures\\b.png"},
        {"b.png", "cartextures\\b.png"},
        {"..\\b.png;/b.png;b.png", ";;cartextures\\b.png"},
    };
    for (const auto& c : cases) {
        document.trains().getTrain(0)->setName(c.names);
        std::unique_ptr<AdvancedRenderTrain> train(
            RenderTrack::createAdvancedTrain(&document, document.trains().getTrain(0)));
        EXPECT_TRUE(isCached(progMeshKey(style.getCarModel(0, 1), schemeKeyOf(document, c.list, wheels)))) << c.names;
    }
}

TEST_F(TrainBuilders, AProgressiveMeshThatDoesNotLoadIsLoggedAndLeftOut) {
    useStyle(kSteelStyle, 1, 3);
    writeTrainModels();
    const CoasterStyle& style = *document.getStyle();
    const std::string front = style.getCarModel(0, 3);
    // Overwrites a good file after all models were written, so the front car's mesh is the one
    // that fails while the others still load.
    write(front, "VXPM but damaged");
    vx3d::logOpen();
    // Remembers where the log ends, so the search below cannot be satisfied by a message from
    // before this build.
    const size_t logBefore = vx3d::getCollectedLogText().size();

    std::unique_ptr<AdvancedRenderTrain> train(
        RenderTrack::createAdvancedTrain(&document, document.trains().getTrain(0)));
    // One fewer than the positions with a model. This counts on the front path being used by a
    // single car.
    EXPECT_EQ(static_cast<int>(train->entries.size()), modelCount(*document.trains().getTrain(0), style) - 1);
    EXPECT_NE(vx3d::getCollectedLogText().find("Cannot load " + front + "\n", logBefore), std::string::npos);
    // A damaged file and a missing one end the same way for the caller, with a null instance.
    EXPECT_EQ(RenderTrack::createProgMeshInstance(front, ColorScheme{}), nullptr);
    EXPECT_EQ(RenderTrack::createProgMeshInstance("update16\\missing.vxpm", ColorScheme{}), nullptr);
}

TEST_F(TrainBuilders, AnEntryOfAnotherKindUnderAModelKeyIsLeftAloneAndTheModelStillLoads) {
    useStyle(kSteelStyle, 1, 1);
    writeTrainModels();
    const std::string path = document.getStyle()->getCarModel(0, 1);
    const std::string key = progMeshKey(path, "other kind");
    // A plain object of the base type takes the key before any mesh does. After the release below,
    // the test holds no reference and uses the pointer for comparison.
    auto* foreign = new VX3DObject;
    vx3d::addCachedObject(key, foreign);
    foreign->release();

    VX3DProgMeshInstance* instance = createCachedProgMeshInstance(key, path, nullptr, nullptr);
    ASSERT_NE(instance, nullptr);
    // Node objects show that the mesh was really read from the file, not taken from the entry
    // under the same key.
    EXPECT_FALSE(instance->nodeObjects.empty());
    instance->release();
    VX3DObject* cached = vx3d::findCachedObject(key);
    EXPECT_EQ(cached, foreign) << "the foreign entry stays";
    cached->release();
    // The lookup by type checks the kind as well as the key, so the foreign entry counts as not
    // found. Null carries no reference to release.
    EXPECT_EQ(vx3d::findCachedObjectOf<VX3DProgMeshObject>(key), nullptr);
}

// The containers exist and can be asked for their count; having no trains is not reported as null.
TEST_F(TrainBuilders, NoTrainsGiveEmptyContainers) {
    useStyle(kSteelStyle, 0, 3);
    vx3d::VX3DRef<RenderOldTrainContainer> old(RenderTrack::createTrainContainer(&document));
    old->release();
    vx3d::VX3DRef<RenderNewTrainContainer> advanced(RenderTrack::createAdvancedTrainContainer(&document));
    advanced->release();
    EXPECT_EQ(old->getTrainCount(), 0);
    EXPECT_EQ(advanced->getTrainCount(), 0);
}

TEST_F(TrainBuilders, OldTrainWithoutWheelTexturesGivesEveryWheelTheCarTexture) {
    useStyle(kSteelStyle, 1, 3);
    PlainModelStyle style;
    write(style.carModel, train_files::progMeshBytes("CAR"));
    write(style.bogieModel, train_files::progMeshBytes("GEAR"));
    write("cartextures\\paint.bmp", train_files::bmpBytes(200, 100, 50));
    // The same name field that lists textures for the advanced train names the car texture here.
    document.trains().getTrain(0)->setName("paint.bmp");
    std::array<uint32_t, kTrackColorCount> colours{};
    document.properties().getTrackColors(colours);

    std::unique_ptr<RenderTrain> train(buildRenderTrain(style, colours, document.trains().getTrain(0)));
    ASSERT_NE(train, nullptr);
    ASSERT_EQ(train->cars.size(), 3u);
    ASSERT_NE(train->cars[0], nullptr);
    const RenderCarObject& car = *train->cars[0];
    ASSERT_NE(car.carTexture, nullptr);
    EXPECT_NE(car.gearTexture, car.carTexture);  // blended with another colour
    // The wheels point at the very same texture object as the car, not at a copy.
    for (vx3d::Texture* wheel : car.wheelTextures) {
        EXPECT_EQ(wheel, car.carTexture);
    }
    EXPECT_EQ(train->bogies.size(), static_cast<size_t>(document.trains().getTrain(0)->getGearCount()));

    // The advanced train's third text is empty.
    std::unique_ptr<AdvancedRenderTrain> advanced(
        buildAdvancedRenderTrain(style, colours, document.trains().getTrain(0)));
    ColorScheme scheme;
    scheme.colors = colours;
    scheme.carTexturePattern = "cartextures";
    // The folder is joined by the path helper here instead of a literal backslash; the resulting
    // text must still equal the one the builder makes.
    vx3d::system::appendPath(scheme.carTexturePattern, style.getCarTexturePattern());
    scheme.carTextureList = "cartextures\\paint.bmp";
    std::string key;
    appendColorSchemeKey(scheme, key);
    EXPECT_TRUE(isCached(progMeshKey(style.carModel, key))) << key;

    // The style's wood texture stands in for a car texture that does not load.
    style.woodTexture = "paint.bmp";
    document.trains().getTrain(0)->setName("missing.bmp");
    std::unique_ptr<RenderTrain> fallback(buildRenderTrain(style, colours, document.trains().getTrain(0)));
    EXPECT_NE(fallback->cars[0]->carTexture, nullptr);
}

TEST_F(TrainBuilders, TheEndBogieModelSitsOnTheLastGear) {
    // Styles whose last gear carries a bogie model of its own; n cars ride on n + 1 gears.
    const struct {
        int style;
        const char* endBogie;
    } cases[] = {{1, "update15/corkscrewwheels2.vxpm"}, {14, "update15/invertigotrailer.vxpm"}};
    for (const auto& c : cases) {
        // Meshes cached for the previous style could otherwise stand in for files this case leaves
        // out on purpose.
        vx3d::clearCachedObjects();
        useStyle(c.style, 1, 7);
        // Just the end bogie gets a file. Car models and other bogie models therefore fail to
        // load, which isolates the last gear.
        write(c.endBogie, train_files::progMeshBytes("GEAR"));
        Train* train = document.trains().getTrain(0);
        const int gears = train->getGearCount();
        ASSERT_EQ(gears, 8) << c.style;

        vx3d::VX3DRef<RenderOldTrainContainer> old(RenderTrack::createTrainContainer(&document));
        old->release();
        ASSERT_EQ(old->getTrainCount(), 1) << c.style;
        const std::vector<RenderCarObject*>& bogies = old->trains[0]->bogies;
        ASSERT_EQ(bogies.size(), 8u) << c.style;
        // The old train keeps a null slot for a bogie that did not load, so slot number and gear
        // number stay equal: slots 0 to 6 are null and 7 is set.
        for (int k = 0; k < gears; ++k) {
            EXPECT_EQ(bogies[static_cast<size_t>(k)] != nullptr, k == gears - 1) << c.style << ", gear " << k;
        }

        std::unique_ptr<AdvancedRenderTrain> advanced(RenderTrack::createAdvancedTrain(&document, train));
        std::vector<const RollThing*> bogieParts;
        // The advanced train has no empty slots. A missing model leaves no entry, so each entry
        // must name its part, and the one bogie left points at the last gear.
        for (const AdvancedRenderTrain::Entry& entry : advanced->entries) {
            if (!entry.isCar) {
                bogieParts.push_back(entry.part);
            }
        }
        EXPECT_EQ(bogieParts, std::vector<const RollThing*>{train->getGear(gears - 1)}) << c.style;
        // Removes this case's model so the next style again starts with a single model file.
        std::filesystem::remove(folder.path / c.endBogie);
    }
}

TEST_F(TrainBuilders, OldTrainWithoutAnyLoadableModelIsDroppedAndOneLoadedModelKeepsIt) {
    useStyle(kSteelStyle, 2, 3);
    vx3d::VX3DRef<RenderOldTrainContainer> none(RenderTrack::createTrainContainer(&document));
    none->release();
    EXPECT_EQ(none->getTrainCount(), 0);

    const CoasterStyle& style = *document.getStyle();
    // One bogie file is enough for both trains, because they share the style; hence the count of
    // two below.
    write(style.getBogieModel(0, 3), train_files::progMeshBytes("GEAR"));
    // An absolute or climbing texture name counts as missing: the cars still build.
    document.trains().getTrain(0)->setName("..\\..\\paint.bmp");
    vx3d::VX3DRef<RenderOldTrainContainer> some(RenderTrack::createTrainContainer(&document));
    some->release();
    ASSERT_EQ(some->getTrainCount(), 2);
    // The cars' slots are null because their models were not written, yet the train stays for the
    // sake of its bogie.
    for (RenderCarObject* car : some->trains[0]->cars) {
        EXPECT_EQ(car, nullptr);
    }
    ASSERT_NE(some->trains[0]->bogies[0], nullptr);
    // The refused texture name costs the bogie its texture and not its place in the train.
    EXPECT_EQ(some->trains[0]->bogies[0]->carTexture, nullptr);
}

} // namespace
