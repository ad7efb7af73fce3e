// The car and bogie models the generator writes for the newer train container: every model a
// style names loads, cars carry one HEAD camera and one animated restraint per seat inside
// their body, bogies carry turning wheels, and the wheel and car textures exist.
#include <gtest/gtest.h>

#include <optional>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/files/FileSystemManager.h"
#include "engine/files/ModelLoader.h"
#include "engine/import/ModelImporters.h"
#include "engine/import/tests/MountedModelData.h"
#include "engine/scene/VX3DCamera.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DMeshNode.h"
#include "engine/scene/VX3DScene.h"
#include "engine/tests/support/TestFolders.h"
#include "model/catalogue/CoasterStyle.h"
#include "model/catalogue/CoasterStyleFactory.h"
#include "model/catalogue/StyleTable.h"
#include "model/services/ColorScheme.h"
#include "model/train/Train.h"
#include "tools/makeassets/CarModelBuilder.h"

namespace {

namespace fs = std::filesystem;
using makeassets::CarPartKind;
using vx3d::Vector3;

// Root of the generated data tree. The fixture mounts it for the model loads, and the texture
// checks look under it on disk, so both see the same files.
const fs::path kProgramFolder = test_folders::programFolder();

// Style records may spell paths with backslashes, which std::filesystem takes as ordinary
// characters outside Windows. The name comes in by value, so the replacement works on a copy.
std::string slashed(std::string name) {
    for (char& c : name) {
        if (c == '\\') {
            c = '/';
        }
    }
    return name;
}

// Riders per seat car in the style's seat layout.
int ridersPerCar(int styleId) {
    // A style without a layout gives -1 instead of 0, so it fails the "more than zero" check below
    // and can never equal a counted number of heads.
    const makeassets::SeatLayout* layout = makeassets::seatLayoutOf(styleId);
    return layout != nullptr ? layout->rows * layout->seatsPerRow : -1;
}

int countPrefixed(const std::vector<VX3DMeshNode*>& nodes, const char* prefix) {
    int count = 0;
    for (const VX3DMeshNode* node : nodes) {
        // rfind with start 0 can match only at the beginning of the name, so this is a prefix
        // test; its bool adds 0 or 1.
        count += node->getName().rfind(prefix, 0) == 0;
    }
    return count;
}

TEST(CarDimensions, DemoStyleIsSizedFromItsCarsGearsAndHeartLine) {
    const auto style = createCoasterStyle(0, false);
    const makeassets::CarDimensions middle = makeassets::carDimensionsFor(*style, CarPartKind::MiddleCar);
    const makeassets::CarDimensions front = makeassets::carDimensionsFor(*style, CarPartKind::FrontCar);
    EXPECT_FLOAT_EQ(middle.bodyMin.x, -0.6f);
    EXPECT_FLOAT_EQ(middle.bodyMax.x, 0.6f);
    EXPECT_FLOAT_EQ(middle.bodyMin.z, -1.8f);
    // The front car's body reaches 0.7 m further towards negative z than the middle car's (-2.5
    // against -1.8). Negative z is the forward side, as the row order checked below also shows.
    EXPECT_FLOAT_EQ(front.bodyMin.z, -2.5f);
    EXPECT_FALSE(middle.hanging);
    // Heart line height less the 0.32 offset, 0.78 m. The subtraction rounds in float, hence a
    // tolerance.
    EXPECT_NEAR(middle.heartHeight, 1.1f - 0.32f, 1e-5f);
    EXPECT_EQ(middle.rows, 2);
    EXPECT_EQ(middle.seatsPerRow, 2);
    EXPECT_EQ(front.rows, 2);

    const makeassets::CarModel model = makeassets::buildCarModel(middle);
    // Two rows of two seats. The heads are stored row by row, so indices 0 and 1 share the front
    // row and index 2 starts the second. The size must be asserted before those indices are read.
    ASSERT_EQ(model.heads.size(), 4u);
    for (const Vector3& head : model.heads) {
        EXPECT_GT(head.y, middle.bodyMax.y) << "a rider's eyes look over the car's sides";
        EXPECT_LT(head.z, middle.bodyMax.z);
        EXPECT_GT(head.z, middle.bodyMin.z);
    }
    EXPECT_LT(model.heads[0].z, model.heads[2].z) << "front row first";
    EXPECT_LT(model.heads[0].x, model.heads[1].x) << "left to right";
}

TEST(CarDimensions, HangingStylesSeatTheRidersBelowTheRail) {
    const auto style = createCoasterStyle(4, false);  // an inverted style
    const makeassets::CarDimensions dims = makeassets::carDimensionsFor(*style, CarPartKind::MiddleCar);
    EXPECT_TRUE(dims.hanging);
    // The sign carries the meaning here: a car that hangs has its heart line below the origin,
    // where the seated demo car has it 0.78 m above.
    EXPECT_LT(dims.heartHeight, 0.0f);
    const makeassets::CarModel model = makeassets::buildCarModel(dims);
    ASSERT_FALSE(model.heads.empty());
    EXPECT_LT(model.heads[0].y, 0.5f);
}

// Every style the simulator rides has a seat layout, and where its name counts the seats
// ("Inverted Coaster (4-Seat)") the layout seats as many riders per car.
TEST(SeatLayout, EveryRiddenStyleHasOneThatAgreesWithItsName) {
    int count = 0;
    const StyleRecord* records = getStyleRecords(count);
    for (int i = 0; i < count; ++i) {
        if (records[i].editorOnly) {
            continue;
        }
        SCOPED_TRACE(records[i].displayName);
        // Fatal, so the first style without a usable layout ends the test; the trace above names
        // it.
        ASSERT_GT(ridersPerCar(records[i].id), 0);
        const std::string name = records[i].displayName;
        const size_t seat = name.find("-Seat)");
        if (seat != std::string::npos) {
            // Reads the single character before "-Seat)": for "(4-Seat)" that is '4' - '0' = 4.
            // Only one digit is read, so the check fits names with seat counts up to 9.
            EXPECT_EQ(ridersPerCar(records[i].id), name[seat - 1] - '0');
        }
    }
}

// Mounts the data tree for each test, because the models are loaded by their style path and not by
// a disk path. A failed mount is fatal in SetUp, so the test body does not run then.
class CarModelAssets : public ::testing::Test {
protected:
    void SetUp() override {
        data.emplace(kProgramFolder);
        ASSERT_TRUE(data->isMounted());
    }
    void TearDown() override { data.reset(); }

