#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Test-only reader of the converter's track files, written from the layout alone so that it
// checks the writer rather than repeating it. Throws std::runtime_error on any mismatch.
namespace rct2vx::testing {

struct ParsedVertex {
    float position[3];
    float inHandle[3];
    float outHandle[3];
    float roll;
    bool flags[3];
    std::vector<uint8_t> bytes; // the 60 record bytes
};

struct ParsedSegment {
    int32_t kind;
    bool customColours;
    uint32_t colours[3]; // as stored: extra, blue, green, red
    bool tunnel;
    std::vector<uint8_t> extension;
    std::vector<uint8_t> bytes; // the whole record

    float floatAt(size_t offset) const;
    int32_t intAt(size_t offset) const;
    bool boolAt(size_t offset) const;
};

struct ParsedChunk {
    uint32_t tag;
    uint32_t sizeWord;
    int32_t childCount;
};

struct ParsedTrack {
    ParsedChunk vxim, trck, info, bezr, segm;
    int32_t version;
    int32_t styleId;
    int32_t carsWord;
    std::vector<uint32_t> trainColours; // 4 per train, as stored
    std::vector<size_t> trainLengths;
    uint32_t trackColours[8];
    std::string description;
    std::vector<ParsedVertex> vertices;
    std::vector<uint8_t> bezrBytes; // everything after the BEZR tag
    bool closed;
    std::vector<ParsedSegment> segments;
};

ParsedTrack parseTrack(const std::vector<uint8_t>& bytes);

uint32_t storedColour(uint8_t red, uint8_t green, uint8_t blue);
float floatFromBits(uint32_t bits);
uint32_t bitsOf(float value);

} // namespace rct2vx::testing
