// A launch strong enough to crest the lift after the platform, or to run through the block brake
// after it, takes its train past the place that was to hold it: the blocks up to the next block
// end that stops the train hold one train together. The platform lets a train go only when all
// of them are free, and the track check refuses a track with too few blocks left, naming the
// platform, what its trains run through and the launch that stops running through; following
// the advice rides.
//
// Before: the platform waited only for the block after it, and with two trains the launched
// train crested the lift into the train held on the brake beyond.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/document/TrackDocument.h"
#include "model/section/StationSection.h"
#include "model/simulation/Block.h"
#include "model/simulation/SimulationValidation.h"
#include "model/simulation/TrackSimulation.h"
#include "model/tests/support/LayoutRide.h"
#include "model/tests/support/WideLayout.h"
#include "model/track/TrackSegment.h"

namespace {

// A 62.5 m platform of three pieces, the first two with a launch of 1.6 g (trains stop in the
// second), then a 28 m lift, the drop and a 30 m block brake before the platform.
constexpr const char* kLaunchCircuit =
    "seed 0 trains %d cars 12 pieces 14 S/28.50/6.50/7/35/1 S/14.50/6.50/6/5/1 S/19.50/6.50/0/45/0 T/3.50/6.50 "
    "T/30.00/8.90 L/19.00/6.50 L/16.00/12.72 L/17.00/17.96 L/14.50/23.53 L/19.00/28.28 T/26.00/34.50 "
    "T/14.00/22.37 T/20.00/15.83 B/30.00/6.50/1.9/15/1/35";

wide_layout::Layout circuit(int trains) {
    char text[600];
    std::snprintf(text, sizeof text, kLaunchCircuit, trains);
    wide_layout::Layout layout;
    EXPECT_TRUE(layout.fromText(text)) << text;
    return layout;
}

// Sets the launch acceleration (in g) of the station piece `segment` (from 0).
void setLaunch(TrackDocument& document, int segment, float g) {
    auto* station = static_cast<StationSection*>(document.spline().getSegment(segment)->getSection());
    bool hasDrive = false;
    int32_t kind = 0;
    float speed = 0.0f, acceleration = 0.0f, deceleration = 0.0f, launchAcceleration = 0.0f;
    bool launch = false;
    station->getTransportDrive(hasDrive, kind, speed, acceleration, deceleration, launch, launchAcceleration);
    station->setTransportDrive(hasDrive, kind, speed, acceleration, deceleration, launch,
                               g * TrackSimulation::kGravity);
    document.update(kChangeTrack);
}

// A layout from its line.
wide_layout::Layout parsed(const std::string& text) {
    wide_layout::Layout layout;
    EXPECT_TRUE(layout.fromText(text)) << text;
    return layout;
}

layout_ride::Outcome rideFor(const wide_layout::Layout& layout, float seconds) {
    return layout_ride::rideBuilt([&](TrackDocument& document) { return wide_layout::build(document, layout); },
                                  seconds);
}

// Refused before the ride, soundly, with each of `named` in the reason.
void expectRefusedNaming(const layout_ride::Outcome& refused, std::initializer_list<const char*> named) {
    ASSERT_EQ(refused.kind, layout_ride::Kind::Refused) << refused.describe();
    EXPECT_TRUE(refused.refusalSound) << refused.refusal;
    for (const char* text : named) {
        EXPECT_NE(refused.refusal.find(text), std::string::npos) << text << " in: " << refused.refusal;
    }
}

// Rides 300 s soundly, stopping its trains at the platforms.
void expectRides(const wide_layout::Layout& layout) {
    const layout_ride::Outcome outcome = rideFor(layout, 300.0f);
    EXPECT_EQ(outcome.kind, layout_ride::Kind::Rides) << outcome.describe();
    EXPECT_TRUE(layout_ride::brokenRules(outcome).empty()) << outcome.describe();
    EXPECT_GE(outcome.report.stationStops, 4) << outcome.describe();
}

// The layout, its piece `segment` (from 0) launched at the acceleration `refused` advises, rides.
void expectRidesAtTheAdvisedLaunch(const layout_ride::Outcome& refused, const wide_layout::Layout& layout,
                                   int segment = 0) {
    const size_t at = refused.refusal.find("Launch Accel. to ");
    ASSERT_NE(at, std::string::npos) << refused.refusal;
    const float advised = static_cast<float>(std::atof(refused.refusal.c_str() + at + 17));
    SCOPED_TRACE("launched at the advised " + std::to_string(advised) + " g");
    const layout_ride::Outcome outcome = layout_ride::rideBuilt(
        [&](TrackDocument& document) {
            const bool built = wide_layout::build(document, layout);
            setLaunch(document, segment, advised);
            return built;
        },
        300.0f);
    EXPECT_EQ(outcome.kind, layout_ride::Kind::Rides) << outcome.describe();
    EXPECT_TRUE(layout_ride::brokenRules(outcome).empty()) << outcome.describe();
}

// With `trains` trains the layout (of the trains given) is refused, naming `named`; one train
// fewer rides, and so do `trains` launched as the refusal advises.
void expectRefusedWithAdviceThatRides(const std::function<std::string(int)>& line, int trains,
                                      std::initializer_list<const char*> named) {
    const layout_ride::Outcome refused = rideFor(parsed(line(trains)), 10.0f);
    expectRefusedNaming(refused, named);
    {
        SCOPED_TRACE(std::to_string(trains - 1) + " trains");
        expectRides(parsed(line(trains - 1)));
    }
    expectRidesAtTheAdvisedLaunch(refused, parsed(line(trains)));
}

// With two and with three trains the layout (of `trains` trains) is refused, naming `named`;
// one train rides.
void expectRefusedUntilOneTrain(const std::function<std::string(int)>& line, std::initializer_list<const char*> named) {
    for (const int trains : {2, 3}) {
        SCOPED_TRACE(std::to_string(trains) + " trains");
        expectRefusedNaming(rideFor(parsed(line(trains)), 10.0f), named);
    }
    expectRides(parsed(line(1)));
}

} // namespace

