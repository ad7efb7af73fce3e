/*
 * Answers questions about ride types, operating modes, piece types and palette indices from
 * constant tables, with no state that changes. The two ride type lists are searched by value,
 * while the palette and the name tables are indexed directly by the number. The three name
 * functions share writeName, which covers numbers outside a table as well as gaps inside it, so
 * callers may pass raw design bytes unchecked. Because position is meaning in the indexed tables,
 * an entry added or dropped in the middle would shift all that follow.
 */
#include "converter/RideVocabulary.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>

namespace rct2vx {
namespace {

// The row number is the colour index. The declared size rejects a surplus row, but a missing one
// would compile and leave zeros in the last row.
constexpr uint8_t kPalette[32][3] = {
    {47, 64, 63},    {111, 128, 127}, {176, 192, 191}, {112, 119, 175}, {128, 80, 176},
    {15, 64, 176},   {63, 135, 223},  {32, 144, 143},  {31, 120, 0},    {79, 135, 95},
    {95, 143, 48},   {64, 175, 32},   {128, 159, 95},  {128, 136, 48},  {208, 167, 15},
    {143, 80, 0},    {255, 111, 16},  {176, 71, 0},    {175, 128, 63},  {127, 87, 31},
    {112, 103, 64},  {207, 128, 95},  {159, 56, 48},   {143, 0, 0},     {7, 0, 223},
    {208, 56, 143},  {224, 159, 159}, {143, 7, 64},    {63, 64, 112},   {127, 207, 207},
    {255, 231, 47},  {143, 208, 239},
};

// Has no number in common with the transport list below, so a ride type is accepted as one kind or
// the other. The numbers are indices into kRideTypeNames: 0 is the wooden roller coaster, 76 the
// inverted wild mouse. Not every type named a roller coaster is listed; 42, 66 and 75 are absent.
constexpr int kConvertibleRideTypes[] = {0,  1,  2,  3,  4,  7,  9,  10, 13, 15, 17,
                                         19, 44, 51, 52, 53, 54, 59, 62, 65, 73, 76};

// Also indices into kRideTypeNames, and again chosen by number rather than by name: 74, the water
// coaster, belongs here and not among the coasters.
constexpr int kTransportRideTypes[] = {5, 6, 11, 16, 23, 24, 50, 60, 61, 63, 72, 74, 79};

// Index = ride type; null where the number has no name.
constexpr const char* kRideTypeNames[] = {
    "Wooden Roller Coaster", "Stand Up Steel Roller Coaster", "Suspended Roller Coaster",
    "Inverted Roller Coaster", "Steel Mini Roller Coaster", "Miniature Railroad", "Monorail",
    "Suspended Single Rail Roller Coaster", "Boat Hire", "Wooden Crazy Rodent Roller Coaster",
    "Single Rail Roller Coaster", "Car Ride", "Whoa Belly Tower", "Bobsled Roller Coaster",
    "Observation Tower", "Steel Roller Coaster", "Water Slide", "Mine Train Roller Coaster",
    "Chairlift", "Steel Corkscrew Roller Coaster", "Hedge Maze", "Spiral Slide", "Go Karts",
    "Log Flume", "River Rapids", "Bumper Cars", "Swinging Ship", "Swinging Inverter Ship",
    "Ice Cream Stall", "Fries Stall", "Drink Stall", "Cotton Candy Stall", "Burger Bar",
    "Merry Go Round", "Balloon Stall", "Information Kiosk", "Bathroom", "Ferris Wheel Ride",
    "Motion Simulator", "3D Cinema", "Gravitron", "Space Rings",
    "Reverse Whoa Belly Roller Coaster", "Souvenir Stall", "Vertical Roller Coaster",
    "Pizza Stall", "Scrambled Eggs", "Haunted House", "Popcorn Stall", "Circus Show",
    "Ghost Train", "Steel Twister Roller Coaster", "Wooden Twister Roller Coaster",
    "Wooden Side Friction Roller Coaster", "Steel Wild Mouse Roller Coaster", "Hot Dog Stall",
    "Exotic Seafood Stall", "Hat Stall", "Candy Apple Stand", "Virginia Reel Roller Coaster",
    "River Ride", "Cycle Monorail", "Flying Roller Coaster", "Suspended Monorail", nullptr,
    "Wooden Reverser Roller Coaster", "Heartline Twister Roller Coaster", "Miniature Golf",
    nullptr, "Roto Drop", "Flying Saucer Ride", "Crooked House", "Cycle Railway",
    "Suspended Looping Roller Coaster", "Water Coaster", "Air Powered Vertical Roller Coaster",
    "Inverted Wild Mouse Roller Coaster", "Jet Ski Ride", "T shirt Stall", "Raft Ride",
    "Doughnut Shop", "Enterprise", "Coffee Shop", "Fried Chicken Stall", "Lemonade Stall",
};
// Guards the numbering, with 0 to 84 as valid indices. A forgotten comma would join two
// neighbouring strings into one and move every later name down by one; the count would then be 84
// and the build would stop. Two swapped names would not be noticed.
static_assert(std::size(kRideTypeNames) == 85);

// The index is the mode number in the design. Entries 0, 1 and 3 have to agree with the
// OperatingMode values that checkRideTypeAndMode accepts; the others are there so that a refused
// mode can be named in its message.
constexpr const char* kOperatingModeNames[] = {
    "Normal Mode", "Continuous Circuit Mode", "Reverse Incline Launched Shuttle Mode",
    "Powered Launch Mode", "Shuttle Mode", "Boat Hire Mode", "Upward Launch Mode",
    "Rotating Lift Mode", "Station to Station Mode", "Single ride per admission",
    "Unlimited rides per admission", "Maze Mode", "Race Mode", "Bumper Car Mode", "Swing Mode",
    "Shop Stall Mode", "Rotation Mode", "Forward Rotation", "Backward Rotation",
    "Film Avenging Aviators", "ThreeD Film Mouse Tails", "Space Rings Mode", "Beginners Mode",
    "LIM Powered Launch Mode", "Film Thrill Riders", "ThreeD Film Storm Chasers",
    "ThreeD Film Space Raiders", "Intense Mode", "Berserk Mode", "Haunted House Mode",
    "Circus Show Mode", "Downward Launch Mode", "Crooked House Mode", "Freefall Drop Mode",
};
// Modes 0 to 33 have names, without gaps. As with the ride types, the count catches a lost comma
// or entry but not a wrong order.
static_assert(std::size(kOperatingModeNames) == 34);

// Index = piece type 0 .. 255; null where the number has no name.
constexpr std::array<const char*, 256> makeTrackPieceNames() {
    // The empty braces set all 256 entries to null, so a number that gets no name below is
    // reported as unknown instead of being read uninitialised.
    std::array<const char*, 256> names{};
    // The unbroken run from piece type 0. The null entries in it hold the place of unnamed numbers
    // and must stay, or later names would slip to the wrong type. Entries 0 to 3 match the flat
    // and station values of PieceType.
    const char* const first[] = {
        "flat", "station end", "station begin", "station middle", "up 25", "up 60",
        "flat to up 25", "up 25 to up 60", "up 60 to up 25", "up 25 to flat", "down 25",
        "down 60", "flat to down 25", "down 25 to down 60", "down 60 to down 25",
        "down 25 to flat", "left quarter-turn diameter 5", "right quarter-turn diameter 5",
        "flat to left bank", "flat to right bank", "left bank to flat", "right bank to flat",
        "left quarter-turn diameter 5 bank", "right quarter-turn diameter 5 bank",
        "left bank to up 25", "right bank to up 25", "up 25 to left bank", "up 25 to right bank",
        "left bank to down 25", "right bank to down 25", "down 25 to left bank",
        "down 25 to right bank", "left bank", "right bank", "left quarter-turn diameter 5 up 25",
        "right quarter-turn diameter 5 up 25", "left quarter-turn diameter 5 down 25",
        "right quarter-turn diameter 5 down 25", "left S bend", "right S bend",
        "left vertical loop", "right vertical loop", "left quarter-turn diameter 3",
        "right quarter-turn diameter 3", "left quarter-turn diameter 3 bank",
        "right quarter-turn diameter 3 bank", "left quarter-turn diameter 3 up 25",
        "right quarter-turn diameter 3 up 25", "left quarter-turn diameter 3 down 25",
        "right quarter-turn diameter 3 down 25", "left quarter-turn diameter 1",
        "right quarter-turn diameter 1", "left twist down to up", "right twist down to up",
        "left twist up to down", "right twist up to down", "half loop up", "half loop down",
        "left corkscrew up", "right corkscrew up", "left corkscrew down", "right corkscrew down",
        "flat to up 60", "up 60 to flat", "flat to down 60", "down 60 to flat", "tower base",
        "tower section", "flat covered", "up 25 covered", "up 60 covered",
        "flat to up 25 covered", "up 25 to up 60 covered", "up 60 to up 25 covered",
        "up 25 to flat covered", "down 25 covered", "down 60 covered", "flat to down 25 covered",
        "down 25 to down 60 covered", "down 60 to down 25 covered", "down 25 to flat covered",
        "left quarter-turn diameter 5 covered", "right quarter-turn diameter 5 covered",
        "left S bend covered", "right S bend covered", "left quarter-turn diameter 3 covered",
        "right quarter-turn diameter 3 covered", "left half banked small helix up",
        "right half banked small helix up", "left half banked small helix down",
        "right half banked small helix down", "left half banked large helix up",
        "right half banked large helix up", "left half banked large helix down",
        "right half banked large helix down", "left quarter-turn diameter 1 up 60",
        "right quarter-turn diameter 1 up 60", "left quarter-turn diameter 1 down 60",
        "right quarter-turn diameter 1 down 60", "brakes", "booster", nullptr,
        "left quarter banked large helix up", "right quarter banked large helix up",
        "left quarter banked large helix down", "right quarter banked large helix down",
        "left quarter large helix up", "right quarter large helix up",
        "left quarter large helix down", "right quarter large helix down", "ride base 2x2",
        "ride base 4x4", "waterfall", "rapids", "on ride photo", nullptr, "ride base 1x5",
        "watersplash", "shop stall", "ride base 1x2", "whirlpool", "info kiosk", "ride base 1x4",
        "ride base 3x3", "reverse whoa belly slope", "reverse whoa belly vertical", "up 90",
        "down 90", "up 60 to up 90", "down 90 to down 60", "up 90 to up 60", "down 60 to down 90",
        "brake for drop", "left eighth to diag", "right eighth to diag", "left eighth from diag",
        "right eighth from diag", "left eighth to diagonal banked",
        "right eighth to diagonal banked", "left eighth from diagonal banked",
        "right eighth from diagonal banked", "diagonal flat", "diagonal up 25", "diagonal up 60",
        "diagonal flat to up 25", "diagonal up 25 to up 60", "diagonal up 60 to up 25",
        "diagonal up 25 to flat", "diagonal down 25", "diagonal down 60",
        "diagonal flat to down 25", "diagonal down 25 to down 60", "diagonal down 60 to down 25",
        "diagonal down 25 to flat", "diagonal flat to up 60", "diagonal up 60 to flat",
        "diagonal flat to down 60", "diagonal down 60 to flat", "diagonal flat to left bank",
        "diagonal flat to right bank", "diagonal left bank to flat", "diagonal right bank to flat",
        "diagonal left bank to up 25", "diagonal right bank to up 25",
        "diagonal up 25 to left bank", "diagonal up 25 to right bank",
        "diagonal left bank to down 25", "diagonal right bank to down 25",
        "diagonal down 25 to left bank", "diagonal down 25 to right bank", "diagonal left bank",
        "diagonal right bank", "log flume reverser", "spinning tunnel",
        "left barrel roll up to down", "right barrel roll up to down",
        "left barrel roll down to up", "right barrel roll down to up",
        "left bank to left quarter-turn diameter 3 up 25",
        "right bank to right quarter-turn diameter 3 up 25",
        "left quarter-turn diameter 3 down 25 to left bank",
        "right quarter-turn diameter 3 down 25 to right bank", "powered lift",
        "left large half loop up", "right large half loop up", "left large half loop down",
        "right large half loop down", "left flyer twist up to down", "right flyer twist up to down",
        "left flyer twist down to up", "right flyer twist down to up", "flyer half loop up",
        "flyer half loop down", "left flyer corkscrew up to down",
        "right flyer corkscrew up to down", "left flyer corkscrew down to up",
        "right flyer corkscrew down to up", "heartline transfer up", "heartline transfer down",
        "left heartline roll", "right heartline roll", "minigolf hole A", "minigolf hole B",
        "minigolf hole C", "minigolf hole D",
    };
    // The run covers types 0 to 204. The copy loop takes its bound from the array, so without this
    // check a lost entry would go unnoticed and shift the names after it.
    static_assert(std::size(first) == 205);
    for (size_t i = 0; i < std::size(first); ++i) {
        names[i] = first[i];
    }
    // Names beyond the run are set one by one, which leaves 205 to 210 and 216 to 254 null.
    names[211] = "left reverser";
    names[212] = "right reverser";
    names[213] = "air thrust top cap";
    names[214] = "air thrust vertical down";
    names[215] = "air thrust vertical down to level";
    // The same number as kPieceEndOfList, the marker that ends a design's piece list. readPieces
    // stops at it, so it does not become a piece.
    names[255] = "end of track";
    return names;
}

// Built at compile time, so the table costs nothing at start-up and is ready before any other
// static object is constructed. An index past 255 in the builder would fail the build rather than
// write out of bounds.
constexpr std::array<const char*, 256> kTrackPieceNames = makeTrackPieceNames();

// Takes the array by reference so that its length is deduced, and the lists can grow without a
// count to maintain. The search is linear and needs no sorted order; any int may be asked for, and
// a negative one is simply not found.
template <size_t N>
bool contains(const int (&list)[N], int value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

// The span lets one function serve the plain arrays and the std::array alike, each with its own
// length. The number arrives as an int, so it prints as digits; a uint8_t would be written as a
// character.
void writeName(std::ostream& out, std::span<const char* const> names, int number, const char* unknown) {
    // The range is tested before the entry is read, and the null test then catches gaps inside the
    // table. Ride type 85 fails the first, ride type 64 the second, and both end in the unknown
    // text. Streaming a null char pointer is undefined, so the last test cannot be dropped.
    if (number >= 0 && size_t(number) < names.size() && names[size_t(number)] != nullptr) {
        out << names[size_t(number)];
    } else {
        // The caller's text opens the bracket and this line closes it: ride type 64 gives "
        // UNKNOWN ride type (64) ", with a space at both ends.
        out << unknown << number << ") ";
    }
}

} // namespace

VXcolour paletteColour(int index) {
    // The bound is the last row of kPalette and has to change together with the table's size.
    // Negative indices are caught here too, before the table is touched.
    if (index < 0 || index > 31) {
        return {255, 255, 255};
    }
    return {kPalette[index][0], kPalette[index][1], kPalette[index][2]};
}

// False means only that the type is not in the coaster list; checkRideTypeAndMode refuses a design
// only when rideTypeFlags answers false as well.
bool isConvertibleRideType(int rideType) {
    return contains(kConvertibleRideTypes, rideType);
}

// Despite the name, the answer is a plain yes or no on membership of the transport list, not a set
// of bits.
bool rideTypeFlags(int rideType) {
    return contains(kTransportRideTypes, rideType);
}

void rideTypeName(std::ostream& out, int rideType) {
    // Types past 84 and the null entries 64 and 68 come out with the unknown text.
    writeName(out, kRideTypeNames, rideType, " UNKNOWN ride type (");
}

// Names more modes than the converter accepts, since its use in checkRideTypeAndMode is to say
// which mode was refused: mode 2 prints its name there, mode 40 the unknown text.
void operatingModeName(std::ostream& out, int mode) {
    writeName(out, kOperatingModeNames, mode, " UNKNOWN operating mode (");
}

// Covers the full range of a type byte, 0 to 255, so only the null entries and numbers outside a
// byte reach the unknown text. Type 205, just past the unbroken run, gives " UNKNOWN track segment
// (205) ".
void trackPieceName(std::ostream& out, int pieceType) {
    writeName(out, kTrackPieceNames, pieceType, " UNKNOWN track segment (");
}

} // namespace rct2vx
