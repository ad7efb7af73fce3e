#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Test-only writer of design files: builds the unpacked design from a few fields and a piece
// list, packs it with runs and literals, and appends the checksum a file of the given extension
// must carry. Written apart from the reader so that the two check each other.
namespace rct2vx::testing {

struct DesignBuilder {
    uint8_t rideType = 15; // Steel Roller Coaster
    uint8_t mode = 0;
    bool extended = false;
    std::vector<std::pair<uint8_t, uint8_t>> pieces; // type, flag byte
    std::map<size_t, uint8_t> bytes;                 // further header bytes by offset
    bool terminate = true;                           // append the 0xFF end marker
    size_t padTo = 0;                                // zero bytes after the list up to this size

    DesignBuilder& add(uint8_t type, uint8_t flags = 0, int count = 1) {
        for (int i = 0; i < count; ++i) {
            pieces.emplace_back(type, flags);
        }
        return *this;
    }
    std::vector<uint8_t> build() const;
};

// Run-length packing: a control byte c < 0x80 copies c + 1 literal bytes, c >= 0x80 repeats the
// next byte 257 - c times.
std::vector<uint8_t> packDesign(const std::vector<uint8_t>& design);

// The packed bytes followed by the little-endian checksum for the extension (".td4" uses
// sum - 108156, ".sv4" sum + 108156, ".sc4" sum - 110001); offset is added on top to spoil it.
std::vector<uint8_t> appendChecksum(std::vector<uint8_t> packed, const std::string& extension,
                                    uint32_t offset = 0);
uint32_t referenceChecksum(const std::vector<uint8_t>& packed);

std::vector<uint8_t> encodeDesign(const DesignBuilder& design, const std::string& extension = ".td4");

// A folder of its own for one test, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string write(const std::string& name, const std::vector<uint8_t>& bytes) const;
    const std::filesystem::path& path() const { return folder; }

private:
    std::filesystem::path folder;
};

// A closed rectangle: station begin, two station middles, station end, 2 flat, 2 right
// quarter-turns of diameter 5, 6 flat, 2 right quarter-turns of diameter 5.
DesignBuilder closedRectangle();

// A closed circuit that brings its train into the station off a drop: the station, a flat
// piece, a chain round the near turn, up one long side to the drop's height and round the far
// turn, the drop down the other side and the approach (approachPieces of approachType with
// approachFlags, then
// designBrakes brake pieces) back into the station. heightSteps counts the drop's middle pieces:
// 25 degree pieces (2 m each, 2 m more for its ends) or, steep, 60 degree pieces (8 m each,
// 10 m more). Cars per train 6, dwell 2 to 4 s.
struct DropCircuit {
    int stationPieces = 2;
    int heightSteps = 5;
    bool steep = false;
    int approachPieces = 6;
    uint8_t approachType = 0;
    uint8_t approachFlags = 0;
    int designBrakes = 0;
};
DesignBuilder dropIntoStation(const DropCircuit& circuit);

} // namespace rct2vx::testing