TEST(LaunchPastAHold, TheBlocksALaunchRunsThroughHoldOneTrainAndTheCheckSaysWhichLaunchRides) {
    const wide_layout::Layout two = circuit(2);
    const layout_ride::Outcome refused =
        layout_ride::rideBuilt([&](TrackDocument& document) { return wide_layout::build(document, two); }, 10.0f);
    ASSERT_EQ(refused.kind, layout_ride::Kind::Refused) << refused.describe();
    EXPECT_TRUE(refused.refusalSound) << refused.refusal;
    for (const char* named : {"Station (segment 1) launches trains over Lift (segment 6)",
                              "lower the Launch Accel. of segment 2 to ", "or run 1 train"}) {
        EXPECT_NE(refused.refusal.find(named), std::string::npos) << named << " in: " << refused.refusal;
    }
    const size_t at = refused.refusal.find("segment 2 to ");
    ASSERT_NE(at, std::string::npos);
    const float advised = std::strtof(refused.refusal.c_str() + at + 13, nullptr);
    ASSERT_GT(advised, 0.1f);

    struct Case {
        const char* what;
        int trains;
        float launchG;  // 0: as laid
    };
    const Case cases[] = {
        {"one train, as laid", 1, 0.0f},
        {"two trains, the launch as the check advises", 2, advised},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const wide_layout::Layout layout = circuit(c.trains);
        const layout_ride::Outcome outcome = layout_ride::rideBuilt(
            [&](TrackDocument& document) {
                if (!wide_layout::build(document, layout)) return false;
                if (c.launchG > 0.0f) setLaunch(document, 1, c.launchG);
                return true;
            },
            300.0f);
        EXPECT_EQ(outcome.kind, layout_ride::Kind::Rides) << outcome.describe();
        EXPECT_TRUE(layout_ride::brokenRules(outcome).empty()) << outcome.describe();
        EXPECT_GE(outcome.report.stationStops, 4) << outcome.describe();
    }
}

