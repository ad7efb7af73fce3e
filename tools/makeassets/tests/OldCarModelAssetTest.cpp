// The car and bogie models the generator writes for the older train container (the wooden
// styles): every model a style names loads as a display-list car; passenger cars have a seat,
// a restraint hinge and a textured side per rider with the riders' heads above the seats;
// every car rolls on wheels of its own or on the truck behind it; wheel and car textures exist.
#include <gtest/gtest.h>

#include <optional>

#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/core/VX3DRef.h"
#include "engine/files/FileSystemManager.h"
#include "engine/files/ModelLoader.h"
#include "engine/import/ModelImporters.h"
#include "engine/import/tests/MountedModelData.h"
#include "engine/render/RecordingBackend.h"
#include "engine/tests/support/TestFolders.h"
#include "model/catalogue/CoasterStyle.h"
#include "model/catalogue/CoasterStyleFactory.h"
#include "model/catalogue/StyleTable.h"
#include "model/train/Train.h"
#include "simulator/scenery/CarModelObject.h"
#include "tools/makeassets/CarModelBuilder.h"

namespace {

namespace fs = std::filesystem;
using vx3d::Vector3;

// Set during static initialisation, before any test runs. The mount and the direct checks on disk
// both start from it.
const fs::path kProgramFolder = test_folders::programFolder();

// Takes the name by value, so the caller's string keeps its backslashes. A texture named "a\b.png"
// comes back as "a/b.png", which std::filesystem splits into folders on every platform; elsewhere
// than on Windows a backslash is an ordinary character of a file name.
std::string slashed(std::string name) {
    for (char& c : name) {
        if (c == '\\') {
            c = '/';
        }
    }
    return name;
}

// Mounts the program folder anew for each test. load() resolves its paths through that mount, so
// it may only be called between SetUp and TearDown.
class OldCarModelAssets : public ::testing::Test {
protected:
    void SetUp() override {
        data.emplace(kProgramFolder);
        // A fatal failure here makes GoogleTest skip the test body, so no model is looked up
        // without a mount.
        ASSERT_TRUE(data->isMounted());
    }
    void TearDown() override { data.reset(); }

    std::optional<vx3d::test::MountedModelData> data;

    // The model of the path as the older trains read it, or null.
    static vx3d::VX3DRef<CarModelObject> load(const std::string& path) {
        // The reference keeps a count of its own, so the release that follows gives up the one
        // from new and leaves the reference as sole owner. The model then goes away with the last
        // reference, also when loading fails.
        vx3d::VX3DRef<CarModelObject> model(new CarModelObject);
        model->release();
        if (!model->load(path)) {
            model.reset();
        }
        return model;
    }

