/*
 * Answers how a piece number moves a design through space: the pitch and bank at both ends, the
 * turn and the displacement. Hand-written rows are expanded once into a 256-entry table, where
 * mirrored, covered and diagonal pieces are derived from entries already stored. pieceGeometry
 * looks numbers up there, and the RCTPiece constructor keeps the resulting pointer beside the
 * values it unpacks from the flags byte.
 */
#include "converter/RCTPiece.h"

#include <array>
#include <cstddef>

namespace rct2vx {
namespace {

// One row of the geometry table. Heading change in degrees (-90, -45, 0, 45, 90, 180).
struct GeometryRow {
    int type;
    // Minus one marks the absence because 0 is itself a piece number.
    int mirrorTwin; // -1 without a twin
    // The numbers are the pitch and bank classes of ClassPair.
    int entryPitch, entryBank, exitPitch, exitBank;
    int headingChange;
    // Displacement as seen at heading 0: forward is negative z, up is positive y, and a turn by
    // -90 goes towards negative x.
    int dx, dy, dz;
    double lengthFactor;
};

// A mirrored pair has one row only, so a change to it also changes the twin. A row with twin -1
// stands for itself, apart from covered and diagonal pieces that copy it.
constexpr GeometryRow kGeometryRows[] = {
    {0, -1, 0, 0, 0, 0, 0, 0, 0, -2, 1},
    {1, -1, 0, 0, 0, 0, 0, 0, 0, -2, 1},
    {2, -1, 0, 0, 0, 0, 0, 0, 0, -2, 1},
    {3, -1, 0, 0, 0, 0, 0, 0, 0, -2, 1},
    {4, -1, 1, 0, 1, 0, 0, 0, 2, -2, 1},
    {5, -1, 3, 0, 3, 0, 0, 0, 8, -2, 1},
    {6, -1, 0, 0, 1, 0, 0, 0, 1, -2, 1},
    {7, -1, 1, 0, 3, 0, 0, 0, 4, -2, 1},
    {8, -1, 3, 0, 1, 0, 0, 0, 4, -2, 1},
    {9, -1, 1, 0, 0, 0, 0, 0, 1, -2, 1},
    {10, -1, 2, 0, 2, 0, 0, 0, -2, -2, 1},
    {11, -1, 4, 0, 4, 0, 0, 0, -8, -2, 1},
    {12, -1, 0, 0, 2, 0, 0, 0, -1, -2, 1},
    {13, -1, 2, 0, 4, 0, 0, 0, -4, -2, 1},
    {14, -1, 4, 0, 2, 0, 0, 0, -4, -2, 1},
    {15, -1, 2, 0, 0, 0, 0, 0, -1, -2, 1},
    {16, 17, 0, 0, 0, 0, -90, -5, 0, -5, 3.5},
    {18, 19, 0, 0, 0, 1, 0, 0, 0, -2, 1},
    {20, 21, 0, 1, 0, 0, 0, 0, 0, -2, 1},
    {22, 23, 0, 1, 0, 1, -90, -5, 0, -5, 3.5},
    {24, 25, 0, 1, 1, 0, 0, 0, 1, -2, 1},
    {26, 27, 1, 0, 0, 1, 0, 0, 1, -2, 1},
    {28, 29, 0, 1, 2, 0, 0, 0, -1, -2, 1},
    {30, 31, 2, 0, 0, 1, 0, 0, -1, -2, 1},
    {32, 33, 0, 1, 0, 1, 0, 0, 0, -2, 1},
    {34, 35, 1, 0, 1, 0, -90, -5, 8, -5, 3.5},
    {36, 37, 2, 0, 2, 0, -90, -5, -8, -5, 3.5},
    {38, 39, 0, 0, 0, 0, 0, -2, 0, -6, 4},
    {40, 41, 1, 0, 2, 0, 0, -2, 0, -4, 10.8},
    {42, 43, 0, 0, 0, 0, -90, -3, 0, -3, 2.3},
    {44, 45, 0, 1, 0, 1, -90, -3, 0, -3, 2.3},
    {46, 47, 1, 0, 1, 0, -90, -3, 4, -3, 2.3},
    {48, 49, 2, 0, 2, 0, -90, -3, -4, -3, 2.3},
    {50, 51, 0, 0, 0, 0, -90, -1, 0, -1, 0.7},
    {52, 53, 0, 0, 0, 3, 0, 0, -2, -6, 3},
    {54, 55, 0, 3, 0, 0, 0, 0, 2, -6, 3},
    {56, -1, 1, 0, 0, 3, 180, 0, 15, -2, 6.2},
    {57, -1, 0, 3, 2, 0, 180, 0, -15, 2, 6.2},
    {58, 59, 0, 0, 0, 3, -90, -3, 6, -3, 3.2},
    {60, 61, 0, 3, 0, 0, -90, -3, -6, -3, 3.2},
    {62, -1, 0, 0, 3, 0, 0, 0, 3, -2, 1},
    {63, -1, 3, 0, 0, 0, 0, 0, 3, -2, 1},
    {64, -1, 0, 0, 4, 0, 0, 0, -3, -2, 1},
    {65, -1, 4, 0, 0, 0, 0, 0, -3, -2, 1},
    {87, 88, 0, 1, 0, 1, 180, -6, 2, 0, 5.5},
    {89, 90, 0, 1, 0, 1, 180, -6, -2, 0, 5.5},
    {91, 92, 0, 1, 0, 1, 180, -10, 2, 0, 8.9},
    {93, 94, 0, 1, 0, 1, 180, -10, -2, 0, 8.9},
    {95, 96, 3, 0, 3, 0, -90, -1, 8, -1, 1.4},
    {97, 98, 4, 0, 4, 0, -90, -1, -8, -1, 1.4},
    {99, -1, 0, 0, 0, 0, 0, 0, 0, -2, 1},
    {100, -1, 0, 0, 0, 0, 0, 0, 0, -2, 1},
    {102, 103, 0, 1, 0, 1, -90, -5, 2, -5, 3.5},
    {104, 105, 0, 1, 0, 1, -90, -5, -2, -5, 3.5},
    {106, 107, 0, 0, 0, 0, -90, -5, 2, -5, 3.5},
    {108, 109, 0, 0, 0, 0, -90, -5, -2, -5, 3.5},
    {114, -1, 0, 0, 0, 0, 0, 0, 0, -2, 1},
    {117, -1, 0, 0, 0, 0, 0, 0, 0, -10, 3},
    {126, -1, 5, 0, 5, 0, 0, 0, 4, 0, 1},
    {127, -1, 6, 0, 6, 0, 0, 0, -4, 0, 1},
    {128, -1, 3, 0, 5, 0, 0, 0, 7, -1, 1},
    {129, -1, 6, 0, 4, 0, 0, 0, -7, -1, 1},
    {130, -1, 5, 0, 3, 0, 0, 0, 7, -1, 1},
    {131, -1, 4, 0, 6, 0, 0, 0, -7, -1, 1},
    {132, -1, 0, 0, 4, 0, 0, 0, -3, -2, 1},
    // The eighth turns are listed one by one: they follow no mirror rule.
    {133, -1, 0, 0, 0, 0, -45, -2, 0, -5, 2.5},
    {134, -1, 0, 0, 0, 0, 45, 2, 0, -5, 2.5},
    {135, -1, 0, 0, 0, 0, -45, 2, 0, -5, 2.5},
    {136, -1, 0, 0, 0, 0, 45, 5, 0, -2, 2.5},
    {137, -1, 0, 1, 0, 1, -45, -2, 0, -5, 2.5},
    {138, -1, 0, 2, 0, 2, 45, 2, 0, -5, 2.5},
    {139, -1, 0, 1, 0, 1, -45, 2, 0, -5, 2.5},
    {140, -1, 0, 2, 0, 2, 45, 5, 0, -2, 2.5},
    {173, -1, 0, 0, 0, 0, 0, 0, 0, -2, 1},
    {174, 175, 0, 0, 0, 3, 0, 0, 0, -6, 1},
    {176, 177, 0, 3, 0, 0, 0, 0, 0, -6, 1},
    {178, 179, 0, 1, 1, 0, -90, -3, 3, -3, 2.3},
    {180, 181, 2, 0, 0, 1, -90, -3, -3, -3, 2.3},
    {182, -1, 1, 0, 1, 0, 0, 0, 2, -2, 1},
    {183, 184, 1, 0, 0, 3, 180, -2, 31, -4, 11},
    {185, 186, 0, 3, 2, 0, 180, -2, -31, 4, 11},
    {187, 188, 0, 0, 0, 3, 0, 0, -2, -6, 3},
    {189, 190, 0, 0, 0, 3, 0, 0, 2, -6, 3},
    {191, -1, 1, 0, 0, 3, 180, 0, 15, -2, 6.2},
    {192, -1, 0, 0, 2, 3, 180, 0, -15, 2, 6.2},
    {193, 194, 0, 0, 0, 3, -90, -3, 6, -3, 3.2},
    {195, 196, 0, 0, 0, 3, -90, -3, -6, -3, 3.2},
};

// The covered pieces 68 .. 86 run exactly like their open twins.
constexpr int kCoveredTwins[][2] = {
    {68, 0},  {69, 4},  {70, 5},  {71, 6},  {72, 7},  {73, 8},  {74, 9},
    {75, 10}, {76, 11}, {77, 12}, {78, 13}, {79, 14}, {80, 15}, {81, 16},
    {82, 17}, {83, 38}, {84, 39}, {85, 42}, {86, 43},
};

// The diagonal pieces 141 .. 171 and the piece of the same name without "diagonal"; they move
// 2 to the right besides their base piece's forward move.
constexpr int kDiagonalBase[] = {0,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 62, 63, 64,
                                 65, 18, 19, 20, 21, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33};
constexpr int kFirstDiagonal = 141;
// Ties the list's length to the piece numbers: 31 entries from 141 end at 171. Adding or dropping
// an entry without adjusting the range stops the build.
static_assert(kFirstDiagonal + int(std::size(kDiagonalBase)) - 1 == 171);

// Any change without a case here becomes kStraight, so a row with a new angle needs its own case.
int headingClassOf(int headingChange) {
    switch (headingChange) {
    case -90: return kTurnMinus90;
    case -45: return kTurnMinus45;
    case 45: return kTurnPlus45;
    case 90: return kTurnPlus90;
    case 180: return kTurnAround;
    default: return kStraight;
    }
}

// Unlike invertBank, a left-right mirror swaps only left and right; none and upside down stay as
// they are.
int mirrorBank(int bank) {
    return bank == kBankLeft ? kBankRight : bank == kBankRight ? kBankLeft : bank;
}

// Straight pieces and half turns keep their class, since 180 degrees is the same heading from
// either side.
int mirrorHeadingClass(int headingClass) {
    switch (headingClass) {
    case kTurnMinus90: return kTurnPlus90;
    case kTurnMinus45: return kTurnPlus45;
    case kTurnPlus45: return kTurnMinus45;
    case kTurnPlus90: return kTurnMinus90;
    default: return headingClass;
    }
}

// Two parallel arrays indexed by piece number. A geometry entry counts only where present is true;
// elsewhere it is just default-filled.
struct GeometryTable {
    std::array<RCTPieceGeometry, 256> geometry{};
    std::array<bool, 256> present{};

