#pragma once
// Track files made and read by the model library, the oracle of the terrain editor's own
// reader and writer, and small file images made by hand.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ColorRGBA8.h"
#include "engine/files/MemoryFile.h"
#include "model/document/AuthorLock.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackFileFormat.h"
#include "model/file/TarvelonFile.h"
#include "model/section/BrakeSection.h"
#include "model/section/StationSection.h"
#include "model/section/TransportSection.h"
#include "model/support/FreeSCon.h"
#include "model/support/FundamentSCon.h"
#include "model/support/RailSConKinds.h"
#include "model/support/SCatwalk.h"
#include "model/support/STube.h"
#include "model/support/SupportAddressing.h"
#include "model/support/TubeTypes.h"
#include "model/terrain/TerrainMap.h"
#include "model/tests/TrackFileBytes.h"
#include "model/tests/support/TrackBuilder.h"
#include "model/track/TrackSegment.h"

namespace oracle {

inline std::string asText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
inline Bytes asBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The model's file of a document; empty (and a failure) when it cannot write one.
inline std::string saveWithModel(TrackDocument& document) {
    vx3d::intern::MemoryFile file;
    std::string error;
    EXPECT_EQ(document.saveToFile(file, error), 0) << error;
    return asText(contentsOf(file));
}

inline int loadWithModel(TrackDocument& document, const std::string& bytes) {
    auto file = memoryFileWith(asBytes(bytes));
    return document.load(*file);
}

// A terrain map of columns x rows with water, every name set and heights that differ.
inline std::unique_ptr<TerrainMap> makeTerrain(int columns, int rows, bool wavesSet = true) {
    auto map = std::make_unique<TerrainMap>(columns, rows, 1024.0f / static_cast<float>(columns),
                                            1024.0f / static_cast<float>(rows), 10.0f, 160.0f, true, 2.5f, 4.0f, 130);
    map->groundTexture = "TeraTextures\\Grass.jpg";
    map->detailTexture = "TeraTextures\\GrassDetail.jpg";
    map->waterTexture = "TeraTextures\\Water.jpg";
    map->setWater(wavesSet, 0.25f);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            map->cells[static_cast<size_t>(map->cellIndex(c, r))].position.y = static_cast<float>((r * 7 + c * 3) % 40) - 9.5f;
        }
    }
    map->updatePlanes(-1, -1, -1, -1);
    return map;
}

inline vx3d::ColorRGBA8 colour(uint8_t r, uint8_t g, uint8_t b) { return {r, g, b, 255}; }