    vx3d::gl::RecordingBackend driver;
};

TEST_F(OldCarModelAssets, EveryOldContainerStyleHasItsCarsWheelsAndTextures) {
    int count = 0;
    const StyleRecord* records = getStyleRecords(count);
    // Paths that already had their seat checks. Styles and cars share models, so each path goes
    // through those checks once, while the wheel checks above them run on every occurrence.
    std::set<std::string> checked;
    for (int i = 0; i < count; ++i) {
        // The bound is inclusive: a style with a minimum version of exactly 0x01000000 is still
        // tested.
        if (records[i].minFileVersion > 0x01000000u) {
            continue;
        }
        const auto style = createCoasterStyle(static_cast<unsigned>(records[i].id), false);
        ASSERT_NE(style, nullptr);
        const std::unique_ptr<Train> train(style->buildTrain(0, style->getDefaultCarCount(), false));
        const int n = train->getCarCount();
        // Starts over for each style, as one car with wheel meshes is enough for the whole train.
        bool anyWheels = false;
        for (int j = 0; j < n; ++j) {
            // The model depends on the car's place and on the length of the train, so both are
            // passed.
            const std::string path = style->getCarModel(j, n);
            ASSERT_TRUE(path.ends_with(".msx")) << path;
            auto model = load(path);
            ASSERT_TRUE(model) << path;
            anyWheels = anyWheels || model->hasWheelMeshes;
            if (model->hasWheelMeshes) {
                // The MAINWHEEL lights and the wheel meshes name the same centres in one order.
                const size_t wheels = model->getPartList(CarModelObject::kMainWheels, 0).size();
                // The list holds two runs of equal length, one after the other. With 4 wheels it
                // has 8 entries, and entry 0 is compared with 4, up to 3 with 7. The assertion
                // also keeps the indices of the loop below in range.
                ASSERT_EQ(model->mainCentres.size(), 2 * wheels) << path;
                for (size_t w = 0; w < wheels; ++w) {
                    const Vector3 d = Vector3::difference(model->mainCentres[w], model->mainCentres[wheels + w]);
                    EXPECT_LT(d.length(), 1e-3) << path << " wheel " << w;
                }
                EXPECT_GT(model->mainRadius, 0.03f) << path;
            }
            // The order of the two conditions matters: a path containing "gear" ends the test
            // before the insert, so it never counts towards the total of distinct models asserted
            // at the end.
            if (path.find("gear") != std::string::npos || !checked.insert(path).second) {
                continue;
            }
            const size_t seats = model->heads.size();
            if (!makeassets::carriesRiders(*train->getCar(j))) {
                EXPECT_EQ(seats, 0u) << path << ": a lead piece seats nobody";
                continue;
            }
            // One seat per rider of the style's layout.
            const makeassets::SeatLayout* layout = makeassets::seatLayoutOf(records[i].id);
            ASSERT_NE(layout, nullptr);
            // The layout decides the number of heads: 2 rows of 2 seats need 4 head frames, and
            // the next check wants as many harness pivots.
            EXPECT_EQ(seats, static_cast<size_t>(layout->rows * layout->seatsPerRow)) << path;
            EXPECT_EQ(model->harnessPivots.size(), seats) << path;
            EXPECT_GT(model->harnessAngle, 10.0f) << path;
            for (int part : {CarModelObject::kCar, CarModelObject::kTexCar, CarModelObject::kSeats,
                             CarModelObject::kHarness}) {
                EXPECT_EQ(model->getPartList(part, 0).size(), 1u) << path << " part " << part;
            }
            EXPECT_TRUE(model->getPartList(CarModelObject::kTexCar, 0)[0]->hasTexCoords);
            const Vector3 centre = model->getCenter();
            for (const vx3d::Matrix4& head : model->heads) {
                // Elements 12 to 14 of the matrix are its translation, so 13 is the height of the
                // head and 14 its place along the z axis, which must lie within the model's radius
                // of its centre.
                EXPECT_GT(head[13], 0.5f) << path << ": the eyes sit above the rail";
                EXPECT_LT(std::fabs(head[14] - centre.z), model->getRadius()) << path;
            }
        }
        EXPECT_TRUE(anyWheels) << records[i].id << ": the train rolls on drawn wheels";
        for (int k = 0; k < train->getGearCount(); ++k) {
            const char* path = style->getBogieModel(k, n);
            // A null name means that the style has no separate bogie model for this gear, which is
            // allowed.
            if (path == nullptr) {
                continue;
            }
            auto model = load(path);
            ASSERT_TRUE(model) << path;
            EXPECT_TRUE(model->hasWheelMeshes) << path;
        }
        for (int w = 0; w < 4; ++w) {
            // A null texture name is skipped too. The names given here are relative to the program
            // folder, whereas the wood texture below is looked up inside cartextures.
            if (const char* file = style->getWheelTexture(w)) {
                EXPECT_TRUE(fs::is_regular_file(kProgramFolder / slashed(file))) << file;
            }
        }
        EXPECT_TRUE(fs::is_regular_file(kProgramFolder / "cartextures" / style->getWoodTexture())) << records[i].id;
    }
    // Keeps the test from passing emptily if the version filter or the path conditions were to
    // skip nearly everything.
    EXPECT_GE(checked.size(), 10u);
}

} // namespace
