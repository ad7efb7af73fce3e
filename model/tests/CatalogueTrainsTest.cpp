#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/catalogue/CoasterStyleFactory.h"
#include "model/tests/support/TrainDescription.h"
#include "model/train/ImprovedFrictionGear.h"
#include "model/train/Train.h"

using train_description::describeCars;
using train_description::describeGears;
using train_description::repeat;

namespace {

// "First(0,1) Further(1,2) ... Further(n-1,n)": n cars each between its own gear and the next.
std::string carChain(const std::string& first, const std::string& further, int cars) {
    std::string text = first + "(0,1)";
    for (int k = 1; k < cars; ++k) {
        text += " " + further + "(" + std::to_string(k) + "," + std::to_string(k + 1) + ")";
    }
    return text;
}

std::string words(const std::string& word, int times) {
    std::string text = repeat(word + " ", times);
    text.pop_back();
    return text;
}

// The trains of every make, typed in from the catalogue's documentation on their own: cars with
// the gears they hang from, gear classes, and the train's length (negative: not checked).
struct TrainCase {
    unsigned style;
    int cars;
    std::string carsText;
    std::string gearsText;
    float length;
};

const TrainCase kTrains[] = {
    // B&M: the nose cone and the first seat car share gears 0 and 1.
    {3, 1, "BAndMConeCar(0,1) BAndMCar(0,1)", words("BAndMGear", 2), 0.4f + 1.5424f + 0.4f},
    {3, 8, "BAndMConeCar(0,1) " + carChain("BAndMCar", "BAndMCar", 8), words("BAndMGear", 9), -1},
    {6, 1, "BAndMFrontCar(0,1)", words("BAndMGear", 2), -1},
    {6, 2, "BAndMFrontCar(0,1) BAndMCar(0,1)", words("BAndMGear", 2), -1},
    {6, 3, "BAndMFrontCar(0,1) BAndMCar(0,1) BAndMCar(1,2)", words("BAndMGear", 3), 0.8f + 2 * 1.5424f},
    {4, 2, "BAndMInvFrontCar(0,1) BAndMInvCar(0,1)", words("BAndMGear", 2), -1},
    {7, 2, "BAndMConeCar(0,1) BAndMCar(0,1) BAndMCar(1,2)", words("BAndMGear", 3), -1},
    {8, 1, "BAndMConeCar(0,1) BAndMCar(0,1)", words("BAndMGear", 2), -1},
    // Intamin: n cars between n + 1 gears.
    {5, 7, carChain("SchwarzkopfFrontCar", "SchwarzkopfCar", 7), words("IntaminHyperGear", 8), 0.15f + 7 * 1.883f + 0.15f},
    {15, 2, carChain("IntaminInvertedCar", "IntaminInvertedCar", 2), words("IntaminInvertedGear", 3),
     0.2f + 2 * 2.9464f + 0.2f},
};

TEST(CatalogueTrains, EveryStyleBuildsItsTrainOfCarsAndGears) {
    for (const TrainCase& c : kTrains) {
        SCOPED_TRACE("style " + std::to_string(c.style) + ", " + std::to_string(c.cars) + " cars");
        std::unique_ptr<CoasterStyle> style = createCoasterStyle(c.style, false);
        ASSERT_NE(style, nullptr);
        std::unique_ptr<Train> train(style->buildTrain(0, c.cars, true));
        ASSERT_NE(train, nullptr);
        EXPECT_EQ(describeCars(*train), c.carsText);
        EXPECT_EQ(describeGears(*train), c.gearsText);
        if (c.length >= 0.0f) {
            EXPECT_NEAR(train->length, c.length, 1e-4f);
        }
    }
}

struct SpacingCase {
    unsigned style;
    int cars;
    float first;  // between gears 0 and 1
    float last;   // between the last two gears
};

TEST(CatalogueTrains, GearsLieTheirSpacingsApart) {
    const SpacingCase cases[] = {
        {3, 4, 1.5424f, 1.5424f}, {5, 3, 1.883f, 1.883f}, {15, 3, 2.9464f, 2.9464f},
    };
    for (const SpacingCase& c : cases) {
        std::unique_ptr<Train> train(createCoasterStyle(c.style, false)->buildTrain(0, c.cars, true));
        const int n = train->getGearCount();
        EXPECT_NEAR(train->getGear(0)->offset - train->getGear(1)->offset, c.first, 1e-5f) << c.style;
        EXPECT_NEAR(train->getGear(n - 2)->offset - train->getGear(n - 1)->offset, c.last, 1e-5f) << c.style;
    }
}

// Improved friction splits the rolling resistance over the gears the make counts.
struct FrictionCase {
    unsigned style;
    int cars;
    int gearCount;  // the make's share
    float rolling;
};

TEST(CatalogueTrains, ImprovedFrictionSplitsTheRollingResistanceOverTheMakesGearCount) {
    const FrictionCase cases[] = {
        {3, 5, 6, 0.026f}, {7, 2, 3, 0.026f}, {6, 5, 5, 0.026f}, {4, 1, 1, 0.026f}, {5, 7, 8, 0.026f},
    };
    for (const FrictionCase& c : cases) {
        std::unique_ptr<Train> train(createCoasterStyle(c.style, false)->buildTrain(0, c.cars, true));
        const float c0 = static_cast<float>(c.rolling * 9.81 / c.gearCount);
        bool first = true;
        for (const Gear* gear : train->gears) {
            if (dynamic_cast<const ImprovedFrictionGear*>(gear) == nullptr) {
                EXPECT_EQ(gear->frictionC0, 0.0f) << c.style;  // couplers carry none
                continue;
            }
            EXPECT_EQ(gear->frictionC0, c0) << c.style;
            EXPECT_EQ(gear->frictionC1, first ? 0.0011f : 0.0f) << c.style;
            first = false;
        }
    }
}

// Every style's builder copes with any requested car count: the count is clamped first, so no
// train is empty and no car misses a gear.
TEST(CatalogueTrains, ZeroAndThirtyThreeCarsBuildTheTrainsOfOneAndThirtyTwo) {
    for (unsigned id = 0; id < 100; ++id) {
        std::unique_ptr<CoasterStyle> style = createCoasterStyle(id, false);
        if (style == nullptr || !style->isSupported()) {
            continue;
        }
        SCOPED_TRACE(id);
        for (const auto& [asked, built] : {std::pair{0, 1}, std::pair{33, 32}, std::pair{-4, 1}}) {
            std::unique_ptr<Train> train(style->buildTrain(0, asked, false));
            std::unique_ptr<Train> same(style->buildTrain(0, built, false));
            ASSERT_NE(train, nullptr);
            EXPECT_GE(train->getGearCount(), 1);
            EXPECT_GE(train->getCarCount(), 1);
            EXPECT_EQ(describeCars(*train), describeCars(*same));
            EXPECT_EQ(describeCars(*train).find('-'), std::string::npos) << describeCars(*train);
        }
    }
}

struct ModelCase {
    unsigned style;
    int index;
    int count;
    bool bogie;
    const char* model;
};

TEST(CatalogueTrains, CarAndBogieModelsFollowThePlaceInTheTrain) {
    const ModelCase cases[] = {
        {3, 0, 1, false, "update16/bandm/sitdownfront.vxpm"},
        {3, 1, 2, false, "update16/bandm/sitdownback.vxpm"},
        {3, 1, 3, false, "update16/bandm/sitdownmiddle.vxpm"},
        {6, 1, 2, false, "update16/bandm/floorlessrear.vxpm"},
        {8, 5, 9, true, "update16/bandm/bandm_bogiehyper.vxpm"},
        {4, 0, 8, false, "update16/bandm/bminvertfront.vxpm"},
        {5, 0, 1, false, "update15/inthyplead.vxpm"},
        {5, 6, 7, false, "update15/inthyprear.vxpm"},
        {15, 0, 1, true, "update15/impulsewheels2.vxpm"},
        {15, 0, 2, true, "update15/impulsewheels.vxpm"},
    };
    for (const ModelCase& c : cases) {
        std::unique_ptr<CoasterStyle> style = createCoasterStyle(c.style, false);
        const char* model = c.bogie ? style->getBogieModel(c.index, c.count) : style->getCarModel(c.index, c.count);
        ASSERT_NE(model, nullptr);
        EXPECT_STREQ(model, c.model) << c.style << " " << c.index << " of " << c.count;
    }
}

} // namespace