    // Optional so that the mount is made in SetUp and undone in TearDown, not tied to the
    // fixture's own construction.
    std::optional<vx3d::test::MountedModelData> data;
};

TEST_F(CarModelAssets, EveryNewContainerStyleHasItsCarsBogiesAndTextures) {
    int count = 0;
    const StyleRecord* records = getStyleRecords(count);
    // Shared by all styles and by cars and bogies alike. A model used by several styles is loaded
    // once and compared with the seat layout of the first style that names it.
    std::set<std::string> checked;
    for (int i = 0; i < count; ++i) {
        if (records[i].minFileVersion <= 0x01000000u) {
            continue;
        }
        const auto style = createCoasterStyle(static_cast<unsigned>(records[i].id), false);
        ASSERT_NE(style, nullptr);
        const std::unique_ptr<Train> train(style->buildTrain(0, style->getDefaultCarCount(), false));
        // The count comes from the built train, not from the number requested, and is passed on
        // when asking for both car and bogie models.
        const int n = train->getCarCount();
        for (int j = 0; j < n; ++j) {
            const std::string path = style->getCarModel(j, n);
            // The extension is tested first, so a model of another format is skipped without
            // entering the set and does not add to the final count.
            if (!path.ends_with(".vxpm") || !checked.insert(path).second) {
                continue;
            }
            VX3DScene* scene = vx3d::loadModel(path, false, false, 1.0f, false);
            ASSERT_NE(scene, nullptr) << path;
            int heads = 0;
            for (const VX3DCamera* camera : scene->cameras) {
                heads += camera->getName().rfind("HEAD", 0) == 0;
            }
            // One seat per rider of the style's layout; carriers, nose pieces and links have none.
            EXPECT_EQ(heads, makeassets::carriesRiders(*train->getCar(j)) ? ridersPerCar(records[i].id) : 0) << path;
            // Compared with the heads counted above, so a car without riders must have no
            // restraint either.
            EXPECT_EQ(countPrefixed(scene->meshNodes, "HARNESS"), heads) << path;
            for (const VX3DMeshNode* node : scene->meshNodes) {
                if (node->getName().rfind("HARNESS", 0) == 0) {
                    // Fatal, unlike most checks on the model: a restraint needs exactly three
                    // rotation keys.
                    ASSERT_EQ(node->rotationKeys.size(), 3u) << path;
                    EXPECT_EQ(node->getAnimationLength(), makeassets::kRestraintAnimationLength);
                }
            }
            std::set<std::string> materials;
            for (const VX3DMaterial* material : scene->materials) {
                materials.insert(material->getName());
            }
            // Required of every car model, including those that carry no riders.
            EXPECT_TRUE(materials.count("CAR") && materials.count("TEXCAR") && materials.count("SEAT")) << path;
            scene->release();
        }
        // Couplers come through the same gear list as bogies, so each gear is sorted by kind
        // before its wheels are counted.
        for (int k = 0; k < train->getGearCount(); ++k) {
            const std::string path = style->getBogieModel(k, n);
            if (!checked.insert(path).second) {
                continue;
            }
            if (makeassets::isCoupler(*train->getGear(k))) {
                // A coupler: a plain model in the gear colour, without wheels.
                VX3DScene* coupler = vx3d::loadModel(path, false, false, 1.0f, false);
                ASSERT_NE(coupler, nullptr) << path;
                EXPECT_FALSE(coupler->meshes.empty()) << path;
                EXPECT_EQ(countPrefixed(coupler->meshNodes, "WHEEL"), 0) << path;
                coupler->release();
                continue;
            }
            VX3DScene* scene = vx3d::loadModel(path, false, false, 1.0f, false);
            ASSERT_NE(scene, nullptr) << path;
            EXPECT_EQ(countPrefixed(scene->meshNodes, "WHEEL"), 4) << path;
            for (const VX3DMeshNode* node : scene->meshNodes) {
                if (node->getName().rfind("WHEEL", 0) == 0) {
                    // Must stay fatal and come first, since the next line reads the second key.
                    ASSERT_EQ(node->rotationKeys.size(), 2u) << path;
                    EXPECT_EQ(node->rotationKeys[1].time, 65536u);
                }
            }
            scene->release();
        }
        for (int w = 0; w < 4; ++w) {
            // A style may leave any of the four wheel slots null; only the named textures have to
            // exist.
            if (const char* file = style->getWheelTexture(w)) {
                EXPECT_TRUE(fs::is_regular_file(kProgramFolder / slashed(file))) << file;
            }
        }
        ColorScheme scheme;
        scheme.carTexturePattern = style->getCarTexturePattern();
        // An empty pattern means there is no car texture to look for. The other scheme fields keep
        // their defaults.
        if (!scheme.carTexturePattern.empty()) {
            EXPECT_TRUE(fs::is_regular_file(kProgramFolder / "cartextures" / getSchemeTexture(scheme, 1)))
                << records[i].id;
        }
    }
    // Keeps the test from passing on nothing: if the filters above skipped every style, no model
    // would have been looked at.
    EXPECT_GT(checked.size(), 3u);
}

} // namespace