    // The index is unchecked, so type must lie in 0 .. 255. A second call for the same type
    // replaces the first.
    void set(int type, const RCTPieceGeometry& g) {
        geometry[size_t(type)] = g;
        present[size_t(type)] = true;
    }

    // The three passes depend on their order: covered and diagonal pieces copy entries, such as 17
    // and 19, that exist only once the mirror step of the first pass has run.
    GeometryTable() {
        for (const GeometryRow& row : kGeometryRows) {
            RCTPieceGeometry g;
            g.entry = {row.entryPitch, row.entryBank};
            g.exit = {row.exitPitch, row.exitBank};
            g.headingClass = headingClassOf(row.headingChange);
            g.displacement = Vector3d(row.dx, row.dy, row.dz);
            g.lengthFactor = row.lengthFactor;
            set(row.type, g);
            if (row.mirrorTwin >= 0) {
                // Pitch, height, forward distance and length carry over unchanged. Row 22 banks
                // left, turns by -90 and moves x by -5; its twin 23 banks right, turns by +90 and
                // moves x by +5.
                RCTPieceGeometry m = g;
                m.entry.bank = mirrorBank(g.entry.bank);
                m.exit.bank = mirrorBank(g.exit.bank);
                m.headingClass = mirrorHeadingClass(g.headingClass);
                m.displacement.x = -g.displacement.x;
                set(row.mirrorTwin, m);
            }
        }
        // Each pair is covered piece first, open piece second; the whole geometry is copied.
        for (const auto& twin : kCoveredTwins) {
            set(twin[0], geometry[size_t(twin[1])]);
        }
        // The position in the list gives the number: index 18 holds base 19 and becomes piece 159,
        // with displacement (2, 0, -2).
        for (size_t i = 0; i < std::size(kDiagonalBase); ++i) {
            RCTPieceGeometry g = geometry[size_t(kDiagonalBase[i])];
            // Overwriting x loses nothing, as every listed base piece has a sideways move of 0.
            g.displacement.x = 2;
            set(kFirstDiagonal + int(i), g);
        }
    }
};

const GeometryTable& geometryTable() {
    // Built on the first call and constant afterwards, so pointers into it stay valid for the rest
    // of the program's run.
    static const GeometryTable table;
    return table;
}

} // namespace

bool isStationPiece(int type) {
    return type == kPieceStationEnd || type == kPieceStationBegin || type == kPieceStationMiddle;
}

// Null means the number is out of range or has no entry, as with 66 or 172; callers have to test
// for it before reading.
const RCTPieceGeometry* pieceGeometry(int type) {
    if (type < 0 || type > 255) {
        return nullptr;
    }
    const GeometryTable& table = geometryTable();
    return table.present[size_t(type)] ? &table.geometry[size_t(type)] : nullptr;
}

// The flag fields overlap: bit 0x08 belongs to the speed's low four bits and, on station pieces
// only, also sets stationFlag. Flags 0xA9 give a chain lift, not inverted, colour scheme 2 and
// speed 9 * 7.6 = 68.4. The geometry pointer is borrowed from the static table and is null for a
// piece number without an entry.
RCTPiece::RCTPiece(uint8_t type, uint8_t flags)
    : type(type),
      chainLift((flags & 0x80) != 0),
      inverted((flags & 0x40) != 0),
      colourScheme((flags >> 4) & 3),
      stationFlag(isStationPiece(type) && (flags & 0x08) != 0),
      speed((flags & 0x0F) * 7.6),
      geometry(pieceGeometry(type)) {}

} // namespace rct2vx