// A lift lets its train down a drop through the 3 m platform at its foot, which cannot stop it,
// and up the lift after that platform, where a train can be held. Before, with three trains the
// train came off the drop into the one held on that lift. The lift now waits for both blocks, and
// with the blocks that stop trains too few the check refuses, naming the lift, the platform its
// trains run through and the trains the track takes; that one train rides.
TEST(LaunchPastAHold, ALiftLettingTrainsThroughAPlatformIsRefusedWithTheTrainsThatRide) {
    expectRefusedUntilOneTrain(
        [](int trains) {
            return "seed 0 trains " + std::to_string(trains) +
                   " cars 7 pieces 14 S/3.00/1.00/0/0/1 L/17.50/1.00 T/8.00/5.00 X/3.00/1.00/5 S/3.00/1.00/0/0/1 "
                   "S/27.00/1.00/2/0/0 S/3.00/1.00/0/5/1 L/8.00/1.00 L/8.00/3.91 L/15.00/6.82 L/18.50/12.27 "
                   "T/24.00/19.00 T/8.00/5.50 X/3.00/1.00/5";
        },
        {"Lift (segment 8) lets trains through Station (segment 1)", "run 1 train"});
}

// A 3 m platform stops a train of nine cars with its middle 7 m past its end, its front far up the
// lift after it; the launch pushes it as a whole while its last gear is on the platform, over the
// lift and on through the 19.5 m platform beyond, which stops a fast arrival late, with its front
// over the lift after it. With two or three trains the check refuses, naming the platform, the
// lift it launches its trains over and the one train that rides. (Two trains rode before the
// platforms' ways on were reckoned: the lift after the platform holds a train only for a third
// one, which the way on does not count yet; waiting for it, two trains would stand for good.)
TEST(LaunchPastAHold, APlatformThatStopsTrainsOverTheNextBlockJoinsItAndTheCheckSaysHowManyRide) {
    expectRefusedUntilOneTrain(
        [](int trains) {
            return "seed 0 trains " + std::to_string(trains) +
                   " cars 9 pieces 10 S/3.00/3.50/0/0/1 T/3.00/3.50 L/20.50/3.50 T/8.00/8.50 T/16.00/6.00 "
                   "S/19.50/1.00/0/0/0 X/25.00/1.00/5 L/8.00/1.00 L/30.00/2.37 T/30.00/7.50";
        },
        {"Station (segment 1) launches trains over Lift (segment 3)", "; run 1 train"});
}

// An 18 m platform at the foot of a drop has drive tyres that slow an arrival on its way into the
// stop zone, so the zone alone stops a train coming off the lift at 15 m/s, late: its front comes
// to rest 5 m past the platform's end, where the next lift holds a train. The forecast of that
// stop left the drive out, took the arrival for one braked from the platform's start and had it
// stop short: the lift let its train down while the train on the lift after the platform stood
// there, and with four trains the two met. The lift now waits for that block too; four trains
// ride.
TEST(LaunchPastAHold, ALiftWaitsForTheBlockOverWhichAPlatformsDriveSlowedArrivalStops) {
    expectRides(parsed("seed 0 trains 4 cars 4 pieces 17 S/18.00/1.00/2/0/0 L/8.00/1.00 L/8.00/3.00 T/8.00/5.00 "
                       "X/26.50/1.00/5 S/23.50/1.00/7/0/1 L/23.00/1.00 L/23.00/10.00 T/23.00/19.00 T/23.00/11.00 "
                       "X/20.50/3.00/20 S/20.50/3.00/0/80/0 L/23.00/3.00 L/23.00/11.00 T/23.00/19.00 "
                       "T/23.00/10.00 X/20.50/1.00/20"));
}

