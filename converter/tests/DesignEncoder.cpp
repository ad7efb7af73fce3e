/*
 * Builds small ride design files for the converter's tests. DesignBuilder turns its fields and
 * piece list into raw bytes, packDesign compresses them, and appendChecksum sums the packed bytes,
 * not the raw ones, and puts the result behind them; encodeDesign runs the three steps in that
 * order. Two ready-made circuits supply designs, and TempFolder puts bytes on disk under a path
 * that a reader can open.
 */
#include "converter/tests/DesignEncoder.h"

#include <fstream>
#include <random>
#include <stdexcept>

namespace rct2vx::testing {

std::vector<uint8_t> DesignBuilder::build() const {
    const size_t listOffset = extended ? 196 : 56;
    std::vector<uint8_t> design(listOffset, 0);
    design[0] = rideType;
    design[6] = mode;
    design[7] = extended ? 0x04 : 0x00;
    // These go in after the three fields above, so an entry for offset 0, 6 or 7 overrides them.
    // An offset past the header grows the buffer and so pushes the piece list further back.
    for (const auto& [offset, value] : bytes) {
        if (offset >= design.size()) {
            design.resize(offset + 1, 0);
        }
        design[offset] = value;
    }
    for (const auto& [type, flags] : pieces) {
        design.push_back(type);
        design.push_back(flags);
    }
    if (terminate) {
        design.push_back(0xFF);
    }
    if (design.size() < padTo) {
        design.resize(padTo, 0);
    }
    return design;
}

std::vector<uint8_t> packDesign(const std::vector<uint8_t>& design) {
    std::vector<uint8_t> packed;
    size_t i = 0;
    while (i < design.size()) {
        size_t run = 1;
        // 129 is the longest run one control byte can express: 257 - 129 = 128, the lowest value
        // with the top bit set.
        while (i + run < design.size() && design[i + run] == design[i] && run < 129) {
            ++run;
        }
        // Pairs stay among the literals; three equal bytes shrink to two, as 5 5 5 becomes 0xFE 5.
        if (run >= 3) {
            packed.push_back(uint8_t(257 - run));
            packed.push_back(design[i]);
            i += run;
            continue;
        }
        size_t literal = 0;
        // At least one literal is taken, since a run of three at i was handled above, so literal -
        // 1 cannot wrap.
        while (i + literal < design.size() && literal < 128) {
            const size_t at = i + literal;
            if (at + 2 < design.size() && design[at] == design[at + 1] && design[at] == design[at + 2]) {
                break;
            }
            ++literal;
        }
        packed.push_back(uint8_t(literal - 1));
        packed.insert(packed.end(), design.begin() + long(i), design.begin() + long(i + literal));
        i += literal;
    }
    return packed;
}

uint32_t referenceChecksum(const std::vector<uint8_t>& packed) {
    uint32_t sum = 0;
    for (uint8_t b : packed) {
        // The carry out of the low byte is dropped: 0xFF plus 1 gives 0x00 and leaves the upper 24
        // bits alone until the rotation.
        const uint32_t low = (sum + b) & 0xFF;
        sum = (sum & ~0xFFu) | low;
        sum = (sum << 3) | (sum >> 29);
    }
    return sum;
}

std::vector<uint8_t> appendChecksum(std::vector<uint8_t> packed, const std::string& extension, uint32_t offset) {
    const uint32_t sum = referenceChecksum(packed);
    // Unsigned arithmetic wraps: a sum of 8 is stored as 0xFFFE598C and written as 8C 59 FE FF.
    // Extensions not matched below keep this value.
    uint32_t stored = sum - 108156u;
    if (extension == ".sv4" || extension == ".SV4") {
        stored = sum + 108156u;
    } else if (extension == ".sc4" || extension == ".SC4") {
        stored = sum - 110001u;
    }
    stored += offset;
    for (int shift = 0; shift < 32; shift += 8) {
        packed.push_back(uint8_t(stored >> shift));
    }
    return packed;
}

std::vector<uint8_t> encodeDesign(const DesignBuilder& design, const std::string& extension) {
    return appendChecksum(packDesign(design.build()), extension);
}

TempFolder::TempFolder() {
    static int counter = 0;
    std::random_device random;
    folder = std::filesystem::temp_directory_path() /
             ("rct2vx-test-" + std::to_string(random()) + "-" + std::to_string(random()) + "-" +
              std::to_string(++counter));
    std::filesystem::create_directories(folder);
}

TempFolder::~TempFolder() {
    // With an error code remove_all reports failure instead of throwing, which would end the
    // process from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

std::string TempFolder::write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    const std::filesystem::path file = folder / name;
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A failed open also ends up here, because writing to a stream that never opened leaves it
    // failed.
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
    return file.string();
}

DesignBuilder closedRectangle() {
    DesignBuilder d;
    // Four station pieces and two flats face six flats, so a change to one side needs the same
    // change opposite.
    d.add(2).add(3, 0, 2).add(1).add(0, 0, 2).add(17, 0, 2).add(0, 0, 6).add(17, 0, 2);
    return d;
}

DesignBuilder dropIntoStation(const DropCircuit& circuit) {
    constexpr uint8_t kStation = 0x09;  // station flag and station number 1, as real designs carry
    constexpr uint8_t kChain = 0x80;
    constexpr int kAfterStation = 1;
    // heightSteps must not be negative, as the cast would turn it into a huge count.
    const size_t steps = size_t(circuit.heightSteps);
    std::vector<uint8_t> up, down;
    if (circuit.steep) {
        up = {6, 7};
        up.insert(up.end(), steps, 5);
        up.insert(up.end(), {8, 9});
        down = {12, 13};
        down.insert(down.end(), steps, 11);
        down.insert(down.end(), {14, 15});
    } else {
        up = {6};
        up.insert(up.end(), steps, 4);
        up.push_back(9);
        down = {12};
        down.insert(down.end(), steps, 10);
        down.push_back(15);
    }
    DesignBuilder d;
    // stationPieces must be at least 2: begin and end are added regardless, while the opposite
    // side counts the given number.
    d.add(2, kStation).add(3, kStation, circuit.stationPieces - 2).add(1, kStation);
    d.add(0, 0, kAfterStation);
    d.add(17, kChain, 2);  // the near turn
    for (uint8_t type : up) {
        d.add(type, kChain);
    }
    // The two long sides hold as many pieces each.
    d.add(0, kChain, circuit.approachPieces + circuit.designBrakes + circuit.stationPieces + kAfterStation);
    // up and down have equally many pieces, so the sides match: by default both add 6 + 0 + 2 + 1
    // = 9 level pieces.
    d.add(17, kChain, 2);  // the far turn, at the top
    for (uint8_t type : down) {
        d.add(type);
    }
    d.add(circuit.approachType, circuit.approachFlags, circuit.approachPieces);
    d.add(99, 0, circuit.designBrakes);
    d.bytes[37] = 6;  // cars per train
    d.bytes[38] = 2;  // dwell from 2 to 4 s
    d.bytes[39] = 4;
    return d;
}

} // namespace rct2vx::testing
