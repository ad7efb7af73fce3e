#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObjects.h"
#include "engine/core/ObjectCache.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderWalk.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackLayout.h"
#include "model/section/StationSection.h"
#include "model/support/RailSConKinds.h"
#include "model/track/TrackSegment.h"
#include "simulator/scenery/DeviceControllers.h"
#include "simulator/scenery/RenderChain.h"
#include "simulator/scenery/RenderPlatforms.h"
#include "simulator/scenery/RenderStation.h"
#include "simulator/scenery/RenderSupportContainer.h"
#include "simulator/scenery/RenderTunnels.h"
#include "simulator/scenery/SimObjectContainer.h"
#include "simulator/tests/support/TrainModelFiles.h"
#include "simulator/track/ColorSchemeKey.h"
#include "simulator/track/RenderTrack.h"
#include "simulator/track/TrackPieces.h"

namespace {

using vx3d::Vector3;
namespace tf = tunnel_flags;
namespace cf = chain_flags;

constexpr int kSteelStyle = 0;
constexpr int kWoodenStyle = 9;

struct Stretch {
    float length;
    int kind = 0;
    bool tunnel = false;
};

// Straight segments along -z of the given lengths, kinds and tunnel bits; open.
void buildStraights(TrackDocument& document, const std::vector<Stretch>& stretches) {
    std::vector<LayoutVertex> layout;
    float z = 0.0f;
    for (size_t i = 0; i <= stretches.size(); ++i) {
        LayoutVertex v;
        v.position = Vector3(0.0f, 1.0f, z);
        v.direction = Vector3(0.0f, 0.0f, -1.0f);
        v.handleIn = (i > 0 ? stretches[i - 1].length : 1.0f) / 3.0f;
        v.handleOut = (i < stretches.size() ? stretches[i].length : 1.0f) / 3.0f;
        if (i < stretches.size()) {
            z -= stretches[i].length;
            v.sectionKind = stretches[i].kind;
            v.tunnel = stretches[i].tunnel;
        }
        layout.push_back(v);
    }
    buildTrackLayout(document, layout, false);
}

// Keeps the connectors the track renderer hands over instead of building their supports.
class ConnectorRecordingContainer : public RenderSupportContainer {
public:
    struct Added {
        int type;
        RailSCon* connector;
        uint32_t mainColour;
    };
    void addSingleSupport(RailSCon* c) override { added.push_back({2, c, 0}); }
    void addStructSupport(RailSCon* c) override { added.push_back({3, c, 0}); }
    void addArcSupport(RailSCon* c) override { added.push_back({4, c, 0}); }
    void addSup90Support(RailSCon* c) override { added.push_back({5, c, 0}); }
    void addSup180Support(RailSCon* c) override { added.push_back({6, c, 0}); }
    void addDoubleSupport(RailSCon* c) override { added.push_back({7, c, 0}); }
    void addBoxTubeSupport(RailSCon* c, uint32_t mainColour) override { added.push_back({8, c, mainColour}); }
    std::vector<Added> added;
};

template <class T>
std::vector<T*> objectsOf(const SimObjectContainer& container) {
    std::vector<T*> found;
    for (SimObject* object : container.getObjects()) {
        if (auto* t = dynamic_cast<T*>(object)) {
            found.push_back(t);
        }
    }
    return found;
}

class EquipmentBuilders : public train_files::DataFolderFixture {
protected:
    EquipmentBuilders() : DataFolderFixture("equipment_builders") {}
    void TearDown() override {
        vx3d::deleteSphereContainer();
        vx3d::clearGameObjects();
        DataFolderFixture::TearDown();
    }

    vx3d::VX3DRef<SimObjectContainer> newContainer() {
        vx3d::VX3DRef<SimObjectContainer> container(new SimObjectContainer());
        container->release();
        return container;
    }