// A 13.5 m block brake at the foot of a drop reads its trains a third of the way in and stops a
// train let down the drop at 14 m/s with its front 4 m past its end, over the back of the train
// stopped at the platform after it. The lift at the top let its train down while that platform
// held a train, and the two met. The lift now waits for the platform's block too; those blocks
// hold one train, so with two or three trains the check refuses, and one train rides.
TEST(LaunchPastAHold, ALiftWaitsForTheBlockOverWhichABlockBrakeStopsAFastTrain) {
    expectRefusedUntilOneTrain(
        [](int trains) {
            return "seed 0 trains " + std::to_string(trains) +
                   " cars 7 pieces 21 S/18.50/5.00/0/30/1 T/11.50/5.00 T/18.50/5.80 L/10.50/5.00 L/13.50/7.74 "
                   "L/22.00/11.26 T/20.00/17.00 T/23.50/11.25 B/13.50/4.50/2/5/1/5 S/20.50/4.50/0/0/1 "
                   "T/20.50/4.50 T/11.00/7.00 L/10.00/4.50 L/8.00/7.85 L/10.00/10.54 L/20.50/13.89 "
                   "L/14.50/20.77 L/16.00/25.63 T/25.00/31.00 T/26.50/18.38 X/12.00/5.00/15";
        },
        {"Lift (segment 13) lets trains through Station (segment 1)", "run 1 train"});
}

// A 42 m platform drives its trains off at 80 km/h over the low lift after it, through the 3 m
// platform beyond, onto a block brake without drive tyres. A train is let onto such a brake only
// while the block after it (the lift the other train climbs) is free too, so the platform waited
// for that lift, and the train on the lift for the platform's block: both stood for good. The
// check counts that block in the way on as well and refuses, naming the platform, the lift and
// the Speed under which trains no longer crest it; two trains ride at the Speed it advises.
TEST(LaunchPastAHold, AWayOnEndingOnABrakeThatCannotMoveTrainsOnTakesTheBlockAfterIt) {
    const auto layout = [](int trains, int speedKmh) {
        const std::string speed = std::to_string(speedKmh);
        return parsed("seed 0 trains " + std::to_string(trains) +
                      " cars 1 pieces 12 S/3.00/8.50/0/80/1 B/26.00/8.50/1.9/5/1/0 L/9.00/8.50 L/11.50/10.26 "
                      "T/21.00/12.50 B/17.00/8.00/0.7/30/0/0 S/20.50/8.00/0/" + speed + "/0 S/10.50/8.00/0/" +
                      speed + "/0 S/11.00/8.00/0/" + speed + "/0 L/11.50/8.00 T/11.50/12.50 B/3.00/8.50/1.7/5/0/0");
    };
    const layout_ride::Outcome refused = rideFor(layout(2, 80), 10.0f);
    expectRefusedNaming(refused, {"Station (segment 7) drives trains over Lift (segment 10)", "lower its Speed to ",
                                  "or run 1 train"});
    const size_t at = refused.refusal.find("Speed to ");
    ASSERT_NE(at, std::string::npos);
    const int advised = std::atoi(refused.refusal.c_str() + at + 9);
    EXPECT_GT(advised, 20);
    {
        SCOPED_TRACE("one train, as laid");
        expectRides(layout(1, 80));
    }
    {
        SCOPED_TRACE("two trains at the advised " + std::to_string(advised) + " km/h");
        expectRides(layout(2, advised));
    }
}

// A 27.5 m platform launches its trains onto a 46 m lift so fast that the lift, its chain halted
// for the train on the brake beyond, brings them to rest only with their middles at its end and
// their fronts far over the crest, where the cars past it pull the train over. The lift holds no
// such train, so the launch runs through it and the check counts the block beyond in its way on.
// Before, the forecast had the lift hold it, and the train rolled over the crest into the train
// on the brake. Five trains are refused, naming the platform, the lift and both changes; four
// ride, and so do five at the launch advised.
TEST(LaunchPastAHold, ALiftThatStopsATrainWithItsFrontOverTheCrestDoesNotHoldIt) {
    const auto line = [](int trains) {
        return "seed 0 trains " + std::to_string(trains) +
               " cars 4 pieces 20 S/27.50/1.00/0/0/1 T/13.50/1.00 T/9.50/2.70 L/23.00/1.00 L/23.00/9.00 "
               "T/23.00/17.00 T/23.00/9.00 B/26.50/1.00/0.4/40/0/40 S/20.50/1.00/0/0/1 L/23.00/1.00 L/23.00/9.00 "
               "T/23.00/17.00 T/23.00/9.00 X/20.50/1.00/20 S/20.50/1.00/0/80/0 L/23.00/1.00 L/23.00/9.00 "
               "T/23.00/17.00 T/23.00/9.00 X/20.50/1.00/20";
    };
    expectRefusedWithAdviceThatRides(line, 5, {"Station (segment 1) launches trains over Lift (segment 4)",
                                               "lower its Launch Accel. to ", "or run 4 trains"});
}

