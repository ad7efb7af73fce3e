/*
 * Reads a track from front to back in one pass and breaks it into plain structs for tests to
 * compare. A private cursor does all reading: it checks the remaining length before each step,
 * decodes the basic values and throws on a wrong tag, a bad flag or a reserved byte that is not
 * zero. The chunks have to come in the order VXIM, TRCK, INFO, BEZR, SEGM, with nothing after
 * them. Chunk sizes are recorded but not checked here.
 */
#include "converter/tests/TrackParser.h"

#include <cstring>
#include <stdexcept>

namespace rct2vx::testing {
namespace {

// Holds a reference to the bytes, not a copy, so the vector must outlive the cursor. The position
// never passes the end, because every read goes through need first.
class Cursor {
public:
    explicit Cursor(const std::vector<uint8_t>& bytes) : bytes(bytes) {}

    uint8_t byte() {
        need(1);
        return bytes[at++];
    }
    // Words are stored with the highest byte first. The casts come before the shifts so that a
    // high byte of 0x80 or more does not run into the sign of an int.
    uint32_t word() {
        need(4);
        const uint32_t v = uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 |
                           uint32_t(bytes[at + 2]) << 8 | uint32_t(bytes[at + 3]);
        at += 4;
        return v;
    }
    float real() { return floatFromBits(word()); }
    bool flag() {
        const uint8_t b = byte();
        if (b != 0x00 && b != 0xFF) {
            // byte() has already moved on, so the offending byte lies one back.
            throw std::runtime_error("bool byte " + std::to_string(b) + " at " + std::to_string(at - 1));
        }
        return b == 0xFF;
    }
    void zeros(size_t count) {
        need(count);
        for (size_t i = 0; i < count; ++i) {
            if (bytes[at + i] != 0) {
                throw std::runtime_error("reserved byte not zero at " + std::to_string(at + i));
            }
        }
        // Skips the bytes only after all of them have proved to be zero.
        at += count;
    }
    // A length word followed by that many characters, with no terminator. A length beyond the end
    // throws before any iterator is formed.
    std::string text() {
        const uint32_t length = word();
        need(length);
        std::string s(bytes.begin() + long(at), bytes.begin() + long(at + length));
        at += length;
        return s;
    }
    std::vector<uint8_t> take(size_t count) {
        need(count);
        std::vector<uint8_t> out(bytes.begin() + long(at), bytes.begin() + long(at + count));
        at += count;
        return out;
    }
    // Packs the four letters as the file does, so "VXIM" is compared as 0x5658494D. The child
    // count stays 0 here, because it comes later in the chunk and parseTrack fills it in.
    ParsedChunk chunk(const char* expectedTag) {
        ParsedChunk c{};
        c.tag = word();
        uint32_t expected = 0;
        for (int i = 0; i < 4; ++i) {
            expected = expected << 8 | uint8_t(expectedTag[i]);
        }
        if (c.tag != expected) {
            throw std::runtime_error(std::string("expected chunk ") + expectedTag);
        }
        c.sizeWord = word();
        return c;
    }
    size_t position() const { return at; }
    bool atEnd() const { return at == bytes.size(); }

private:
    void need(size_t count) const {
        // Compares with what is left instead of adding to the position, so a huge count cannot
        // overflow. With 10 bytes and the position at 8, a need of 4 throws because only 2 remain.
        if (bytes.size() - at < count) {
            throw std::runtime_error("track ends early at " + std::to_string(at));
        }
    }
    const std::vector<uint8_t>& bytes;
    size_t at = 0;
};

} // namespace

// Copies the bit pattern unchanged; a plain conversion would turn the number into a float of the
// same value.
float floatFromBits(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

uint32_t bitsOf(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return bits;
}

// Red goes into the lowest byte and the extra byte stays 0: 47, 64, 63 gives 0x003F402F.
uint32_t storedColour(uint8_t red, uint8_t green, uint8_t blue) {
    return uint32_t(blue) << 16 | uint32_t(green) << 8 | red;
}

float ParsedSegment::floatAt(size_t offset) const {
    return floatFromBits(uint32_t(intAt(offset)));
}

// Offsets count from the start of the extension. One that reaches past its end throws
// std::out_of_range, which is not a std::runtime_error like the parser's own errors.
int32_t ParsedSegment::intAt(size_t offset) const {
    return int32_t(uint32_t(extension.at(offset)) << 24 | uint32_t(extension.at(offset + 1)) << 16 |
                   uint32_t(extension.at(offset + 2)) << 8 | extension.at(offset + 3));
}

// Less strict than the cursor's flag: anything but 0xFF reads as false.
bool ParsedSegment::boolAt(size_t offset) const {
    return extension.at(offset) == 0xFF;
}

ParsedTrack parseTrack(const std::vector<uint8_t>& bytes) {
    Cursor in(bytes);
    ParsedTrack t{};
    t.vxim = in.chunk("VXIM");
    t.version = int32_t(in.word());
    in.zeros(16);
    t.vxim.childCount = int32_t(in.word());

    t.trck = in.chunk("TRCK");
    t.styleId = int32_t(in.word());
    // The number of trains is not kept as such; it equals the size of trainLengths.
    const uint32_t trains = in.word();
    t.carsWord = int32_t(in.word());
    for (uint32_t i = 0; i < trains; ++i) {
        const size_t start = in.position();
        in.flag();
        in.zeros(7);
        in.text();
        for (int c = 0; c < 4; ++c) {
            t.trainColours.push_back(in.word());
        }
        // The length covers the whole train record: 28 bytes plus the name, so a name of 5
        // characters gives 33.
        t.trainLengths.push_back(in.position() - start);
    }
    for (uint32_t& colour : t.trackColours) {
        colour = in.word();
    }
    in.zeros(16);
    t.trck.childCount = int32_t(in.word());

    t.info = in.chunk("INFO");
    in.zeros(16);
    t.description = in.text();
    t.info.childCount = int32_t(in.word());

    // The 4 skips the tag, so bezrBytes begins with the size word and runs through the child
    // count.
    const size_t bezrStart = in.position() + 4;
    t.bezr = in.chunk("BEZR");
    in.zeros(16);
    const uint32_t vertexCount = in.word();
    // The count is not checked beforehand. One that is too large ends in an exception as soon as a
    // record runs past the end.
    for (uint32_t i = 0; i < vertexCount; ++i) {
        const size_t start = in.position();
        ParsedVertex v{};
        for (float& f : v.position) f = in.real();
        for (float& f : v.inHandle) f = in.real();
        for (float& f : v.outHandle) f = in.real();
        v.roll = in.real();
        for (bool& f : v.flags) f = in.flag();
        in.zeros(17);
        // Position and handles take 36 bytes, roll 4, flags 3 and reserved bytes 17, together 60.
        v.bytes.assign(bytes.begin() + long(start), bytes.begin() + long(in.position()));
        t.vertices.push_back(v);
    }
    in.zeros(16);
    t.bezr.childCount = int32_t(in.word());
    t.bezrBytes.assign(bytes.begin() + long(bezrStart), bytes.begin() + long(in.position()));

    t.segm = in.chunk("SEGM");
    const uint32_t segmentCount = in.word();
    t.closed = in.flag();
    in.zeros(16);
    for (uint32_t i = 0; i < segmentCount; ++i) {
        const size_t start = in.position();
        ParsedSegment s{};
        s.kind = int32_t(in.word());
        s.customColours = in.flag();
        for (uint32_t& c : s.colours) c = in.word();
        s.tunnel = in.flag();
        in.zeros(15);
        const uint32_t extension = in.word();
        // Kept undecoded, for tests to read by offset. Its length word is the last of the 37 fixed
        // bytes of a segment record.
        s.extension = in.take(extension);
        s.bytes.assign(bytes.begin() + long(start), bytes.begin() + long(in.position()));
        t.segments.push_back(s);
    }
    in.zeros(16);
    t.segm.childCount = int32_t(in.word());
    if (!in.atEnd()) {
        throw std::runtime_error("bytes after the track");
    }
    return t;
}

} // namespace rct2vx::testing
