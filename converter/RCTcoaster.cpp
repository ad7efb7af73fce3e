/*
 * Takes a packed track design from file bytes to a checked list of pieces. Reading verifies size
 * and checksum, measures the unpacked size before allocating, then unpacks into designBytes; it
 * reports through errorCode. The later steps report by return value instead, and they read the
 * design through byteAt and pieceListOffset, so they need a reading that left errorCode at 0. From
 * there the piece list is read, rotated so that the station comes last, and walked once for
 * continuity.
 */
#include "converter/RCTcoaster.h"

#include <algorithm>
#include <utility>

#include "converter/Allocation.h"
#include "converter/DesignPacking.h"
#include "converter/ErrorText.h"
#include "converter/RideVocabulary.h"

namespace rct2vx {
namespace {

constexpr size_t kChecksumSize = 4;

// Each byte is widened before its shift, since a plain byte would be promoted to int and a top
// byte of 0x80 or more would not fit after shifting by 24. Bytes 78 56 34 12 (hex) give
// 0x12345678.
uint32_t readLittleEndian32(const uint8_t* bytes) {
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
           uint32_t(bytes[3]) << 24;
}

} // namespace

RCTcoaster::RCTcoaster(std::string path) : path(std::move(path)) {}

// The text in what follows the path directly, so it must bring its own leading space.
int RCTcoaster::fail(int code, const char* what) {
    errorText() << "RCT file " << path << what << "\n";
    errorCode = code;
    return code;
}

void RCTcoaster::readDesignFile(std::FILE* file) {
    // Files of the limit's size or more are refused alike, so reading up to the limit tells
    // them from every accepted one.
    std::vector<uint8_t> buffer(kMaxDesignFileSize);
    size_t count = 0;
    // fread may deliver fewer bytes than asked, so the loop goes on until a call yields nothing.
    // End of file and a read error both end it, and the bytes gathered so far go to the checks.
    while (count < buffer.size()) {
        const size_t got = std::fread(buffer.data() + count, 1, buffer.size() - count, file);
        if (got == 0) {
            break;
        }
        count += got;
    }
    readDesignBytes(buffer.data(), count);
}

void RCTcoaster::readDesignBytes(const uint8_t* bytes, size_t count) {
    errorCode = 0;
    if (count == 0) {
        fail(-2, " appears to be empty");
        return;
    }
    if (count >= kMaxDesignFileSize) {
        fail(-3, " appears too big to read");
        return;
    }
    // A file shorter than its checksum cannot carry a valid one.
    if (count < kChecksumSize) {
        fail(-4, " appears to have a bad checksum");
        return;
    }
    // The last four bytes hold the stored checksum, and the sum runs only over the packed bytes
    // before them.
    const size_t packedCount = count - kChecksumSize;
    const uint32_t sum = designChecksum(bytes, packedCount);
    checksumOk = isChecksumAccepted(lowerCaseExtension(path), sum, readLittleEndian32(bytes + packedCount));
    if (!checksumOk) {
        fail(-4, " appears to have a bad checksum");
        return;
    }
    // The qualified name is needed because the member unpackedSize hides the free function here.
    // Measuring first means an oversized or damaged design is refused before any memory is taken.
    const UnpackedSize size = rct2vx::unpackedSize(bytes, packedCount, kMaxUnpackedDesignSize);
    if (size.size > kMaxUnpackedDesignSize) {
        fail(-5, " unpacks too large");
        return;
    }
    // A run that reaches past the packed bytes would read beyond the file.
    if (size.damaged) {
        fail(-5, " appears to be damaged");
        return;
    }
    designBytes = tryAllocateBytes(size_t(size.size));
    if (!designBytes) {
        errorText() << "unable to allocate " << size.size << " bytes to unpack RCT file " << path << "\n";
        errorCode = -5;
        return;
    }
    // Must be set before the flag byte is read below, because byteAt answers 0 for every offset at
    // or past unpackedSize.
    unpackedSize = size_t(size.size);
    unpackDesign(bytes, packedCount, designBytes.get(), unpackedSize);
    // Every later step reads the header and starts the piece list at a fixed offset; a design
    // shorter than that would be read past its end.
    extended = (byteAt(design::kFlags) & 0x04) != 0 ? 1 : 0;
    // The limit depends on the flag just read: a design of 100 bytes passes as a normal one (list
    // at 56) but fails as an extended one (list at 196).
    if (unpackedSize <= design::kFlags || unpackedSize < pieceListOffset()) {
        fail(-5, " appears to be damaged");
    }
}

// A ride type passes when either list in the vocabulary holds it. Without a design byteAt answers
// 0, which both checks accept, so success here does not show that a design was read.
int RCTcoaster::checkRideTypeAndMode() {
    const int rideType = byteAt(design::kRideType);
    if (!isConvertibleRideType(rideType) && !rideTypeFlags(rideType)) {
        errorText() << "RCT coaster " << path << " contains unconvertible coaster type: ";
        rideTypeName(errorText(), rideType);
        errorText() << "\n";
        return -20;
    }
    const int mode = byteAt(design::kOperatingMode);
    if (mode != kModeNormal && mode != kModeContinuousCircuit && mode != kModePoweredLaunch) {
        errorText() << "RCT coaster " << path << " contains unconvertible operate mode: ";
        operatingModeName(errorText(), mode);
        errorText() << "\n";
        return -21;
    }
    return 0;
}

int RCTcoaster::readPieces() {
    size_t at = pieceListOffset();
    while (true) {
        // The marker is a single byte without flags, so it is tested before a full pair is
        // demanded. In a normal design of 61 bytes, pieces at 56 and 58 may be followed by a
        // marker at 60, the last byte.
        if (at < unpackedSize && byteAt(at) == kPieceEndOfList) {
            return 0;
        }
        // The list must end with its marker inside the design; without one the design was cut.
        if (at + 1 >= unpackedSize) {
            pieces.clear();
            errorText() << "RCT file " << path << " appears to be damaged\n";
            return -10;
        }
        auto piece = tryCreate<RCTPiece>(byteAt(at), byteAt(at + 1));
        if (!piece) {
            // Taken before clear() resets the size. This number counts from 1, while the messages
            // of validatePieces count from 0.
            const size_t number = pieces.size() + 1;
            pieces.clear();
            errorText() << "out of memory reading piece #" << number << " of RCT track " << path;
            return -41;
        }
        pieces.push_back(std::move(piece));
        at += 2;
    }
}

// Rotates the circuit so that the first station block found ends the list, then leaves station
// types only from the last begin piece onwards.
int RCTcoaster::arrangeStation() {
    if (pieces.empty()) {
        return -10;
    }
    auto isStation = [](const std::unique_ptr<RCTPiece>& p) { return isStationPiece(p->type); };
    // Without a station, or with nothing but station pieces, there is no block to start after
    // and the rotations below would never end.
    if (std::none_of(pieces.begin(), pieces.end(), isStation)) {
        errorText() << "RCT coaster " << path << " has no station\n";
        return -10;
    }
    if (std::all_of(pieces.begin(), pieces.end(), isStation)) {
        errorText() << "RCT coaster " << path << " has no track besides its station\n";
        return -10;
    }
    const auto firstStation = std::find_if(pieces.begin(), pieces.end(), isStation);
    // Bringing a station piece to the front first lets the second rotation move the whole block to
    // the back. It also rejoins a block split by the list's ends: types 3, 1, 4, 9, 2 become 4, 9,
    // 2, 3, 1.
    std::rotate(pieces.begin(), firstStation, pieces.end());
    const auto afterBlock = std::find_if_not(pieces.begin(), pieces.end(), isStation);
    std::rotate(pieces.begin(), afterBlock, pieces.end());

    // Searches backwards for the last begin piece. If there is none the index stops at 0, and the
    // loop below changes nothing.
    size_t lastBegin = pieces.size() - 1;
    while (lastBegin > 0 && pieces[lastBegin]->type != kPieceStationBegin) {
        --lastBegin;
    }
    for (size_t i = 0; i < lastBegin; ++i) {
        if (isStationPiece(pieces[i]->type)) {
            pieces[i]->type = kPieceFlat;
        }
    }
    // A station of one piece has to serve as the begin piece, whatever station type it had.
    if (std::count_if(pieces.begin(), pieces.end(), isStation) == 1) {
        RCTPiece& only = **std::find_if(pieces.begin(), pieces.end(), isStation);
        only.type = kPieceStationBegin;
    }
    return 0;
}

// Walks the pieces in list order, comparing each entry with the exit before it; the first is
// compared with a default ClassPair. It belongs after arrangeStation, which decides the piece the
// walk starts from.
int RCTcoaster::validatePieces() {
    ClassPair previous;
    int heading = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const RCTPiece& piece = *pieces[i];
        // Has to come first, as everything below dereferences the geometry.
        if (!piece.hasGeometry()) {
            errorText() << "at RCT track segment " << i << ", unknown/invalid segment " << piece.type << "\n";
            return -11;
        }
        const RCTPieceGeometry& g = *piece.geometry;
        if (g.entry.pitch != previous.pitch) {
            errorText() << "at RCT track segment " << i << ", non-continuous pitch between segments\n";
            return -12;
        }
        // An inverted piece has its bank converted at entry and exit alike, so banks are compared
        // in the same terms across a change between upright and inverted pieces.
        const int entryBank = piece.inverted ? invertBank(g.entry.bank) : g.entry.bank;
        if (entryBank != previous.bank) {
            errorText() << "at RCT track segment " << i << ", non-continuous bank between segments\n";
            return -13;
        }
        previous.pitch = g.exit.pitch;
        previous.bank = piece.inverted ? invertBank(g.exit.bank) : g.exit.bank;
        // Headings are the eight multiples of 45 from 0 to 315; a full turn must come back as 0,
        // not 360.
        if (heading < 0 || heading > 315 || heading % 45 != 0) {
            errorText() << "at RCT track segment " << i << ", invalid/unknown heading " << heading << "\n";
            return -14;
        }
        heading = updateHeading(heading, g.headingClass);
    }
    return 0;
}

int RCTcoaster::checkAndArrange() {
    int result = checkRideTypeAndMode();
    if (result == 0) result = readPieces();
    if (result == 0) result = arrangeStation();
    if (result == 0) result = validatePieces();
    return result;
}

} // namespace rct2vx
