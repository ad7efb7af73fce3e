#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "converter/RCTPiece.h"

namespace rct2vx {

// Offsets into an unpacked design.
namespace design {
inline constexpr size_t kRideType = 0;
inline constexpr size_t kOperatingMode = 6;
inline constexpr size_t kFlags = 7;             // bit 2: extended design
inline constexpr size_t kTrainColour2 = 8;
inline constexpr size_t kTrainColour1 = 9;
inline constexpr size_t kTrackColours = 0x20;   // three bytes, normal designs
inline constexpr size_t kCarsWord = 37;
inline constexpr size_t kWaitMinimum = 38;      // seconds
inline constexpr size_t kWaitMaximum = 39;      // seconds
inline constexpr size_t kLaunchSpeed = 40;      // miles per hour
inline constexpr size_t kSchemeColours1 = 0x38; // extended designs: + colour scheme 0 .. 3
inline constexpr size_t kSchemeColours2 = 0x3C;
inline constexpr size_t kSchemeColours3 = 0x40;
inline constexpr size_t kPiecesNormal = 56;
inline constexpr size_t kPiecesExtended = 196;
} // namespace design

// Files of this many bytes or more are refused; designs unpack to at most the second.
inline constexpr size_t kMaxDesignFileSize = 500000;
inline constexpr size_t kMaxUnpackedDesignSize = 80000;

// Operating modes the converter accepts.
enum OperatingMode { kModeNormal = 0, kModeContinuousCircuit = 1, kModePoweredLaunch = 3 };

// One design being converted: read, unpacked and checked, its piece list read, arranged to start
// right after the station and validated. Every step answers 0 or a negative result code and
// writes its message into the error text.
class RCTcoaster {
public:
    explicit RCTcoaster(std::string path);

    // Reads at most kMaxDesignFileSize bytes; leaves the result in errorCode (0, -2 .. -5).
    void readDesignFile(std::FILE* file);
    // The same on bytes already read (the whole file's contents).
    void readDesignBytes(const uint8_t* bytes, size_t count);

    int checkRideTypeAndMode();
    int readPieces();
    int arrangeStation();
    int validatePieces();
    // The four steps after reading, in their order, each only when the one before succeeded;
    // answers the first failing step's code, or 0.
    int checkAndArrange();

    uint8_t byteAt(size_t offset) const { return offset < unpackedSize ? designBytes[offset] : 0; }
    size_t pieceListOffset() const { return extended ? design::kPiecesExtended : design::kPiecesNormal; }

    std::string path;
    std::unique_ptr<uint8_t[]> designBytes;
    int extended = 0;
    bool checksumOk = false;
    size_t unpackedSize = 0;
    int errorCode = 0;
    std::vector<std::unique_ptr<RCTPiece>> pieces;

private:
    int fail(int code, const char* what);
};

} // namespace rct2vx
