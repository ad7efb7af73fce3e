/*
 * Checks the trains that the coaster styles build: their cars and gears, lengths and spacings,
 * friction, attach points, seat units and model files. Most tests go through a table, build a
 * train from a style number and a car count, and compare it with the row; the structure is
 * compared as text, which the small helpers at the top put together for long trains. Gears are
 * counted from the front, and where couplers join the cars they are gears too and take up numbers
 * in the same count. The last argument of buildTrain turns improved friction on or off.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "model/catalogue/CoasterStyleFactory.h"
#include "model/tests/support/TrainDescription.h"
#include "model/train/ImprovedFrictionGear.h"
#include "model/train/SpinnerCar.h"
#include "model/train/Train.h"

using train_description::describeCars;
using train_description::describeGears;
using train_description::repeat;

namespace {

// "First(0,1) Further(1,2) ... Further(n-1,n)": n cars each between its own gear and the next.
std::string carChain(const std::string& first, const std::string& further, int cars) {
    // The first car is written before the loop, which starts at 1, so the text holds at least one
    // car. For three cars it reads "First(0,1) Further(1,2) Further(2,3)", and such a train has
    // four gears.
    std::string text = first + "(0,1)";
    for (int k = 1; k < cars; ++k) {
        text += " " + further + "(" + std::to_string(k) + "," + std::to_string(k + 1) + ")";
    }
    return text;
}

// Two-seat inverted cars: seat car and coupler part on the same gears, then the end piece.
std::string twoSeatInverted(int cars) {
    // Two cars give "VekomaSLCCar(0,1) VekomaSLCCouplerCar(0,1) VekomaSLCCar(1,2)
    // VekomaSLCCouplerCar(1,2) VekomaSLCRearCar(2)". That is 2n + 1 entries, so ten cars asked for
    // make the 21 that the model table counts with. The end piece hangs from the last gear alone.
    std::string text;
    for (int k = 0; k < cars; ++k) {
        const std::string gears = "(" + std::to_string(k) + "," + std::to_string(k + 1) + ") ";
        text += "VekomaSLCCar" + gears + "VekomaSLCCouplerCar" + gears;
    }
    return text + "VekomaSLCRearCar(" + std::to_string(cars) + ")";
}

// Each car on its own two gears, with a coupler between cars: car k on gears 3k and 3k + 1.
std::string coupledCars(const std::string& car, int cars, const std::string& partner = "") {
    // Gear 3k + 2 is left out because it is the coupler behind car k. Two cars therefore read
    // "Car(0,1) Car(3,4)". A partner is a second car body on the same two gears, and is written
    // straight after the car it belongs to.
    std::string text;
    for (int k = 0; k < cars; ++k) {
        const std::string gears = "(" + std::to_string(3 * k) + "," + std::to_string(3 * k + 1) + ")";
        text += (k > 0 ? " " : "") + car + gears + (partner.empty() ? "" : " " + partner + gears);
    }
    return text;
}

// The counterpart of coupledCars: n cars have 2n gears and n - 1 couplers, 3n - 1 in all, or 14
// for five cars. The coupler's class name is fixed here, so the Premier rows, whose couplers have
// a class of their own, spell out their gears by hand.
std::string coupledGears(const std::string& gear, int cars) {
    std::string text = gear + " " + gear;
    for (int k = 1; k < cars; ++k) {
        text += " CouplerGear " + gear + " " + gear;
    }
    return text;
}

// Joins the word to itself with single spaces. The trailing space is removed with pop_back, which
// needs a text that is not empty, so times must be at least 1.
std::string words(const std::string& word, int times) {
    std::string text = repeat(word + " ", times);
    text.pop_back();
    return text;
}

// The trains of every make, typed in from the catalogue's documentation on their own: cars with
// the gears they hang from, gear classes, and the train's length (negative: not checked).
struct TrainCase {
    unsigned style;
    // The count asked for, which need not be the number of car entries built: style 36 is asked
    // for five and builds one pair of halves.
    int cars;
    std::string carsText;
    std::string gearsText;
    float length;
};

// "Name(a,b)" is a car between gears a and b, and "Name@i" is one carried by entry i of the car
// list, as the seat units are by their base cars. Styles 3, 7 and 8 add a nose to the cars asked
// for, while style 6 counts its front car as one of them. Lengths are the overhang at both ends
// plus the gaps between gears: seven cars of style 5 make 0.15 + 7 * 1.883 + 0.15 = 13.481.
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
    // Premier: each car on two gears of its own, couplers between the cars.
    {13, 1, "PremierFrontCar(0,1)", words("PremierGear", 2), 0.15f + 1.3f + 0.15f},
    {13, 3, "PremierFrontCar(0,1) PremierRearCar(3,4) PremierRearCar(6,7)",
     "PremierGear PremierGear PremierCouplerGear PremierGear PremierGear PremierCouplerGear PremierGear PremierGear",
     0.15f + 1.3f + 0.52f + 0.63f + 1.3f + 0.52f + 0.63f + 1.3f + 0.15f},
    // Gerstlauer: the Euro-Fighter's one car of two halves, whatever the count asked for.
    {36, 5, "Gerstlauer95DropFrontCar(0,1) Gerstlauer95DropBackCar(0,1)", words("Gerstlauer95DropGear", 2),
     0.65f + 1.13f + 0.65f},
    {47, 1, "Gerstlauer95DropFrontCar(0,1) Gerstlauer95DropBackCar(0,1)", words("Gerstlauer95DropGear", 2), -1},
    {39, 2, "SchwarzkopfFrontCar(0,1) SchwarzkopfFrontCar(3,4)",
     "GerstlauerGear GerstlauerGear CouplerGear GerstlauerGear GerstlauerGear", 0.25f + 1.1f + 0.9f + 0.9f + 1.1f + 0.25f},
    {41, 3,
     "GerstlauerSpinnerBaseCar(0,1) GerstlauerSpinnerCar@0 GerstlauerSpinnerBaseCar(3,4) GerstlauerSpinnerCar@2 "
     "GerstlauerSpinnerBaseCar(6,7) GerstlauerSpinnerCar@4",
     "GerstlauerSpinnerGear GerstlauerSpinnerGear CouplerGear GerstlauerSpinnerGear GerstlauerSpinnerGear CouplerGear "
     "GerstlauerSpinnerGear GerstlauerSpinnerGear",
     0.2f + 1.1f + 2 * (1.0f + 1.0f + 1.1f) + 0.2f},
    // Maurer: carriers with their seat units, and X-Cars, joined by couplers.
    {20, 2, "MaurerSpinnerBaseCar(0,1) MaurerSpinnerCar@0 MaurerSpinnerBaseCar(3,4) MaurerSpinnerCar@2",
     "MaurerSpinnerGear MaurerSpinnerGear CouplerGear MaurerSpinnerGear MaurerSpinnerGear",
     0.4f + 1.0f + 0.65f + 0.65f + 1.0f + 0.4f},
    {50, 2, "MaurerXCar(0,1) MaurerXCar(3,4)", "MaurerSpinnerGear MaurerSpinnerGear CouplerGear MaurerSpinnerGear MaurerSpinnerGear",
     1.0f + 1.3f + 1.245f + 1.245f + 1.3f + 1.0f},
    // Vekoma.
    {1, 7, carChain("VekomaFrontCar", "VekomaCar", 7), words("VekomaGear", 8), 0.3f + 7 * 2.38f + 0.3f},
    {2, 2, twoSeatInverted(2), words("VekomaGear", 3), 0.15f + 2 * 1.6f + 0.15f},
    {2, 10, twoSeatInverted(10), words("VekomaGear", 11), -1},
    {14, 2, carChain("VekomaFace2FaceCar", "VekomaFace2FaceCar", 2), words("VekomaGear", 3), 0.3f + 2 * 2.0f + 0.3f},
    {38, 4, carChain("VekomaMotorbikeCar", "VekomaMotorbikeCar", 4) + " VekomaMotorbikeTrailerCar(4)",
     words("VekomaGear", 5), 0.3f + 3 * 1.7f + 1.5f + 0.3f},
    {18, 3, "VekomaFlyingFrontCar(0,1) VekomaFlyingCar(0,1) VekomaFlyingCar(1,2) VekomaFlyingCar(2,3)",
     words("VekomaFlyingGear", 4), 0.3f + 2.18f + 2 * 2.5f + 0.3f},
    {35, 5,
     "VekomaMineTrainCar(0,3) VekomaMineTrainCar(5,6) VekomaMineTrainCar(8,9) VekomaMineTrainCar(11,12) "
     "VekomaMineTrainCar(14,15)",
     words("VekomaMineTrainGear", 4) + repeat(" CouplerGear VekomaMineTrainGear VekomaMineTrainGear", 4), 0.15f + 1.68f + 4 * 3.28f + 0.15f},
    {34, 5, coupledCars("VekomaMineTrainCar", 5), coupledGears("VekomaMineTrainGear", 5), 0.15f + 1.68f + 4 * 3.28f + 0.15f},
    // Wooden coasters.
    {9, 10, "WoodyGCIFirstCar(0,1) " + carChain("WoodyGCICar", "WoodyGCICar", 10),
     words("WoodyGCIGear", 11), 0.1f + 1.05f + 9 * 1.3f + 0.1f},
    {10, 5, coupledCars("WoodyPTC2Car", 5, "WoodyPTCGearCar"), coupledGears("WoodyPTC2Gear", 5),
     0.15f + 1.242f + 4 * (0.45f + 0.4f + 1.242f) + 0.15f},
    {11, 1, "WoodyPTC3Car(0,1) WoodyPTCGearCar(0,1)", words("WoodyPTC3Gear", 2), 0.15f + 2.082f + 0.15f},
    {12, 5, "WoodyMorganFrontWheelSet(0,1) WoodyMorganFirstCar(0,1) WoodyMorganCar(1,2) WoodyMorganCar(2,3) "
     "WoodyMorganCar(3,4) WoodyMorganCar(4,5)",
     words("WoodyMorganGear", 6), 0.1f + 1.79f + 4 * 1.9f + 0.1f},
};

// Builds each row's train and compares its whole description at once, so a wrong class, a wrong
// gear number or a wrong order shows up in the same check.
TEST(CatalogueTrains, EveryStyleBuildsItsTrainOfCarsAndGears) {
    for (const TrainCase& c : kTrains) {
        SCOPED_TRACE("style " + std::to_string(c.style) + ", " + std::to_string(c.cars) + " cars");
        std::unique_ptr<CoasterStyle> style = createCoasterStyle(c.style, false);
        ASSERT_NE(style, nullptr);
        // The style returns a raw pointer, and the test takes over the train.
        std::unique_ptr<Train> train(style->buildTrain(0, c.cars, true));
        ASSERT_NE(train, nullptr);
        EXPECT_EQ(describeCars(*train), c.carsText);
        EXPECT_EQ(describeGears(*train), c.gearsText);
        // A tolerance is used because the train and the table may add up the same parts in a
        // different order and so round differently.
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
        {3, 4, 1.5424f, 1.5424f}, {5, 3, 1.883f, 1.883f}, {15, 3, 2.9464f, 2.9464f}, {13, 2, 1.3f, 1.3f},
        {36, 1, 1.13f, 1.13f},    {39, 3, 1.1f, 1.1f},     {41, 2, 1.1f, 1.1f},        {20, 2, 1.0f, 1.0f},
        {50, 3, 1.3f, 1.3f},      {1, 3, 2.38f, 2.38f},    {14, 3, 2.0f, 2.0f},        {2, 3, 1.6f, 1.6f},
        {38, 3, 1.7f, 1.5f},      {18, 3, 2.18f, 2.5f},    {35, 3, 0.56f, 1.68f},      {34, 2, 1.68f, 1.68f},
        {9, 3, 1.05f, 1.3f},      {10, 2, 1.242f, 1.242f}, {11, 2, 2.082f, 2.082f},    {12, 3, 1.79f, 1.9f},
    };
    for (const SpacingCase& c : cases) {
        std::unique_ptr<Train> train(createCoasterStyle(c.style, false)->buildTrain(0, c.cars, true));
        // The last gap needs at least two gears. With exactly two, as for style 36, both checks
        // look at the same pair.
        const int n = train->getGearCount();
        EXPECT_NEAR(train->getGear(0)->offset - train->getGear(1)->offset, c.first, 1e-5f) << c.style;
        EXPECT_NEAR(train->getGear(n - 2)->offset - train->getGear(n - 1)->offset, c.last, 1e-5f) << c.style;
    }
}

// Improved friction splits the rolling resistance over the gears the make counts.
struct FrictionCase {
    unsigned style;
    int cars;
    // What the resistance is divided by. Couplers are not counted in it: three cars of style 13
    // have eight gears, two of them couplers, and the share is 6.
    int gearCount;  // the make's share
    float rolling;
    // Rows that leave this out get 1; only style 18 sets it.
    float speedFactor = 1.0f;  // of the leading gear's speed term
};

// With improved friction on, the counted gears carry equal parts of the rolling resistance, while
// the speed term sits on the leading gear alone. Seven cars of style 5 give 0.026 * 9.81 / 8,
// about 0.0319, for each gear.
TEST(CatalogueTrains, ImprovedFrictionSplitsTheRollingResistanceOverTheMakesGearCount) {
    const FrictionCase cases[] = {
        {3, 5, 6, 0.026f},  {7, 2, 3, 0.026f},  {6, 5, 5, 0.026f}, {4, 1, 1, 0.026f}, {5, 7, 8, 0.026f},
        {13, 3, 6, 0.026f}, {36, 1, 2, 0.026f}, {39, 3, 6, 0.026f}, {41, 2, 4, 0.026f}, {20, 4, 8, 0.026f},
        {50, 2, 4, 0.026f}, {1, 7, 8, 0.026f},  {2, 3, 4, 0.026f},  {14, 2, 3, 0.026f}, {38, 4, 5, 0.026f},
        {34, 5, 10, 0.026f}, {35, 5, 12, 0.026f}, {18, 3, 4, 0.03f, 1.6f}, {9, 10, 11, 0.017f}, {10, 5, 10, 0.017f},
        {11, 2, 4, 0.017f}, {12, 5, 6, 0.017f},
    };
    for (const FrictionCase& c : cases) {
        std::unique_ptr<Train> train(createCoasterStyle(c.style, false)->buildTrain(0, c.cars, true));
        // 9.81 is a double, so the product and the quotient are worked out in double and rounded
        // to float once at the end. The comparison below is exact, and doing the sum in floats
        // could miss by the last digit.
        const float c0 = static_cast<float>(c.rolling * 9.81 / c.gearCount);
        bool first = true;
        for (const Gear* gear : train->gears) {
            // The class is used to tell running gears from couplers, which are not of this type.
            if (dynamic_cast<const ImprovedFrictionGear*>(gear) == nullptr) {
                EXPECT_EQ(gear->frictionC0, 0.0f) << c.style;  // couplers carry none
                continue;
            }
            EXPECT_EQ(gear->frictionC0, c0) << c.style;
            // For style 18 the leading gear has 0.0011 * 1.6 = 0.00176, and the gears behind it
            // have zero.
            EXPECT_EQ(gear->frictionC1, first ? static_cast<float>(0.0011 * c.speedFactor) : 0.0f) << c.style;
            // Cleared only after a running gear, since couplers have already left the loop body
            // above; a coupler could not use up the leading place.
            first = false;
        }
    }
}

struct AttachCase {
    unsigned style;
    int gear;
    vx3d::Vector3 attach;
};

// Looks at single gears of three-car trains. In the coupled makes gear 2 is the first coupler, and
// for styles 39, 41, 20 and 50 it is the coupler that has a raised point. Style 13 is the other
// way round: its running gear 1 is raised by 0.19 and its coupler is at zero.
TEST(CatalogueTrains, CarsHangAtTheirGearsAttachPoints) {
    const AttachCase cases[] = {
        {5, 0, {0.0f, 0.245f, 0.126f}}, {15, 2, {0.0f, -0.43f, 0.0f}}, {13, 1, {0.0f, 0.19f, 0.0f}},
        {13, 2, {0.0f, 0.0f, 0.0f}},    {39, 0, {0.0f, 0.0f, 0.0f}},   {39, 2, {0.0f, 0.18f, 0.0f}},
        {41, 2, {0.0f, 0.18f, 0.0f}},   {20, 2, {0.0f, 0.18f, 0.0f}},  {50, 2, {0.0f, 0.27f, 0.0f}},
        {50, 3, {0.0f, 0.0f, 0.0f}},    {3, 1, {0.0f, 0.0f, 0.0f}},
    };
    for (const AttachCase& c : cases) {
        std::unique_ptr<Train> train(createCoasterStyle(c.style, false)->buildTrain(0, 3, true));
        // Keeps the lookup on the next line within the train's gears should a make come to build
        // fewer of them.
        ASSERT_LT(c.gear, train->getGearCount()) << c.style;
        EXPECT_EQ(train->getGear(c.gear)->attachPoint, c.attach) << c.style << " gear " << c.gear;
    }
}

// Without improved friction some makes run their gears lighter or heavier than the plain gear:
// its coefficients times the make's factors, in single precision. Couplers carry none.
struct PlainFrictionCase {
    unsigned style;
    // Multiplied with 0.0055, 0.0011 and 0.000012 in that order. A row of ones means that the make
    // runs on the plain coefficients.
    float c0, c1, c2;  // factors
};

// With improved friction off there is no sharing out: each running gear carries its full three
// coefficients, the speed terms included, whatever the length of the train. For style 13 they are
// 0.0055 * 0.7 = 0.00385, 0.0011 * 0.8 = 0.00088 and 0.000012 * 0.5 = 0.000006.
TEST(CatalogueTrains, WithoutImprovedFrictionGearsRunWithTheirMakesFactors) {
    const PlainFrictionCase cases[] = {
        {13, 0.7f, 0.8f, 0.5f}, {18, 1.9f, 1.6f, 1.5f}, {9, 0.9f, 0.9f, 0.9f}, {10, 0.7f, 0.8f, 0.5f},
        {11, 0.8f, 0.9f, 0.6f}, {12, 1.1f, 1.1f, 1.0f}, {1, 1.0f, 1.0f, 1.0f}, {3, 1.0f, 1.0f, 1.0f},
    };
    for (const PlainFrictionCase& c : cases) {
        std::unique_ptr<Train> train(createCoasterStyle(c.style, false)->buildTrain(0, 3, false));
        for (const Gear* gear : train->gears) {
            // The running gears have this class even when improved friction is off, so the cast
            // tells them from couplers and says nothing about the friction mode.
            if (dynamic_cast<const ImprovedFrictionGear*>(gear) == nullptr) {
                EXPECT_EQ(gear->frictionC0 + gear->frictionC1 + gear->frictionC2, 0.0f) << c.style;
                continue;
            }
            // Both factors are floats, so the expected product is rounded in single precision as
            // well; a double constant here could break the exact comparison.
            EXPECT_EQ(gear->frictionC0, 0.0055f * c.c0) << c.style;
            EXPECT_EQ(gear->frictionC1, 0.0011f * c.c1) << c.style;
            EXPECT_EQ(gear->frictionC2, 0.000012f * c.c2) << c.style;
        }
    }
}

// The seat units' centres of mass: 0.3 behind the pivot at the start of a ride; at each dispatch
// a random place within 0.08 to either side and 0.16 along the car, the same for the same seed.
TEST(CatalogueTrains, SpinningSeatUnitsDrawTheirCentreOfMassFromTheProjectsRandomSource) {
    // Both makes put a base car and its seat unit next to each other in the car list, so car 1 is
    // the first seat unit. The train owns it, and the plain pointer is good only as long as the
    // train is.
    for (unsigned id : {41u, 20u}) {
        std::unique_ptr<CoasterStyle> style = createCoasterStyle(id, false);
        std::unique_ptr<Train> train(style->buildTrain(0, 4, true));
        auto* seat = dynamic_cast<SpinnerCar*>(train->getCar(1));
        ASSERT_NE(seat, nullptr) << id;
        // Set when the train is built, before the ride is started.
        EXPECT_EQ(seat->pivotOffset, id == 41 ? -0.5f : 0.0f);
        // Starting the ride gives the fixed centre of mass. The random places come only from the
        // calls further down.
        train->start();
        EXPECT_EQ(seat->spin.centerOfMassOffset, vx3d::Vector3(0.0f, 0.0f, 0.3f));
        std::vector<vx3d::Vector3> first;
        // The first round records fifty draws and the second, begun from the same seed, has to
        // repeat them one by one. A draw from some other random source would break the sequence.
        for (int round = 0; round < 2; ++round) {
            // Seeded inside the loop, at the start of both rounds; seeding once before it would
            // let the second round go on where the first had stopped.
            vx3d::seedRandom(99);
            for (int draw = 0; draw < 50; ++draw) {
                train->randomizeCarMassOffsets();
                const vx3d::Vector3 offset = seat->spin.centerOfMassOffset;
                // The limits are for either direction, so the sideways range is 0.16 wide in all
                // and the one along the car 0.32. The height is not drawn and stays at 0.
                EXPECT_LE(std::fabs(offset.x), 0.08f);
                EXPECT_LE(std::fabs(offset.z), 0.16f);
                EXPECT_EQ(offset.y, 0.0f);
                if (round == 0) {
                    first.push_back(offset);
                } else {
                    EXPECT_EQ(offset, first[static_cast<size_t>(draw)]) << draw;
                }
            }
        }
        // Without this check an offset that stayed the same at every draw would pass everything
        // above.
        EXPECT_NE(first[0], first[1]);
    }
}

// Every style's builder copes with any requested car count: the count is clamped first, so no
// train is empty and no car misses a gear.
TEST(CatalogueTrains, ZeroAndThirtyThreeCarsBuildTheTrainsOfOneAndThirtyTwo) {
    // Tries the numbers 0 to 99 and skips those for which the factory returns null, so a newly
    // added style in that range is covered without a table entry.
    for (unsigned id = 0; id < 100; ++id) {
        std::unique_ptr<CoasterStyle> style = createCoasterStyle(id, false);
        if (style == nullptr) {
            continue;
        }
        SCOPED_TRACE(id);
        // Pairs of the count asked for and the count it must be clamped to: 0 and -4 become 1, and
        // 33 becomes 32.
        for (const auto& [asked, built] : {std::pair{0, 1}, std::pair{33, 32}, std::pair{-4, 1}}) {
            std::unique_ptr<Train> train(style->buildTrain(0, asked, false));
            // The expected train comes from the same style, asked for a count already within the
            // limits, so the test needs no knowledge of how the make arranges its cars.
            std::unique_ptr<Train> same(style->buildTrain(0, built, false));
            ASSERT_NE(train, nullptr);
            EXPECT_GE(train->getGearCount(), 1);
            EXPECT_GE(train->getCarCount(), 1);
            EXPECT_EQ(describeCars(*train), describeCars(*same));
            // A negative gear number would put a minus sign into the text. The train is described
            // again in the message, so that a failure shows which car it was.
            EXPECT_EQ(describeCars(*train).find('-'), std::string::npos) << describeCars(*train);
        }
    }
}

struct ModelCase {
    unsigned style;
    // The place within the cars or the gears, counted from 0, and below it the number of them in
    // the train. For makes with noses, end pieces or couplers these are the built entries and not
    // the cars asked for.
    int index;
    int count;
    bool bogie;
    const char* model;
};

// The getters are asked with an index and a count alone, without building a train. The count
// matters because it shows which place is the last: for style 3, car 1 is the back of two but the
// middle of three. Bogie rows follow the gear numbering, so index 11 of 14 in style 10 is a
// coupler, being 3 * 3 + 2.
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
        {13, 0, 1, false, "update15/limlaunchedlead.vxpm"},
        {13, 1, 6, false, "update15/limlaunchedmiddle.vxpm"},
        {13, 4, 6, false, "update15/limlaunchedmiddle.vxpm"},
        {13, 5, 6, false, "update15/limlaunchedrear.vxpm"},
        {13, 2, 8, true, "update15/limlaunchedcoupler.vxpm"},
        {13, 3, 8, true, "update15/limlaunchedwheel.vxpm"},
        {36, 0, 2, false, "update16/95dropfront.vxpm"},
        {36, 1, 2, false, "update16/95dropback.vxpm"},
        {47, 1, 2, false, "update16/gerst_95drop2/95dropback.vxpm"},
        {39, 2, 5, true, "update16/gerstbobsledcoupler.3ds"},
        {39, 3, 5, true, "update16/bobsledgear_back.vxpm"},
        {41, 0, 8, true, "update16/spinnerbogie_front.vxpm"},
        {41, 1, 8, true, "update16/spinnerbogie_back.vxpm"},
        {41, 2, 8, true, "update16/gerstbobsledcoupler.3ds"},
        {41, 3, 8, true, "update16/spinnerbogie_front.vxpm"},
        {41, 1, 2, false, "update16/spinnerbody.vxpm"},
        {20, 0, 2, false, "update16/maurer_spinner/maurer_spinner_chasis.vxpm"},
        {20, 1, 2, false, "update16/maurer_spinner/maurer_spinner_car.vxpm"},
        {20, 2, 5, true, "update16/maurer_spinner/coupler.3ds"},
        {20, 3, 5, true, "update16/maurer_spinner/maurer_spinner_bogie.vxpm"},
        {50, 0, 1, false, "update17/xcar/xcar_single.vxpm"},
        {50, 0, 2, false, "update17/xcar/xcar_front.vxpm"},
        {50, 1, 2, false, "update17/xcar/xcar_rear.vxpm"},
        {50, 1, 4, false, "update17/xcar/xcar_middle.vxpm"},
        {50, 2, 4, false, "update17/xcar/xcar_middle.vxpm"},
        {50, 3, 4, false, "update17/xcar/xcar_rear.vxpm"},
        {50, 5, 8, true, "update17/xcar/xcar_coupler.vxpm"},
        {1, 7, 8, true, "update15/corkscrewwheels2.vxpm"},
        {1, 6, 8, true, "update15/corkscrewwheels.vxpm"},
        {1, 0, 7, false, "update15/corkscrewlead.vxpm"},
        {1, 6, 7, false, "update15/corkscrewcar.vxpm"},
        {2, 0, 21, false, "update15/inverted2seatlead.vxpm"},
        {2, 1, 21, false, "update15/inverted2seatcoupler.vxpm"},
        {2, 2, 21, false, "update15/inverted2seatmiddle.vxpm"},
        {2, 18, 21, false, "update15/inverted2seatmiddle.vxpm"},
        {2, 19, 21, false, "update15/inverted2seatcoupler.vxpm"},
        {2, 20, 21, false, "update15/inverted2seatrear.vxpm"},
        {14, 2, 3, true, "update15/invertigotrailer.vxpm"},
        {14, 1, 3, true, "update15/invertigowheels.vxpm"},
        {38, 3, 5, false, "update15/vkmotorbikecar.vxpm"},
        {38, 4, 5, false, "update15/vkmotorbiketrailer.vxpm"},
        {18, 0, 8, false, "update16/vek_flyer/vekflyerfrontcar.vxpm"},
        {18, 1, 8, false, "update16/vek_flyer/vekflyercar.vxpm"},
        {35, 0, 16, true, "update17/vekminetrain/vekminetrain_bogey.vxpm"},
        {35, 1, 16, true, "update17/vekminetrain/vekmine_big_bogey.vxpm"},
        {35, 2, 16, true, "update17/vekminetrain/vekmine_big_bogey.vxpm"},
        {35, 3, 16, true, "update17/vekminetrain/vekminetrain_bogey.vxpm"},
        {35, 4, 16, true, "update17/vekminetrain/vekminetrain_coupler.vxpm"},
        {35, 5, 16, true, "update17/vekminetrain/vekminetrain_bogey.vxpm"},
        {35, 7, 16, true, "update17/vekminetrain/vekminetrain_coupler.vxpm"},
        {34, 2, 14, true, "update17/vekminetrain/vekminetrain_coupler.vxpm"},
        {34, 3, 14, true, "update17/vekminetrain/vekminetrain_bogey.vxpm"},
        {9, 0, 11, false, "woody/gcilead.msx"},
        {9, 1, 11, false, "woody/gcifrontcar.msx"},
        {9, 10, 11, false, "woody/gcicar.msx"},
        {9, 2, 11, true, nullptr},
        {10, 0, 10, false, "woody/ptc2lead.msx"},
        {10, 1, 10, false, "woody/ptcgear.msx"},
        {10, 6, 10, false, "woody/ptc2middle.msx"},
        {10, 8, 10, false, "woody/ptc2rear.msx"},
        {10, 9, 10, false, "woody/ptcgear.msx"},
        {10, 2, 14, true, "woody/ptccoupler.msx"},
        {10, 11, 14, true, "woody/ptccoupler.msx"},
        {10, 3, 14, true, nullptr},
        {11, 0, 2, false, "woody/ptc3lead.msx"},
        {11, 2, 4, false, "woody/ptc3rear.msx"},
        {12, 0, 6, false, "woody/mggearf.msx"},
        {12, 1, 6, false, "woody/mgleadc.msx"},
        {12, 2, 6, false, "woody/mgmiddlec.msx"},
        {12, 5, 6, false, "woody/mgrearc.msx"},
    };
    for (const ModelCase& c : cases) {
        std::unique_ptr<CoasterStyle> style = createCoasterStyle(c.style, false);
        // The row chooses between the two lookups, which number different things: bogies by gear
        // and cars by their entry in the train.
        const char* model = c.bogie ? style->getBogieModel(c.index, c.count) : style->getCarModel(c.index, c.count);
        // A null expectation matches only a null result, so the rows with nullptr check that those
        // gears have no model of their own.
        EXPECT_STREQ(model, c.model) << c.style << " " << c.index << " of " << c.count;
    }
}

} // namespace
