#pragma once
#include <cstdint>

#include "converter/Heading.h"
#include "converter/Vector3d.h"

namespace rct2vx {

// How a piece joins its neighbours and moves the track. The displacement is in design units
// seen from the piece's start heading: -z forward (a straight piece moves 2), +x right, +y up.
struct RCTPieceGeometry {
    ClassPair entry;
    ClassPair exit;
    int headingClass = kStraight;
    Vector3d displacement;
    double lengthFactor = 1.0; // relative length, scales the spline handles
};

// Piece types the conversion treats specially.
enum PieceType {
    kPieceFlat = 0,
    kPieceStationEnd = 1,
    kPieceStationBegin = 2,
    kPieceStationMiddle = 3,
    kPieceEndOfList = 0xFF,
};

bool isStationPiece(int type);

// The geometry of a piece type, or null for a type the converter cannot handle.
const RCTPieceGeometry* pieceGeometry(int type);

// One track piece of a design: its type byte and the decoded flag byte.
class RCTPiece {
public:
    RCTPiece(uint8_t type, uint8_t flags);

    bool hasGeometry() const { return geometry != nullptr; }

    int type = 0;
    bool chainLift = false;   // flag bit 7
    bool inverted = false;    // flag bit 6: the piece runs upside down
    int colourScheme = 0;     // flag bits 4 and 5
    bool stationFlag = false; // flag bit 3, station pieces only
    double speed = 0.0;       // km/h: the low nibble times 7.6
    // Shared, immutable: a piece never changes its geometry, even when the station
    // arrangement turns a surplus station piece into a flat one (both have the same geometry).
    const RCTPieceGeometry* geometry = nullptr;
};

} // namespace rct2vx
