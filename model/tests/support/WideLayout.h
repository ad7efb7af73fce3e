#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "model/document/ChangeFlags.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackLayout.h"
#include "model/section/BrakeSection.h"
#include "model/section/StationSection.h"
#include "model/section/TrackSection.h"
#include "model/section/TransportSection.h"
#include "model/tests/support/RandomLayout.h"

// Circuits wider than random_layout's: one to three platforms on one circuit, each at its own
// height, of one to three pieces of unequal length (3-30 m) laid with the same settings or with
// different ones; right after each platform the lift, a block brake, drive tyres, plain track or
// a hump; the lift climbs to a top, the drop falls to the next platform, straight into it or over
// a trim brake, a block brake or tyres first. Brakes of 0.4-2 g and 5-40 km/h, with drive tyres
// or without; one to six trains of one to twelve cars. Whatever a designer would leave alone
// (the lift, most brake and station values, sometimes the dwell) keeps the editor's default.
//
// A layout is the list of its pieces, written as one line of text ("seed 5 trains 2 cars 4
// pieces 9 S/12.0/3.0/0/0/0 ..."): a piece is its kind, length (metres) and the height of its
// start (metres), then the kind's values, so a record stays valid when the drawing changes.
namespace wide_layout {

// S station: mean wait s (0 default), Speed km/h (0 default), Launch 0/1.
// T plain track. L lift (defaults). X drive tyres: Speed km/h.
// B brake: deceleration in g, target Speed km/h, block 0/1, drive tyres km/h (0 none).
struct Piece {
    char kind = 'T';
    float length = 10.0f;
    float height = 1.0f;
    float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

inline int valueCount(char kind) {
    switch (kind) {
    case 'S': return 3;
    case 'X': return 1;
    case 'B': return 4;
    default: return 0;
    }
}

struct Layout {
    uint32_t seed = 0;
    int trains = 1;
    int cars = 4;
    std::vector<Piece> pieces;

    std::string toText() const {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out << "seed " << seed << " trains " << trains << " cars " << cars << " pieces " << pieces.size();
        char text[96];
        for (const Piece& piece : pieces) {
            std::snprintf(text, sizeof text, " %c/%.2f/%.2f", piece.kind, double(piece.length), double(piece.height));
            out << text;
            for (int v = 0; v < valueCount(piece.kind); ++v) {
                std::snprintf(text, sizeof text, "/%g", double(piece.values[v]));
                out << text;
            }
        }
        return out.str();
    }

