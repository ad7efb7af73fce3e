/*
 * Turns the bytes of a Terragen terrain into a square grid of heights and builds a new terrain
 * from them. parseTerragenFile checks the keys and counts in file order and assigns its output
 * only after the last sample is read; importTerragenFile maps each other outcome to a message box.
 * The new terrain is completed in a local model and moved over the caller's as the last step.
 */
#include "terraformer/terrain/TerragenImport.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "terraformer/file/ByteReader.h"
#include "terraformer/file/FileBytes.h"
#include "terraformer/ui/TerraformerPort.h"

namespace terraformer {

namespace {

constexpr size_t kXptsOffset = 24;
constexpr size_t kYptsOffset = 32;
constexpr size_t kAltwOffset = 72;
constexpr size_t kSamplesOffset = 80;
constexpr float kHeightOffset = 48.0f;

// The length is tested first, so memcmp never reads past the data and a short file simply does not
// match.
bool hasText(const uint8_t* data, size_t size, size_t offset, const char* text) {
    const size_t length = std::strlen(text);
    return offset + length <= size && std::memcmp(data + offset, text, length) == 0;
}

int32_t countAt(const uint8_t* data, size_t size, size_t offset) {
    ByteReader in(data, size, ByteReader::Order::kLittleEndian);
    in.skip(static_cast<int64_t>(offset));
    return in.readInt32();
}

// The source index of target index i along a side of count points.
int64_t sourceIndex(int i, int32_t count) {
    // Stays below count for every i up to 127: 100 points give 127 * 100 / 128 = 99. From 128
    // points on the step is a whole number, so 300 points are read every 2nd one up to index 254
    // and the rest go unused.
    if (count < kTerragenSide) {
        return int64_t{i} * count / kTerragenSide;
    }
    return int64_t{i} * (count / kTerragenSide);
}

void showFailure(const char* text, const char* title, MessageIcon icon) {
    terraformerPort().showMessageBox(text, title, MessageButtons::Ok, icon);
}

} // namespace

TerragenParse parseTerragenFile(const uint8_t* data, size_t size, std::vector<float>& heights) {
    if (!hasText(data, size, 0, "TERRAGENTERRAIN")) {
        return TerragenParse::NotTerragen;
    }
    // hasText covers the 4 bytes of the key only; the second test makes sure the count behind it
    // is there before countAt reads it.
    if (!hasText(data, size, kXptsOffset, "XPTS") || size < kXptsOffset + 8) {
        return TerragenParse::NoXpts;
    }
    const int32_t xCount = countAt(data, size, kXptsOffset + 4);
    if (!hasText(data, size, kYptsOffset, "YPTS") || size < kYptsOffset + 8) {
        return TerragenParse::NoYpts;
    }
    const int32_t yCount = countAt(data, size, kYptsOffset + 4);
    if (!hasText(data, size, kAltwOffset, "ALTW")) {
        return TerragenParse::NoAltw;
    }
    // The signs are tested before the casts to unsigned. Two positive 32-bit counts multiplied and
    // doubled stay below 2^63, so the 64-bit sum cannot wrap.
    if (xCount <= 0 || yCount <= 0 || uint64_t{kSamplesOffset} + uint64_t(xCount) * uint64_t(yCount) * 2 > size) {
        return TerragenParse::Damaged;
    }
    std::vector<float> read(size_t{kTerragenSide} * kTerragenSide);
    for (int i = 0; i < kTerragenSide; ++i) {
        // The file's rows run the other way: its last row is the terrain's first.
        const int64_t fileRow = yCount - 1 - sourceIndex(i, yCount);
        for (int j = 0; j < kTerragenSide; ++j) {
            const uint64_t sample = uint64_t(fileRow) * uint64_t(xCount) + uint64_t(sourceIndex(j, xCount));
            const uint8_t* at = data + kSamplesOffset + sample * 2;
            // Joined low byte first by hand, so the host's byte order and the alignment of the
            // data do not matter.
            const int16_t value = static_cast<int16_t>(at[0] | at[1] << 8);
            // A sample of 0 gives 32768 / 256 - 48 = 80; -32768 gives -48, which the next line
            // raises to the minimum.
            const float height = (value + 32768) / 256.0f - kHeightOffset;
            read[size_t(i) * kTerragenSide + size_t(j)] = std::max(height, TerrainModel::kMinHeight);
        }
    }
    heights = std::move(read);
    return TerragenParse::Ok;
}

bool importTerragenFile(TerrainModel& model, const std::string& path) {
    std::string bytes;
    if (!readFileBytes(path, bytes)) {
        showFailure("Could not open file!", "Error!", MessageIcon::Error);
        return false;
    }
    std::vector<float> heights;
    switch (parseTerragenFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), heights)) {
    case TerragenParse::NotTerragen:
        showFailure("The file does not appear to be a valid Terragen Terrain file!", "Warning!", MessageIcon::Warning);
        return false;
    case TerragenParse::NoXpts:
        showFailure("Could not read XPTS key!", "Error!", MessageIcon::Error);
        return false;
    case TerragenParse::NoYpts:
        showFailure("Could not read YPTS key!", "Error!", MessageIcon::Error);
        return false;
    case TerragenParse::NoAltw:
        showFailure("Could not read ALTW key!", "Error!", MessageIcon::Error);
        return false;
    case TerragenParse::Damaged:
        showFailure("The Terragen file is damaged!", "Error!", MessageIcon::Error);
        return false;
    case TerragenParse::Ok:
        break;
    }
    TerrainModel fresh;
    resizeTerrain(fresh, kTerragenSide, kTerragenSide);
    // Both grids are 128 x 128 and row by row, so one index serves both. The heights must be in
    // place before finishTerrainRebuild derives normals and marker shapes from them.
    for (size_t i = 0; i < fresh.points.size(); ++i) {
        fresh.points[i].y = heights[i];
    }
    finishTerrainRebuild(fresh);
    clearUndoSnapshots(fresh);
    model = std::move(fresh);
    return true;
}

} // namespace terraformer
