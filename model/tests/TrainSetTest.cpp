/*
 * Checks how a set of coaster trains is built, exchanged and stopped. The tests make a style from
 * the catalogue, fill one or two sets through rebuild, then read back the counts, the train
 * pointers and the simulation that the set carries. A train's address stands for its identity,
 * which is how keeping the trains is told from building new ones. Rebuild has to come first, since
 * swap and stop are judged by the trains it made.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/catalogue/CoasterStyle.h"
#include "model/catalogue/CoasterStyleFactory.h"
#include "model/document/TrainSet.h"
#include "model/train/Train.h"

TEST(TrainSet, RebuildMakesTheTrainsOnlyWhenTheCountsChangeOrItIsForced) {
    const std::unique_ptr<CoasterStyle> style = createCoasterStyle(kDefaultStyleId, true);
    ASSERT_NE(style, nullptr);
    TrainSet trains;
    ASSERT_TRUE(trains.rebuild(*style, 2, 3, false));
    ASSERT_EQ(trains.getTrainCount(), 2);
    EXPECT_EQ(trains.getCarsPerTrain(), 3);
    const Train* first = trains.getTrain(0);

    struct Case { const char* name; int trainCount; int carCount; bool force; bool built; int trains; };
    const Case cases[] = {
        {"the same counts", 2, 3, false, false, 2},
        {"the same counts, forced", 2, 3, true, true, 2},
        {"another car count", 2, 4, false, true, 2},
        {"another train count", 1, 4, false, true, 1},
        {"more trains than a track takes", 1000, 4, false, true, 32},
    };
    // The cases run in order on one set, each against the counts the last one left: 2 trains of 4
    // cars are built because 2 of 3 stood before, then 1 of 4 because the train count differs. A
    // request for 1000 trains ends at 32.
    for (const auto& c : cases) {
        EXPECT_EQ(trains.rebuild(*style, c.trainCount, c.carCount, c.force), c.built) << c.name;
        EXPECT_EQ(trains.getTrainCount(), c.trains) << c.name;
        EXPECT_EQ(trains.getCarsPerTrain(), c.carCount) << c.name;
        EXPECT_EQ(trains.getTrain(0) == first, !c.built) << c.name;
        first = trains.getTrain(0);
    }
    // The last case left 32 trains, so 31 is the highest valid index; 32 and -1 fall just outside
    // and give null.
    EXPECT_EQ(trains.getTrainChecked(31), trains.getTrain(31));
    EXPECT_EQ(trains.getTrainChecked(32), nullptr);
    EXPECT_EQ(trains.getTrainChecked(-1), nullptr);
}

TEST(TrainSet, SwapHandsOverTheTrainsButLeavesTheSimulationWhereItIs) {
    const std::unique_ptr<CoasterStyle> style = createCoasterStyle(kDefaultStyleId, true);
    TrainSet a;
    TrainSet b;
    a.setImprovedFriction(1);
    a.rebuild(*style, 3, 2, true);
    b.rebuild(*style, 1, 5, true);
    const Train* trainOfA = a.getTrain(0);
    const Train* trainOfB = b.getTrain(0);
    // Different lengths mark the two simulations, so a swap that took them along would show.
    a.simulation().trackLength = 120.0f;
    b.simulation().trackLength = 80.0f;
    a.swap(b);
    EXPECT_EQ(a.getTrainCount(), 1);
    EXPECT_EQ(a.getCarsPerTrain(), 5);
    EXPECT_EQ(a.getImprovedFriction(), 0);
    EXPECT_EQ(b.getTrainCount(), 3);
    EXPECT_EQ(b.getCarsPerTrain(), 2);
    EXPECT_EQ(b.getImprovedFriction(), 1);
    EXPECT_EQ(a.getTrain(0), trainOfB) << "the trains themselves move, none is built anew";
    EXPECT_EQ(b.getTrain(0), trainOfA);
    // The owner rebuilds each simulation over its own spline.
    EXPECT_EQ(a.simulation().trackLength, 120.0f);
    EXPECT_EQ(b.simulation().trackLength, 80.0f);
}

TEST(TrainSet, StoppingARunningSimulationClearsItsPauseAndKeepsTheTrains) {
    const std::unique_ptr<CoasterStyle> style = createCoasterStyle(kDefaultStyleId, true);
    TrainSet trains;
    trains.rebuild(*style, 2, 3, true);
    trains.simulation().running = 1;
    trains.simulation().paused = 1;
    trains.stopSimulation();
    EXPECT_EQ(trains.simulation().running, 0);
    EXPECT_EQ(trains.simulation().paused, 0);
    EXPECT_EQ(trains.getTrainCount(), 2);
    trains.deleteTrains();
    EXPECT_EQ(trains.getTrainCount(), 0);
}