    // Reads what toText wrote; false when the line is not one.
    bool fromText(const std::string& text) {
        std::istringstream in(text);
        in.imbue(std::locale::classic());
        std::string key;
        size_t count = 0;
        int found = 0;
        pieces.clear();
        while (in >> key) {
            if (key == "seed" && (in >> seed)) ++found;
            else if (key == "trains" && (in >> trains)) ++found;
            else if (key == "cars" && (in >> cars)) ++found;
            else if (key == "pieces" && (in >> count)) {
                ++found;
                for (size_t i = 0; i < count; ++i) {
                    std::string token;
                    if (!(in >> token) || token.size() < 3 || token[1] != '/') return false;
                    Piece piece;
                    piece.kind = token[0];
                    std::istringstream fields(token.substr(2));
                    fields.imbue(std::locale::classic());
                    char slash = 0;
                    if (!(fields >> piece.length >> slash >> piece.height)) return false;
                    for (int v = 0; v < valueCount(piece.kind); ++v) {
                        if (!(fields >> slash >> piece.values[v])) return false;
                    }
                    pieces.push_back(piece);
                }
            } else return false;
        }
        return found == 4 && !pieces.empty();
    }
};

// Draws from random_layout's source of whole numbers.
using random_layout::Draw;

namespace detail {

inline float metres(const Draw& draw, int low, int high) { return float(draw(low * 2, high * 2)) / 2.0f; }

inline void addStationSettings(const Draw& draw, Piece& piece) {
    piece.values[0] = draw(0, 2) == 0 ? 0.0f : float(draw(2, 12));    // the default 30 s, or a short dwell
    piece.values[1] = draw(0, 3) == 0 ? 0.0f : float(draw(1, 20) * 5); // the default 10 km/h, or 5-100
    piece.values[2] = float(draw(0, 3) == 0);                          // Launch
}

inline void addBrakeSettings(const Draw& draw, Piece& piece, bool block) {
    piece.values[0] = float(draw(4, 20)) / 10.0f;          // 0.4-2 g
    piece.values[1] = float(draw(1, 8) * 5);               // 5-40 km/h
    piece.values[2] = block ? 1.0f : 0.0f;
    piece.values[3] = draw(0, 1) != 0 ? float(draw(1, 8) * 5) : 0.0f;
}

// A piece of 3-30 m at `height`: drive tyres at 5-60 km/h (X), a brake (B, a block brake when
// `block`) or plain track (T). The length is drawn first, then the settings.
inline Piece devicePiece(const Draw& draw, char kind, float height, bool block) {
    Piece piece;
    piece.height = height;
    piece.length = metres(draw, 3, 30);
    piece.kind = kind;
    if (kind == 'X') {
        piece.values[0] = float(draw(1, 12) * 5);
    } else if (kind == 'B') {
        addBrakeSettings(draw, piece, block);
    }
    return piece;
}

// Pieces of `kind` from `from` to `to` metres high, each rising or falling at most `steep`
// of its length.
inline void addSlope(const Draw& draw, std::vector<Piece>& pieces, char kind, float from, float to, float steep) {
    const float rise = std::fabs(to - from);
    std::vector<float> lengths;
    float reach = 0.0f;
    do {
        lengths.push_back(metres(draw, 8, 30));
        reach += steep * lengths.back();
    } while (reach < rise);
    float total = 0.0f;
    for (float length : lengths) total += length;
    float height = from;
    for (float length : lengths) {
        Piece piece;
        piece.kind = kind;
        piece.length = length;
        piece.height = height;
        pieces.push_back(piece);
        height += (to - from) * length / total;
    }
}

} // namespace detail

inline Layout drawLayout(const Draw& draw) {
    using detail::metres;
    Layout layout;
    const int platforms = draw(1, 3);
    std::vector<float> platformHeights;
    for (int p = 0; p < platforms; ++p) platformHeights.push_back(1.0f + float(draw(0, 16)) / 2.0f);
    for (int p = 0; p < platforms; ++p) {
        const float height = platformHeights[size_t(p)];
        const float next = platformHeights[size_t((p + 1) % platforms)];
        // The platform.
        const int pieces = draw(1, 3);
        const bool sameSettings = draw(0, 1) != 0;
        Piece first;
        first.kind = 'S';
        first.height = height;
        detail::addStationSettings(draw, first);
        for (int k = 0; k < pieces; ++k) {
            Piece piece = first;
            piece.length = metres(draw, 3, 30);
            if (k > 0 && !sameSettings) detail::addStationSettings(draw, piece);
            layout.pieces.push_back(piece);
        }
        // Right after it: 0 the lift, 1 a block brake, 2 drive tyres, 3 plain track, 4 a hump.
        const int after = draw(0, 4);
        if (after != 0) {
            const char kind = after == 1 ? 'B' : after == 2 ? 'X' : 'T';
            layout.pieces.push_back(detail::devicePiece(draw, kind, height, true));
            if (after == 4) {
                Piece hump;
                hump.length = metres(draw, 6, 30);
                hump.height = height + float(draw(2, 30)) / 10.0f;
                layout.pieces.push_back(hump);
            }
        }
        // The lift to the top and the drop from it.
        const float top = std::max(height, next) + float(draw(4, 30));
        detail::addSlope(draw, layout.pieces, 'L', height, top, 0.4f);
        detail::addSlope(draw, layout.pieces, 'T', top, next, 0.6f);
        // Straight into the next platform, or 1 a trim brake, 2 a block brake, 3 tyres first.
        const int approach = draw(0, 3);
        if (approach != 0) {
            layout.pieces.push_back(detail::devicePiece(draw, approach == 3 ? 'X' : 'B', next, approach == 2));
        }
    }
    layout.trains = draw(1, 6);
    layout.cars = draw(1, 12);
    return layout;
}

inline Layout seededLayout(uint32_t seed) {
    vx3d::seedRandom(seed);
    Layout layout = drawLayout(random_layout::projectRandomDraw());
    layout.seed = seed;
    return layout;
}

// Lays the pieces as a closed loop: vertex i where piece i starts, at its height, the circle's
// arcs as long as the pieces, the handles level and a third of the arcs on either side long.
inline void layPieces(TrackDocument& document, const Layout& layout) {
    const size_t n = layout.pieces.size();
    float total = 0.0f;
    for (const Piece& piece : layout.pieces) total += piece.length;
    const float radius = total / (2.0f * 3.14159265f);
    std::vector<LayoutVertex> vertices;
    float along = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const Piece& piece = layout.pieces[i];
        const float angle = 2.0f * 3.14159265f * along / total;
        LayoutVertex vertex;
        vertex.position = vx3d::Vector3(radius * std::cos(angle), piece.height, radius * std::sin(angle));
        vertex.direction = vx3d::Vector3(-std::sin(angle), 0.0f, std::cos(angle));
        vertex.handleIn = layout.pieces[(i + n - 1) % n].length / 3.0f;
        vertex.handleOut = piece.length / 3.0f;
        vertex.sectionKind = piece.kind == 'S' ? kSectionStation
                             : piece.kind == 'L' ? kSectionLift
                             : piece.kind == 'X' ? kSectionTransport
                             : piece.kind == 'B' ? kSectionBrake
                                                 : kSectionTrack;
        vertices.push_back(vertex);
        along += piece.length;
    }
    buildTrackLayout(document, vertices, true);
}

// Gives each piece's section its values; segment i is piece i.
inline void setPieces(TrackDocument& document, const Layout& layout) {
    constexpr float kmh = 1.0f / 3.6f;
    constexpr float g = 9.81665f;
    for (size_t i = 0; i < layout.pieces.size(); ++i) {
        const Piece& piece = layout.pieces[i];
        TrackSection* section = document.spline().getSegment(int(i))->getSection();
        if (auto* station = dynamic_cast<StationSection*>(section)) {
            if (piece.values[0] > 0.0f) {
                station->setWaitTimes(piece.values[0], std::max(1.0f, piece.values[0] - 1.0f), piece.values[0] + 1.0f,
                                      1.0f);
            }
            const float speed = piece.values[1] > 0.0f ? piece.values[1] * kmh : station->driveSpeed;
            station->setTransportDrive(true, 0, speed, station->driveAcceleration, station->driveDeceleration,
                                       piece.values[2] != 0.0f, station->launchAcceleration);
        } else if (auto* tyres = dynamic_cast<TransportSection*>(section)) {
            tyres->setDriveParameters(piece.values[0] * kmh, tyres->driveAcceleration, tyres->driveDeceleration, 0,
                                      false);
        } else if (auto* brake = dynamic_cast<BrakeSection*>(section)) {
            brake->setBrakeParameters(piece.values[1] * kmh, piece.values[0] * g, brake->hysteresis,
                                      brake->triggerPosition, false);
            brake->blockSection = piece.values[2] != 0.0f;
            if (piece.values[3] > 0.0f) {
                brake->setTransportDrive(true, 0, piece.values[3] * kmh, brake->driveAcceleration,
                                         brake->driveDeceleration, false, brake->launchAcceleration);
            }
        }
    }
}

// Builds the layout's circuit in the document, with its trains. With a split kind, every piece
// of that kind is Split up `splits` times as the editor does it (random_layout::splitUp).
inline bool build(TrackDocument& document, const Layout& layout, char splitKind = 0, int splits = 0) {
    if (layout.pieces.size() < 3) return false;
    layPieces(document, layout);
    if (document.spline().getSegmentCount() != int(layout.pieces.size())) return false;
    setPieces(document, layout);
    document.update(kChangeTrack);
    for (int i = int(layout.pieces.size()) - 1; i >= 0 && splits > 0; --i) {
        if (layout.pieces[size_t(i)].kind == splitKind && !random_layout::splitUp(document, i, splits)) return false;
    }
    document.rebuildTrains(layout.trains, layout.cars, true);
    document.update(kChangeTrack);
    return true;
}

} // namespace wide_layout
