#include "tools/makeassets/DemoTracks.h"

#include <cmath>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "engine/files/MemoryFile.h"
#include "engine/math/MathConstants.h"
#include "engine/util/FileText.h"
#include "model/catalogue/CoasterStyle.h"
#include "model/catalogue/CoasterStyleFactory.h"
#include "model/catalogue/StyleTable.h"
#include "model/document/ChangeFlags.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackLayout.h"
#include "model/file/TarvelonFile.h"
#include "model/section/BrakeSection.h"
#include "model/section/LiftSection.h"
#include "model/section/StationSection.h"
#include "model/section/TransportSection.h"
#include "model/section/SectionFactory.h"
#include "model/scenery/SceneObjectInstance.h"
#include "model/scenery/SceneryObject.h"
#include "model/support/FundamentSCon.h"
#include "model/support/RailSConKinds.h"
#include "model/support/TubeTypes.h"
#include "model/terrain/TerrainMap.h"
#include "model/track/TrackSegment.h"
#include "tools/makeassets/MemoryBytes.h"

using vx3d::Vector3;

namespace makeassets {

namespace {

constexpr int T = kSectionTrack;
constexpr int S = kSectionStation;
constexpr int L = kSectionLift;
constexpr int X = kSectionTransport;
constexpr int B = kSectionBrake;
constexpr double kPi = vx3d::kPi;

LayoutVertex at(float x, float y, float z, Vector3 direction, float handleIn, float handleOut, int kind,
                double roll = 0.0) {
    LayoutVertex v;
    v.position = Vector3(x, y, z);
    v.direction = direction;
    v.handleIn = handleIn;
    v.handleOut = handleOut;
    v.sectionKind = kind;
    v.roll = roll;
    return v;
}

// The demo ride's vertices. Headings: +x leaves the station; a positive roll banks into a
// left turn. The loop is a teardrop (wide at the bottom, tight at the top) shifted 4 m
// sideways so its exit passes beside its entry.
std::vector<LayoutVertex> demoLayout() {
    const Vector3 east(1, 0, 0), west(-1, 0, 0), north(0, 0, 1), south(0, 0, -1);
    std::vector<LayoutVertex> v = {
        at(-100, 2, 0, east, 12, 12, S),               // 0 station
        at(-60, 2, 0, east, 6, 6, X),                  // 1 dispatch tyres
        at(-34, 2, 0, east, 7, 7, L),                  // 2 lift foot
        at(-20, 13, 0, Vector3(1, 1.2f, 0), 6, 6, L),  // 3 lift, 50 degrees
        at(-6, 27, 0, Vector3(1, 0.7f, 0), 5, 5, L),   // 4 lift top, chain to the crest
        at(4, 30, 0, east, 5, 7, T),                   // 5 crest
        at(34, 16, 0, Vector3(1, -1.4f, 0), 10, 12, T), // 6 first drop
        at(64, 3, 0, east, 12, 8, T),                  // 7 pull-out
        at(80, 3, 0, east, 8, 13, T),                  // 8 loop entry
        at(108, 11, 0.7f, Vector3(0.3f, 1, 0.05f), 12, 6, T),        // 9 loop, climbing
        at(100, 22, 2, Vector3(-1, 0, 0.05f), 5, 5, T, kPi),         // 10 loop top, inverted
        at(92, 11, 3.3f, Vector3(0.3f, -1, 0.05f), 6, 12, T),        // 11 loop, falling
        at(128, 3, 4, east, 14, 10, T),                // 12 loop exit
        at(152, 6, 16, Vector3(1, 0, 1), 10, 10, T, -0.6),  // 13 climbing right turn
        at(166, 10, 45, north, 12, 12, T, -0.8),       // 14
        at(136, 12, 75, west, 12, 12, T, -0.5),        // 15
        at(96, 12, 75, west, 10, 10, T),               // 16 to the helix
        at(70, 11, 75, west, 13.8f, 13.8f, T, 0.7),    // 17 helix, one left turn down
        at(45, 9, 100, Vector3(0, -0.05f, 1), 13.8f, 13.8f, T, 0.7),
        at(70, 7, 125, Vector3(1, -0.05f, 0), 13.8f, 13.8f, T, 0.7),
        at(95, 5.5f, 100, Vector3(0, -0.05f, -1), 13.8f, 13.8f, T, 0.7),
        at(70, 4, 75, west, 12, 10, T),                // 21 helix exit
        at(38, 3.5f, 75, west, 10, 10, T),             // 22 tunnel
        at(5, 3.5f, 75, west, 8, 10, T),               // 23
        at(-40, 3, 75, west, 10, 20, B),               // 24 block brake
        at(-100, 3, 75, west, 20, 20, X),              // 25 tyres round the right turn home
        at(-137.5f, 2.5f, 37.5f, south, 20, 20, X),    // 26
    };
    v[22].tunnel = true;
    for (int i = 17; i <= 20; ++i) {
        v[static_cast<size_t>(i)].continuousRoll = true;
    }
    return v;
}

// Block brakes get drive tyres, so a train the brake held can be moved on once the next block
// is free; without them it would stand on the level brake run for ever.
void equipBrakesWithTyres(TrackDocument& document) {
    for (int i = 0; i < document.spline().getSegmentCount(); ++i) {
        if (auto* brake = dynamic_cast<BrakeSection*>(document.spline().getSegment(i)->getSection())) {
            brake->setTransportDrive(true, 0, brake->driveSpeed, brake->driveAcceleration, brake->driveDeceleration,
                                     false, brake->launchAcceleration);
        }
    }
    document.update(kChangeTrack);
}

// The speed of a station's or brake's drive tyres, the rest of their drive as it was.
template <typename Section>
void setDriveSpeed(Section& section, float newSpeed) {
    bool drive = false, launch = false;
    int32_t kind = 0;
    float speed = 0.0f, acceleration = 0.0f, deceleration = 0.0f, launchAcceleration = 0.0f;
    section.getTransportDrive(drive, kind, speed, acceleration, deceleration, launch, launchAcceleration);
    section.setTransportDrive(drive, kind, newSpeed, acceleration, deceleration, launch, launchAcceleration);
}

// The demo is the first ride a user takes: a short dwell, brisk dispatch tyres and a lift at a
// real lift's speed bring the first drop well inside half a minute.
void paceDemoRide(TrackDocument& document) {
    for (int i = 0; i < document.spline().getSegmentCount(); ++i) {
        TrackSection* section = document.spline().getSegment(i)->getSection();
        if (auto* station = dynamic_cast<StationSection*>(section)) {
            station->setWaitTimes(kDemoDwellSeconds, kDemoDwellSeconds - 1.0f, kDemoDwellSeconds + 1.0f,
                                  kDemoDwellDeviationSeconds);
            setDriveSpeed(*station, kDemoDriveSpeed);
        } else if (auto* brake = dynamic_cast<BrakeSection*>(section)) {
            // The other train leaves the block brake briskly, so the lift never waits for it.
            setDriveSpeed(*brake, kDemoDriveSpeed);
        } else if (auto* lift = dynamic_cast<LiftSection*>(section)) {
            lift->setLiftParameters(lift->liftKind, kDemoLiftSpeed, lift->liftAcceleration, lift->liftDeceleration,
                                    lift->motorAtEnd != 0);
        } else if (auto* tyres = dynamic_cast<TransportSection*>(section)) {
            float speed = 0.0f, acceleration = 0.0f, deceleration = 0.0f;
            int32_t kind = 0;
            bool hidden = false;
            tyres->getDriveParameters(speed, acceleration, deceleration, kind, hidden);
            tyres->setDriveParameters(kDemoDriveSpeed, acceleration, deceleration, kind, hidden);
        }
    }
    document.update(kChangeTrack);
}

// A connector of the type on a segment, at the fraction of its length.
RailSCon* addConnector(TrackDocument& document, int segment, int32_t type, float position) {
    RailSCon* connector = createRailSCon(type, position);
    if (connector == nullptr) {
        throw std::runtime_error("no rail connector of type " + std::to_string(type));
    }
    document.spline().getSegment(segment)->addRailConnector(connector);
    return connector;
}

void addDemoSupports(TrackDocument& document) {
    struct Placement { int segment; int32_t type; float position; };
    const Placement connectors[] = {
        {2, kRailSConSingle, 0.5f},  {3, kRailSConStruct, 0.3f}, {3, kRailSConStruct, 0.8f},
        {4, kRailSConStruct, 0.5f},  {5, kRailSConArc, 0.5f},    {6, kRailSConSingle, 0.5f},
        {12, kRailSConDouble, 0.5f}, {13, kRailSConSup90, 0.5f}, {14, kRailSConSup90, 0.5f},
        {15, kRailSConSingle, 0.5f}, {17, kRailSConSup180, 0.5f}, {18, kRailSConSup180, 0.5f},
        {19, kRailSConSup180, 0.5f}, {20, kRailSConSup180, 0.5f}, {24, kRailSConSingle, 0.5f},
    };
    for (const Placement& p : connectors) {
        addConnector(document, p.segment, p.type, p.position);
    }
    // Free-standing posts: a plain rail node held by a tube down to a footer, beside the drop
    // and the loop exit, and a box-tube frame on the loop's entry.
    addConnector(document, 8, kRailSConBoxTube, 0.5f);
    const int posts[] = {7, 16};
    std::vector<RailSCon*> nodes;
    for (const int segment : posts) {
        nodes.push_back(addConnector(document, segment, kRailSConNormal, 0.5f));
    }
    document.update(kChangeTrack);
    for (RailSCon* node : nodes) {
        const Vector3 top = node->railNode.position;
        auto* footer = new FundamentSCon(0, Vector3(top.x, 0.0f, top.z));
        document.supports().addFundament(footer);
        document.supports().addTube(kTubeLarge, &node->railNode, &footer->node, true, 0, 0.0f,
                                    vx3d::ColorRGBA8{255, 255, 255, 255});
    }
    document.update(kChangeSupports);
}

// Gently rolling ground around the ride with a lake inside the circuit. Heights stay below
// 1 m wherever the track runs, which never comes lower than 2 m.
std::unique_ptr<TerrainMap> demoTerrain() {
    constexpr int kPoints = 89;       // 88 cells of 5 m: 440 m, the whole world
    constexpr float kCell = 5.0f;
    auto map = std::make_unique<TerrainMap>(kPoints, kPoints, kCell, kCell, 10.0f, 160.0f, true, -1.0f, 50.0f, 0);
    map->groundTexture = "teratextures/GrassTerrain.jpg";
    map->detailTexture = "teratextures/GrassDetail.jpg";
    map->waterTexture = "teratextures/TropicalWater.jpg";
    map->setWater(true, 127.0f / 255.0f);
    for (TerrainCell& cell : map->cells) {
        const float x = cell.position.x;
        const float z = cell.position.z;
        float height = 0.6f * std::sin(x * 0.031f) * std::cos(z * 0.027f) + 0.2f;
        // The lake: a bowl 4 m deep, 22 m across the water line, inside the circuit.
        const float d = std::hypot(x - 20.0f, z - 38.0f);
        if (d < 30.0f) {
            const float t = d / 30.0f;
            height = height * t - 4.0f * (1.0f - t * t);
        }
        cell.position.y = height;
    }
    map->updatePlanes(-1, -1, -1, -1);
    map->updateTextureCoordinates();
    return map;
}

// Trees of the three kinds around the lake and along the return run, and a kiosk beside the
// station; the document lifts them onto the terrain.
void addDemoScenery(TrackDocument& document) {
    for (int i = 0; i < 24; ++i) {
        const float angle = static_cast<float>(vx3d::kTwoPi) * static_cast<float>(i) / 24.0f;
        const float radius = 36.0f + 4.0f * static_cast<float>(i % 3);
        const Vector3 spot(20.0f + radius * std::cos(angle), 0.0f, 38.0f + radius * 0.8f * std::sin(angle));
        document.scenery().addScenery(new SceneryObject(spot, 1 + i % 3));
    }
    for (int i = 0; i < 10; ++i) {
        document.scenery().addScenery(
            new SceneryObject(Vector3(-80.0f + 14.0f * static_cast<float>(i), 0.0f, 95.0f), 1 + i % 3));
    }
    document.scenery().addSceneObjectInstance(
        new SceneObjectInstance(Vector3(-80.0f, 0.2f, -14.0f), "kiosk", kDemoSceneObject, 1.0f, Vector3()));
    document.properties().setEnvironmentName("Default.env");
    document.fitToTerrain();
}

} // namespace

void buildDemoTrack(TrackDocument& document) {
    buildTrackLayout(document, demoLayout(), true);
    equipBrakesWithTyres(document);
    paceDemoRide(document);
    document.setStyle(0, document.trains().getImprovedFriction());
    document.rebuildTrains(2, document.getStyle()->getDefaultCarCount(), true);
    document.setTerrainMap(demoTerrain());
    document.properties().setDescription("The Tarvelon demo ride: chain lift, vertical loop, helix and tunnel.");
    document.update(kChangeTrack | kChangeTerrain);
    addDemoSupports(document);
    addDemoScenery(document);
}

void buildStyleCircuit(TrackDocument& document, int styleId) {
    const Vector3 east(1, 0, 0), west(-1, 0, 0), south(0, 0, -1);
    const std::vector<LayoutVertex> layout = {
        at(-40, 2, 0, east, 10, 8, S),
        at(-10, 2, 0, east, 4, 4, X),
        at(0, 2, 0, east, 5, 6, L),
        at(12, 8, 0, Vector3(1, 0.6f, 0), 5, 5, L),
        at(24, 15, 0, Vector3(1, 0.6f, 0), 3, 3, L),
        at(30, 17, 0, east, 3, 8, T),
        at(55, 4, 25, Vector3(0, -0.1f, 1), 15, 15, T, -0.6),
        at(30, 3, 50, west, 12, 10, T, -0.3),
        at(0, 2.5f, 50, west, 8, 8, B),
        at(-40, 2.5f, 50, west, 10, 12, X),
        at(-65, 2, 25, south, 12, 12, X),
    };
    buildTrackLayout(document, layout, true);
    equipBrakesWithTyres(document);
    document.setStyle(styleId, document.trains().getImprovedFriction());
    document.rebuildTrains(1, document.getStyle()->getDefaultCarCount(), true);
    document.properties().setDescription(std::string("A small circuit of the style ") +
                                         document.getStyle()->getDisplayName() + ".");
    document.update(kChangeTrack);
}

std::vector<const StyleRecord*> circuitStyles() {
    std::vector<const StyleRecord*> styles;
    int count = 0;
    const StyleRecord* records = getStyleRecords(count);
    for (int i = 0; i < count; ++i) {
        const StyleRecord& record = records[i];
        if (record.editorOnly) {
            continue;  // the simulator cannot ride these
        }
        styles.push_back(&record);
    }
    return styles;
}

std::string styleCircuitName(const StyleRecord& record) {
    // The catalogue's names are Latin-1; file names on Linux are UTF-8.
    std::string name = std::to_string(record.id) + " " + vx3d::fileTextToUtf8(record.displayName ? record.displayName : "");
    for (char& c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || std::string("\\/:*?\"<>|").find(c) != std::string::npos) {
            c = '_';
        }
    }
    return "tracks/styles/" + name + ".vxtrack";
}

std::string trackFileBytes(TrackDocument& document) {
    // The format is process-wide state; recipes on several threads install it once.
    static std::once_flag installed;
    std::call_once(installed, installTrackFileFormat);
    auto file = vx3d::createMemoryFile();
    std::string error;
    if (document.saveToFile(*file, error) != 0) {
        throw std::runtime_error("the track could not be written: " + error);
    }
    return memoryFileBytes(*file, "the track writer");
}

} // namespace makeassets
