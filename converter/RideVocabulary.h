#pragma once
#include <ostream>

#include "converter/VXcolour.h"

namespace rct2vx {

// What the converter knows of the other game's designs: its 32-colour palette, which ride
// types it converts and the names its messages print. Pure functions over a number.

// The palette colour; an index outside 0 .. 31 is white.
VXcolour paletteColour(int index);

// Roller coasters the converter turns into coaster tracks.
bool isConvertibleRideType(int rideType);

// Tracked transport rides, turned into tracks of transport segments.
bool rideTypeFlags(int rideType);

// Each writes the number's name; an unnamed number is written as " UNKNOWN ride type (",
// " UNKNOWN operating mode (" or " UNKNOWN track segment (", the number and ") ".
void rideTypeName(std::ostream& out, int rideType);
void operatingModeName(std::ostream& out, int mode);
void trackPieceName(std::ostream& out, int pieceType);

} // namespace rct2vx