// A closed circuit with a segment of every kind (the drive hidden on station, transport and
// brake), individual segment colours, an author lock and a description, coloured footers and
// rail connectors, free nodes, tubes, a catwalk with its colour extension, custom points, an
// environment and, when asked, a terrain.
inline void buildOracleTrack(TrackDocument& document, int terrainColumns, int terrainRows, bool wavesSet = true) {
    track_builder::buildTrack(document, {0, 1, 2, 3, 4, 0}, 18.0f, true);
    LockField userName{};
    LockField password{};
    setTrackLock("author", "secret", userName, password);
    document.properties().setLockUserName(userName.data());
    document.properties().setLockPassword(password.data());
    document.properties().setDescription("A track of every kind\r\nwith a second line");

    auto* station = track_builder::sectionOf<StationSection>(document, 1);
    station->setFlags(station->getFlags() | StationSection::kDriveHidden);
    auto* transport = track_builder::sectionOf<TransportSection>(document, 3);
    float speed, acceleration, deceleration;
    int32_t kind;
    bool hidden;
    transport->getDriveParameters(speed, acceleration, deceleration, kind, hidden);
    transport->setDriveParameters(speed, acceleration, deceleration, kind, true);
    auto* brake = track_builder::sectionOf<BrakeSection>(document, 4);
    bool stop, hideBrakes, hideDrive;
    uint8_t wait;
    brake->getBrakeFlags(stop, wait, hideBrakes, hideDrive);
    brake->setBrakeFlags(stop, wait, hideBrakes, true);
    for (int i = 0; i < document.spline().getSegmentCount(); ++i) {
        TrackSegment* segment = document.spline().getSegment(i);
        segment->flags |= 0x02;
        segment->mainRailColor = static_cast<int32_t>(0xFF102030u + static_cast<uint32_t>(i));
        segment->runningRailColor = static_cast<int32_t>(0xFF405060u);
        segment->crossTieColor = static_cast<int32_t>(0xFF708090u);
    }

    auto* footer = new FundamentSCon(0, vx3d::Vector3(10.0f, 0.0f, -5.0f), true, 1.5f, true, 0.25f, 1);
    footer->colour = colour(200, 10, 20);
    document.supports().addFundament(footer);
    RailSCon* connector = createRailSCon(kRailSConSingle, 0.5f);
    connector->flags = 2;
    connector->colour = colour(5, 250, 6);
    document.spline().getSegment(0)->addRailConnector(connector);
    const vx3d::Vector3 corners[] = {{0, 8, -30}, {2, 8, -30}, {2, 8, -32}, {0, 8, -32}};
    for (const vx3d::Vector3& p : corners) {
        document.supports().addFreeNode(p, 0);
    }
    const auto node = [&](SupportNodeAddress address) { return findSupportByAddress(document, address); };
    EXPECT_GE(document.supports().addTube(kTubeLarge, node({SupportNodeAddress::kFooter, 0, 0, 0}),
                                          node({SupportNodeAddress::kRailConnector, 0, 0, 0}), false, 0, 0.0f,
                                          colour(9, 9, 90)),
              0);
    EXPECT_GE(document.supports().addTube(kBeamH, node({SupportNodeAddress::kFreeNode, 0, 0, 0}),
                                          node({SupportNodeAddress::kFreeNode, 0, 1, 0}), false, 1, 1.5f,
                                          colour(1, 2, 3)),
              0);
    const int catwalk = document.supports().addCatwalk(
        node({SupportNodeAddress::kFreeNode, 0, 0, 0}), node({SupportNodeAddress::kFreeNode, 0, 1, 0}),
        node({SupportNodeAddress::kFreeNode, 0, 2, 0}), node({SupportNodeAddress::kFreeNode, 0, 3, 0}), 5);
    EXPECT_GE(catwalk, 0);
    document.supports().getCatwalk(catwalk)->colour = colour(44, 55, 66);

    if (terrainColumns > 0 && terrainRows > 0) {
        document.setTerrainMap(makeTerrain(terrainColumns, terrainRows, wavesSet));
    }
    document.scenery().customVertices() = {{1.0f, 2.0f, 3.0f}};
    document.properties().setEnvironmentName("sunset.env");
}

// Where the first chunk of the tag starts; npos when the tag's letters do not occur. The tests'
// files hold no text that spells a tag.
inline size_t findTag(const std::string& file, const char* tag) { return file.find(tag); }

inline uint32_t wordAt(const std::string& file, size_t at) {
    return uint32_t{static_cast<uint8_t>(file[at])} << 24 | uint32_t{static_cast<uint8_t>(file[at + 1])} << 16 |
           uint32_t{static_cast<uint8_t>(file[at + 2])} << 8 | static_cast<uint8_t>(file[at + 3]);
}

inline void setWordAt(std::string& file, size_t at, uint32_t value) {
    for (int k = 0; k < 4; ++k) {
        file[at + static_cast<size_t>(k)] = static_cast<char>(value >> (24 - 8 * k));
    }
}

// The offset of TERA's waves flag (the float follows it), or npos without a TERA chunk.
inline size_t wavesFlagOffset(const std::string& file) {
    size_t at = findTag(file, "TERA");
    if (at == std::string::npos) {
        return at;
    }
    at += 8 + 16;                    // head, sides and cell sizes
    at += 4 + wordAt(file, at) + 4;  // ground name and repeats
    at += 4 + wordAt(file, at) + 4;  // detail name and repeats
    at += 1 + 4;                     // water flag and level
    at += 4 + wordAt(file, at) + 4;  // water name and repeats
    return at + 1;                   // the reflection byte
}

// A direct child of VXIM cut out of the file, VXIM's size and child count made to fit.
inline std::string withoutRootChild(std::string file, const char* tag) {
    const size_t at = findTag(file, tag);
    const size_t length = 8 + wordAt(file, at + 4);
    file.erase(at, length);
    setWordAt(file, 4, wordAt(file, 4) - static_cast<uint32_t>(length));
    setWordAt(file, 28, wordAt(file, 28) - 1);
    return file;
}

} // namespace oracle