    TrackDocument document;
};

TEST_F(EquipmentBuilders, TunnelRunsAreCutIntoPiecesOfAboutTwelveMetresWithTheirEntranceAndExit) {
    struct Case {
        const char* name;
        std::vector<Stretch> stretches;
        std::vector<uint32_t> flags;  // per piece
        double span;                  // from the first piece's start to the last one's end
    };
    const uint32_t flat = tf::kNotSteep;
    const Case cases[] = {
        {"5 m", {{5.0f, 0, true}}, {tf::kEntrance | tf::kExit | flat}, 5.0},
        {"30 m", {{30.0f, 0, true}}, {tf::kEntrance | flat, flat, tf::kExit | flat}, 30.0},
        {"two runs", {{6.0f, 0, true}, {6.0f}, {6.0f, 0, true}},
         {tf::kEntrance | tf::kExit | flat, tf::kEntrance | tf::kExit | flat}, 18.0},
        {"open ends", {{6.0f}, {20.0f, 0, true}, {6.0f}}, {tf::kEntrance | flat, tf::kExit | flat}, 20.0},
    };
    for (const Case& c : cases) {
        buildStraights(document, c.stretches);
        document.setStyle(kWoodenStyle, 0);
        auto container = newContainer();
        RenderTrack::createTunnels(&document, container.get());
        const auto tunnels = objectsOf<RenderWoodyTunnel>(*container.get());
        ASSERT_EQ(tunnels.size(), c.flags.size()) << c.name;
        for (size_t i = 0; i < tunnels.size(); ++i) {
            EXPECT_EQ(tunnels[i]->flags, c.flags[i]) << c.name << " piece " << i;
            EXPECT_FLOAT_EQ(tunnels[i]->boxWidth, 3.3f);
        }
        EXPECT_NEAR(tunnels.back()->end - tunnels.front()->start, c.span, 0.05) << c.name;
    }
}

TEST_F(EquipmentBuilders, ACircuitThatIsTunnelAllRoundHasNoEntranceOrExitAndSteelStylesPlaceModels) {
    std::vector<LayoutVertex> circle = circleLayout(8, 20.0f, 2.0f);
    for (LayoutVertex& v : circle) {
        v.tunnel = true;
    }
    buildTrackLayout(document, circle, true);
    document.setStyle(kWoodenStyle, 0);
    auto container = newContainer();
    RenderTrack::createTunnels(&document, container.get());
    const auto tunnels = objectsOf<RenderWoodyTunnel>(*container.get());
    ASSERT_GE(tunnels.size(), 2u);
    for (RenderWoodyTunnel* tunnel : tunnels) {
        EXPECT_EQ(tunnel->flags & (tf::kEntrance | tf::kExit), 0u);
    }

    document.setStyle(kSteelStyle, 0);
    auto steel = newContainer();
    RenderTrack::createTunnels(&document, steel.get());
    EXPECT_TRUE(steel->getObjects().empty());
}

TEST_F(EquipmentBuilders, LiftChainsCarryTheirEndTunnelAndRackFlagsAndPlatformsStayOutOfTunnels) {
    document.setStyle(kSteelStyle, 0);
    buildStraights(document, {{10.0f}, {25.0f, kSectionLift}, {10.0f, kSectionLift, true}, {10.0f}});
    auto container = newContainer();
    RenderTrack::createStations(&document, container.get());
    const auto chains = objectsOf<RenderChain>(*container.get());
    ASSERT_EQ(chains.size(), 2u);
    EXPECT_EQ(chains[0]->flags, cf::kFirstOfLift | cf::kAntiRollRacks);
    EXPECT_EQ(chains[1]->flags, cf::kLastOfLift | cf::kAntiRollRacks | cf::kTunnel);
    const auto platforms = objectsOf<RenderLiftPlatform>(*container.get());
    ASSERT_EQ(platforms.size(), 2u);  // 25 m: two stretches; none in the tunnel
    EXPECT_NEAR(platforms[0]->end - platforms[0]->start, 12.5, 0.05);

    document.spline().setShuttleMode(1);
    auto shuttle = newContainer();
    RenderTrack::createStations(&document, shuttle.get());
    for (RenderChain* chain : objectsOf<RenderChain>(*shuttle.get())) {
        EXPECT_EQ(chain->flags & cf::kAntiRollRacks, 0u);
    }
}

TEST_F(EquipmentBuilders, StationsAndBrakeWalkwaysFollowTheirFlags) {
    document.setStyle(kSteelStyle, 0);
    buildStraights(document, {{10.0f, kSectionStation},
                              {10.0f, kSectionBrake},
                              {10.0f, kSectionBrake, true},
                              {10.0f, kSectionTransport}});
    auto container = newContainer();
    RenderTrack::createStations(&document, container.get());
    EXPECT_EQ(objectsOf<RenderStation>(*container.get()).size(), 1u);
    const auto walkways = objectsOf<RenderBrakePlatform>(*container.get());
    ASSERT_EQ(walkways.size(), 1u + ((document.spline().getSegment(3)->getFlags() & 0x30) != 0));
    EXPECT_NEAR(walkways[0]->start, document.spline().getSegment(1)->startDistance, 1e-4);

    auto* station = dynamic_cast<StationSection*>(
        const_cast<TrackSection*>(getSimulationSection(*document.spline().getSegment(0))));
    ASSERT_NE(station, nullptr);
    station->stationFlags |= 0x4;  // hide the station building
    auto hidden = newContainer();
    RenderTrack::createStations(&document, hidden.get());
    EXPECT_TRUE(objectsOf<RenderStation>(*hidden.get()).empty());
}

TEST_F(EquipmentBuilders, WheelsOfOneSegmentShareOneMeshAndOneControllerAndOtherColoursLoadAgain) {
    write("update16\\tyre.vxpm", train_files::progMeshBytes("GEAR"));
    ColorScheme scheme;
    scheme.colors.fill(0xFF808080u);
    RenderTrack::WheelElementHolder holder;
    vx3d::Matrix4 at;
    RenderTrack::createWheel(nullptr, "update16\\tyre.vxpm", at, false, scheme, holder);
    RenderWheelController* controller = holder.controller;
    ASSERT_NE(controller, nullptr);
    at.translate(0.0f, 0.0f, -2.0f);
    RenderTrack::createWheel(nullptr, "update16\\tyre.vxpm", at, false, scheme, holder);
    EXPECT_EQ(holder.controller, controller);
    EXPECT_EQ(controller->models.size(), 2u);
    EXPECT_EQ(vx3d::getCachedObjectCount(), 1);
    std::string key = ">>VX3DProgMeshObject>RenderTrack::createWheel>>update16\\tyre.vxpm>>";
    appendColorSchemeKey(scheme, key);
    VX3DObject* cached = vx3d::findCachedObject(key);
    ASSERT_NE(cached, nullptr);
    cached->release();

    scheme.colors[kColorMainRail] = 0xFF0000FFu;
    RenderTrack::createWheel(nullptr, "update16\\tyre.vxpm", at, true, scheme, holder);
    EXPECT_EQ(vx3d::getCachedObjectCount(), 2);
    holder.controller->release();
}

TEST_F(EquipmentBuilders, ADeviceModelThatDoesNotLoadIsLoggedAndBuildsNothing) {
    write("update16\\fins.vxpm", "damaged");
    vx3d::logOpen();
    ColorScheme scheme;
    RenderTrack::createBrake(nullptr, "update16\\fins.vxpm", vx3d::Matrix4(), false, scheme);
    RenderTrack::createLIM("update16\\missing.3ds", vx3d::Matrix4(), false, scheme);
    RenderTrack::WheelElementHolder holder;
    RenderTrack::createWheel(nullptr, "update16\\fins.vxpm", vx3d::Matrix4(), false, scheme, holder);
    EXPECT_EQ(holder.controller, nullptr);
    EXPECT_EQ(vx3d::getCachedObjectCount(), 0);
    const std::string log = vx3d::getCollectedLogText();
    EXPECT_NE(log.find("Cannot load update16\\fins.vxpm\n"), std::string::npos) << log;
    EXPECT_TRUE(vx3d::getSphereContainer() == nullptr || vx3d::getSphereContainer()->treeCount == 0);
}

TEST_F(EquipmentBuilders, RailConnectorsReachTheSupportOfTheirTypeInOrder) {
    buildStraights(document, {{20.0f}});
    document.setStyle(kSteelStyle, 0);
    TrackSegment& segment = *document.spline().getSegment(0);
    segment.clearRailConnectors();
    const int32_t types[] = {8, 2, 3, 4, 5, 6, 7, 1};
    for (size_t i = 0; i < std::size(types); ++i) {
        segment.addRailConnector(createRailSCon(types[i], 0.1f * static_cast<float>(i + 1)));
    }
    std::array<uint32_t, kTrackColorCount> colours{};
    colours[kColorMainRail] = 0xFF123456u;
    vx3d::VX3DRef<ConnectorRecordingContainer> supports(new ConnectorRecordingContainer);
    supports->release();
    RenderTrack::createRailSupports(*document.getStyle(), segment, colours, *supports.get());

    std::vector<int> added;
    for (const ConnectorRecordingContainer::Added& a : supports->added) {
        added.push_back(a.type);
        EXPECT_EQ(a.connector->getType(), a.type);
        EXPECT_EQ(a.mainColour, a.type == 8 ? 0xFF123456u : 0u);
    }
    std::vector<int> expected;
    for (int i = 0; i < segment.getRailConnectorCount(); ++i) {
        const int type = segment.getRailConnector(i)->getType();
        if (type >= 2 && type <= 8) {
            expected.push_back(type);
        }
    }
    EXPECT_EQ(added, expected);
    EXPECT_EQ(added.size(), 7u);  // the plain connector adds nothing
}

} // namespace
