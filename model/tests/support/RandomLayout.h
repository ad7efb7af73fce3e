#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "model/document/ChangeFlags.h"
#include "model/document/TrackDocument.h"
#include "model/section/BrakeSection.h"
#include "model/section/StationSection.h"
#include "model/section/TransportSection.h"
#include "model/tests/support/TrackBuilder.h"

// Circuits as a designer lays them out in the editor, drawn at random: a platform of one to four
// station segments (Split up), Launch or drive tyres at any Speed, then plain track, a hump the
// train may fail to climb or the lift at once; the lift, a drop, an optional block brake (split
// up, with or without drive tyres) and an approach of drive tyres, plain track or the drop
// itself; one to ten cars, one to four trains. Every segment is about as long as the platform
// before its splits. A layout is written as one line of text and read back from it, so a
// record of layouts stays valid when the drawing changes.
namespace random_layout {

struct Layout {
    uint32_t seed = 0;
    float segmentLength = 12.0f;  // metres, the platform before Split up
    int stationSplits = 0;        // 0..3
    bool launch = false;
    float driveKmh = 10.0f;       // the station's Speed
    float waitSeconds = 4.0f;     // the station's mean dwell
    int afterStation = 0;         // 0 plain track, 1 a hump, 2 the lift at once
    float humpMetres = 0.0f;      // the hump's height over the platform
    float topMetres = 12.0f;      // the lift's top over the platform
    int approach = 0;             // 0 drive tyres, 1 plain track, 2 the drop into the platform
    float arrivalKmh = 20.0f;     // the approach tyres' Speed
    int brake = 0;                // 0 none, 1 a block brake, 2 a block brake with drive tyres
    int brakeSplits = 0;          // 0..2
    int cars = 4;
    int trains = 1;

    std::string toText() const {
        char line[320];
        std::snprintf(line, sizeof line,
                      "seed %u length %.2f splits %d launch %d speed %.1f wait %.1f after %d hump %.2f top %.2f "
                      "approach %d arrival %.1f brake %d brakesplits %d cars %d trains %d",
                      seed, double(segmentLength), stationSplits, launch ? 1 : 0, double(driveKmh),
                      double(waitSeconds), afterStation, double(humpMetres), double(topMetres), approach,
                      double(arrivalKmh), brake, brakeSplits, cars, trains);
        return line;
    }

