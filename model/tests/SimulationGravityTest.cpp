#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/document/TrackDocument.h"
#include "model/simulation/SimulationValidation.h"
#include "model/simulation/TrackSimulation.h"
#include "model/tests/support/TrackBuilder.h"
#include "model/track/TrackSegment.h"
#include "model/train/Gear.h"
#include "model/train/Train.h"

namespace {

constexpr float kG = 9.81665f;

// Mean height of the train's gears: the train is rigid along the track and the step
// accelerates it by the gears' mean slope, so this is the height its energy is counted at.
double meanGearHeight(const Train& train) {
    double sum = 0.0;
    for (const Gear* gear : train.gears) {
        sum += gear->frame[13];
    }
    return sum / static_cast<double>(train.gears.size());
}

double rollingResistance(const Train& train) {
    double sum = 0.0;
    for (const Gear* gear : train.gears) {
        sum += gear->rollingResistance;
    }
    return sum;
}

} // namespace

// A train let go at the crest of a hill rolls down into a valley and up the other side. Per
// unit mass, v^2 / 2 + g h plus the work of rolling resistance stays what it was at the crest;
// the speed at the bottom of the valley and on the next rise must agree with that.
TEST(SimulationGravity, SpeedInAValleyMatchesTheEnergyOfTheHillLessRollingLosses) {
    constexpr int T = kSectionTrack;
    TrackDocument document;
    // Vertex 4 is the crest (22 m), vertices 6 and 7 the valley floor (2 m); elsewhere 10 m.
    const std::vector<float> heights{10, 10, 10, 10, 22, 10, 2, 2, 10, 10, 10, 10};
    track_builder::buildTrack(document, {kSectionStation, kSectionTransport, T, T, T, T, T, T, T, T, T,
                                         kSectionTransport},
                              25.0f, true, 0, heights);
    ASSERT_EQ(document.validateForSimulation(), kSimulationValid);
    ASSERT_TRUE(document.setSimulationEnabled(true));
    Train& train = *document.trains().getTrain(0);
    const float crest = document.spline().getSegment(4)->startDistance;
    const float valley =
        0.5f * (document.spline().getSegment(6)->startDistance + document.spline().getSegment(6)->endDistance);
    const float rise = document.spline().getSegment(7)->endDistance;  // back at 10 m

    constexpr float dt = 0.02f;
    train.position = crest;
    train.speed = 1.0f;
    ASSERT_TRUE(document.trains().stepSimulation(dt, nullptr));  // gears take their frames at the crest
    const double startEnergy = 0.5 * train.speed * train.speed + kG * meanGearHeight(train);
    double lostWork = 0.0;
    float valleySpeed = -1.0f;
    double valleyHeight = 0.0;
    double valleyLoss = 0.0;
    float riseSpeed = -1.0f;
    double riseHeight = 0.0;
    double riseLoss = 0.0;
    for (int i = 0; i < 2000 && riseSpeed < 0.0f; ++i) {
        // The step brakes by the resistance its gears were left with, over the distance it moves.
        const double resistance = rollingResistance(train);
        const float before = train.position;
        ASSERT_TRUE(document.trains().stepSimulation(dt, nullptr)) << i;
        lostWork += resistance * std::fabs(train.speed) * dt;
        if (valleySpeed < 0.0f && before < valley && train.position >= valley) {
            valleySpeed = train.speed;
            valleyHeight = meanGearHeight(train);
            valleyLoss = lostWork;
        }
        if (before < rise && train.position >= rise) {
            riseSpeed = train.speed;
            riseHeight = meanGearHeight(train);
            riseLoss = lostWork;
        }
    }
    ASSERT_GT(valleySpeed, 0.0f);
    ASSERT_GT(riseSpeed, 0.0f);
    EXPECT_LT(valleyHeight, 4.0);
    EXPECT_GT(valleyLoss, 5.0);  // the losses are large enough to matter
    const double valleyExpected = std::sqrt(2.0 * (startEnergy - kG * valleyHeight - valleyLoss));
    const double riseExpected = std::sqrt(2.0 * (startEnergy - kG * riseHeight - riseLoss));
    EXPECT_NEAR(valleySpeed, valleyExpected, 0.01 * valleyExpected);
    EXPECT_NEAR(riseSpeed, riseExpected, 0.01 * riseExpected);
    // Without any loss the valley would be faster: the resistance really brakes.
    EXPECT_LT(valleySpeed, std::sqrt(2.0 * (startEnergy - kG * valleyHeight)) - 0.1);
}