// A 20.5 m platform launches its trains over the lift after it, through the platform beyond the
// drop and onto the next lift, from where it stops them one metre on; but not from where the
// ride places them, the only place the check reckoned from. The ride waited for that lift and
// the four trains stood for good, each waiting for the block of another. The check reckons the
// way on from each metre of the stop zone now and refuses four trains; three ride, and so do
// four at the launch advised.
TEST(LaunchPastAHold, TheCheckReckonsAPlatformsWayOnFromWhereverItStopsTrains) {
    const auto line = [](int trains) {
        return "seed 0 trains " + std::to_string(trains) +
               " cars 4 pieces 14 S/20.50/6.50/0/5/1 L/23.00/6.50 T/23.00/10.50 X/20.50/1.00/20 "
               "S/20.50/1.00/0/80/0 L/23.00/1.00 L/23.00/9.00 T/23.00/17.00 T/23.00/9.00 X/3.00/1.00/5 "
               "S/20.50/1.00/0/80/0 L/23.00/1.00 L/23.00/5.75 T/23.00/10.50";
    };
    expectRefusedWithAdviceThatRides(line, 4, {"Station (segment 1) launches trains over Lift (segment 2)",
                                               "lower its Launch Accel. to ", "or run 3 trains"});
}

// A 3 m platform stops five-car trains with their middles past its end and drives them off at its
// 60 km/h Speed, pushed as a whole while a gear is on it, over the low lift after it and down
// into the platform beyond. The way on rolled such a train out pushed only on the few gears
// still on the platform, had the lift hold it, and let it go while a train dwelt beyond: with
// three trains it ran into it. It is rolled out now as its departure pushes it, and with several
// trains the drive pushes harder than set only up to the speed the train needs where more would
// take it over the lift: two trains ride, three are refused naming the lift and the platform that
// stops its trains over it, advising two.
TEST(LaunchPastAHold, APlatformRollsItsTrainOutAsItsDeparturePushesIt) {
    const auto line = [](int trains) {
        return "seed 0 trains " + std::to_string(trains) +
               " cars 5 pieces 18 S/3.50/1.00/0/0/1 T/29.00/1.00 T/14.50/1.50 L/8.00/1.00 L/8.00/3.30 "
               "L/30.00/5.60 L/23.50/14.24 T/15.50/21.00 T/14.00/14.86 T/21.00/9.32 X/4.00/1.00/60 "
               "S/20.50/1.00/0/0/0 X/3.00/1.00/45 L/24.00/1.00 T/8.00/5.00 S/3.00/1.00/0/60/0 L/12.50/1.00 "
               "T/12.50/5.00";
    };
    {
        SCOPED_TRACE("two trains");
        expectRides(parsed(line(2)));
    }
    expectRefusedNaming(rideFor(parsed(line(3)), 10.0f),
                        {"Lift (segment 4) lets trains onto Station (segment 12)", "; run 2 trains"});
}