    // Reads what toText wrote; false when a field is missing.
    bool fromText(const std::string& text) {
        std::istringstream in(text);
        in.imbue(std::locale::classic());
        std::string key;
        int found = 0;
        while (in >> key) {
            double value = 0.0;
            if (!(in >> value)) {
                break;
            }
            ++found;
            if (key == "seed") seed = uint32_t(value);
            else if (key == "length") segmentLength = float(value);
            else if (key == "splits") stationSplits = int(value);
            else if (key == "launch") launch = value != 0.0;
            else if (key == "speed") driveKmh = float(value);
            else if (key == "wait") waitSeconds = float(value);
            else if (key == "after") afterStation = int(value);
            else if (key == "hump") humpMetres = float(value);
            else if (key == "top") topMetres = float(value);
            else if (key == "approach") approach = int(value);
            else if (key == "arrival") arrivalKmh = float(value);
            else if (key == "brake") brake = int(value);
            else if (key == "brakesplits") brakeSplits = int(value);
            else if (key == "cars") cars = int(value);
            else if (key == "trains") trains = int(value);
            else --found;
        }
        return found == 15;
    }
};

// A whole number in [low, high] from some source of draws.
using Draw = std::function<int(int low, int high)>;

// Draws from a fuzzer's bytes, one byte a draw; the bytes run out as zeros, so any input is a
// layout.
inline Draw byteDraw(const uint8_t* data, size_t size) {
    auto next = std::make_shared<size_t>(0);
    return [=](int low, int high) {
        const uint32_t byte = *next < size ? data[*next] : 0u;
        ++*next;
        return low + int(byte % uint32_t(high - low + 1));
    };
}

inline Draw projectRandomDraw() {
    return [](int low, int high) { return low + vx3d::randomNumber() % (high - low + 1); };
}

inline Layout drawLayout(const Draw& draw) {
    Layout layout;
    layout.segmentLength = float(draw(6, 40));
    layout.stationSplits = draw(0, 3);
    layout.launch = draw(0, 1) != 0;
    layout.driveKmh = float(draw(1, 20) * 5);
    layout.waitSeconds = float(draw(2, 12));
    layout.afterStation = draw(0, 2);
    layout.humpMetres = layout.afterStation == 1 ? float(draw(2, 30)) / 10.0f : 0.0f;
    layout.approach = draw(0, 2);
    layout.arrivalKmh = float(draw(11, 90));  // 3 to 25 m/s
    // A drop of h metres brings a train in at about sqrt(2 g h): 3 to 25 m/s and more.
    layout.topMetres = float(draw(4, 36));
    layout.brake = draw(0, 2);
    layout.brakeSplits = layout.brake != 0 ? draw(0, 2) : 0;
    layout.cars = draw(1, 10);
    layout.trains = draw(1, 4);
    return layout;
}

inline Layout seededLayout(uint32_t seed) {
    vx3d::seedRandom(seed);
    Layout layout = drawLayout(projectRandomDraw());
    layout.seed = seed;
    return layout;
}

// Split up as the editor does: the first split halves the segment, the next ones halve the
// later half, then the first quarter, so the pieces differ in length.
inline bool splitUp(TrackDocument& document, int first, int splits) {
    const int order[] = {0, 1, 0};
    for (int k = 0; k < splits && k < 3; ++k) {
        if (!document.splitSegment(first + order[k])) {
            return false;
        }
        document.update(kChangeTrack);
    }
    return true;
}

// Builds the layout's circuit in the document, with its trains. False when Split up failed.
inline bool build(TrackDocument& document, const Layout& layout) {
    using namespace track_builder::kinds;
    const float platform = 1.0f;
    const float length = layout.segmentLength;
    std::vector<int> kinds;
    std::vector<float> heights;  // one per segment start
    auto add = [&](int kind, float from) {
        kinds.push_back(kind);
        heights.push_back(from);
    };
    add(S, platform);
    if (layout.afterStation == 0) {
        add(T, platform);
    } else if (layout.afterStation == 1) {
        add(T, platform);
        add(T, platform + layout.humpMetres);
    }
    // The lift climbs at most 0.4 of a segment's length per segment, the drop falls at most 0.6.
    const float top = platform + layout.topMetres;
    const int liftSegments = std::max(1, int(std::ceil(layout.topMetres / (0.4f * length))));
    for (int i = 0; i < liftSegments; ++i) {
        add(L, platform + layout.topMetres * float(i) / float(liftSegments));
    }
    const int dropSegments = std::max(1, int(std::ceil(layout.topMetres / (0.6f * length))));
    for (int i = 0; i < dropSegments; ++i) {
        add(T, top - layout.topMetres * float(i) / float(dropSegments));
    }
    const int brakeSegment = layout.brake != 0 ? int(kinds.size()) : -1;
    if (layout.brake != 0) {
        add(B, platform);
    }
    if (layout.approach == 0) {
        add(X, platform);
    } else if (layout.approach == 1) {
        add(T, platform);
    }
    track_builder::buildTrack(document, kinds, length, true, 0, heights);
    if (brakeSegment >= 0) {
        auto* brake = track_builder::sectionOf<BrakeSection>(document, brakeSegment);
        brake->setBrakeParameters(5.5556f, 1.2f * 9.81665f, 1.3889f, 0.33333334f, false);
        brake->blockSection = true;
        if (layout.brake == 2) {
            brake->setTransportDrive(true, 0, 10.0f * kmh, 5.88999f, 1.96333f, false, 15.70664f);
        }
        if (!splitUp(document, brakeSegment, layout.brakeSplits)) {
            return false;
        }
    }
    if (!splitUp(document, 0, layout.stationSplits)) {
        return false;
    }
    track_builder::setStationsAndTyres(document, layout.waitSeconds, layout.driveKmh, layout.launch, layout.arrivalKmh);
    document.rebuildTrains(layout.trains, layout.cars, true);
    document.update(kChangeTrack);
    return true;
}

} // namespace random_layout