// A 9.5 m platform, shorter than the five-car trains, ends no block: it stops trains inside the
// block the lift after it ends, with their backs just past the 0.4 g block brake before it. The
// brake stops a train let down the drop with its front past its end, into the train standing
// there. The way on of the lift before the brake reckoned the train held in that block to stand
// at the lift's top and let its train go; it counts the platform inside the block now, and the
// check refuses two and three trains, naming the lift and the brake; one train rides.
TEST(LaunchPastAHold, ABrakeBeforeAPlatformThatEndsNoBlockStopsTrainsOverTheTrainStandingThere) {
    expectRefusedUntilOneTrain(
        [](int trains) {
            return "seed 0 trains " + std::to_string(trains) +
                   " cars 5 pieces 12 S/3.50/5.00/4/85/0 L/8.00/5.00 L/21.50/6.08 T/23.00/9.00 "
                   "B/20.50/2.50/0.4/40/1/10 S/3.50/2.50/0/0/0 S/3.00/2.50/0/0/0 S/3.00/2.50/0/0/0 L/23.00/2.50 "
                   "L/22.50/10.34 T/23.00/18.00 X/20.50/5.00/10";
        },
        {"Lift (segment 2) lets trains onto Block brake (segment 5)",
         "which stops them with their fronts over the block after it", "run 1 train"});
}

// A 3 m launch platform stops 22 m trains with their middles up to 7.5 m past its end; launched
// from there as a whole, a train crests the lift after it and runs on past the block brake to the
// first platform. The check rolled that way out as the launch pushes the few gears still on the
// platform, and from no farther than its end: it counted the lift's block alone, took three
// trains, and they stood for good, each waiting for another's block. It rolls the way out now
// as the platform's departure pushes a train standing at each place it may stop one: two and
// three trains are refused, naming the platform and the lift; one train rides, and so do three
// launched as the refusal advises.
TEST(LaunchPastAHold, TheCheckRollsATrainStoppedPastAShortPlatformOutAsItsDeparturePushesIt) {
    const auto line = [](int trains) {
        return "seed 0 trains " + std::to_string(trains) +
               " cars 11 pieces 13 S/3.50/5.50/11/35/0 S/25.50/5.50/11/35/0 S/14.50/5.50/11/35/0 "
               "B/21.50/5.50/0.4/5/1/0 L/8.00/5.50 L/8.00/7.50 T/8.00/9.50 T/19.00/7.28 S/3.00/2.00/0/0/1 "
               "L/8.00/2.00 L/19.00/4.22 T/9.50/9.50 B/15.50/5.50/0.6/5/1/5";
    };
    const std::initializer_list<const char*> named = {"Station (segment 9) launches trains over Lift (segment 10)",
                                                      "lower its Launch Accel. to ", "or run 1 train"};
    for (const int trains : {2, 3}) {
        SCOPED_TRACE(std::to_string(trains) + " trains");
        const layout_ride::Outcome refused = rideFor(parsed(line(trains)), 10.0f);
        expectRefusedNaming(refused, named);
        expectRidesAtTheAdvisedLaunch(refused, parsed(line(trains)), 8);
    }
    expectRides(parsed(line(1)));
}

// A 0.4 g block brake with 40 km/h tyres ends right where a lift begins. While the lift's block
// was taken its tyres pushed an arrival up to the fastest the brake stops with its middle in the
// zone, and the brake brought a train off the platform before it to rest with its front 0.1 m on
// the lift: the chain took it up behind the train held there, and it halted with its tail at the
// brake's end, where the brake stopped the next train into it. Tyres push a train no faster now
// than the brake holds it with its front short of the lift; four trains ride.
TEST(LaunchPastAHold, ABrakesTyresPushNoFasterThanKeepsAHeldTrainOffTheLiftAfterIt) {
    expectRides(parsed("seed 0 trains 4 cars 4 pieces 13 S/25.00/6.00/0/20/0 B/28.00/6.00/1.3/40/1/15 L/25.50/6.00 "
                       "T/18.00/12.00 X/11.50/2.00/5 S/28.50/2.00/3/60/0 B/28.50/2.00/0.4/20/1/40 L/11.00/2.00 "
                       "L/11.00/6.33 L/11.00/10.67 T/11.00/15.00 T/11.00/10.50 X/28.50/6.00/20"));
}
