/*
 * Reads, checks, measures and writes the terrain's byte layout. The order of the fields exists
 * only as the order of the calls, so the reader, the writer and the size sum have to change
 * together. Reading fills a local record, refuses bad values and hands the result over at the end.
 * All of them take the number of heights from the same point count, which keeps the announced size
 * equal to the bytes written.
 */
#include "terraformer/track/TerrainRecord.h"

#include <algorithm>
#include <cmath>

namespace terraformer {

namespace {

constexpr int kReservedAfterWaves = 10;
constexpr int kReservedAtEnd = 16;

// A side of 0 or below gives 0, so a negative side is never cast to a huge unsigned count. The
// sides are widened before they are multiplied.
size_t pointCount(const TerrainRecord& record) {
    return record.hasGrid() ? static_cast<size_t>(record.width) * static_cast<size_t>(record.depth) : 0;
}

bool isUsableCellSize(float size) { return std::isfinite(size) && size > 0.0f; }

// The name of the first float before the heights that is not finite (the waves value as
// stored, even with a clear flag); null when all are.
const char* settingNotANumber(const TerrainRecord& record) {
    const struct {
        float value;
        const char* name;
    } settings[] = {
        {record.cellSizeX, "the terrain's cell size along x"},
        {record.cellSizeZ, "the terrain's cell size along z"},
        {record.groundRepeats, "the terrain's ground texture repeats"},
        {record.detailRepeats, "the terrain's detail texture repeats"},
        {record.waterLevel, "the terrain's water level"},
        {record.waterRepeats, "the terrain's water texture repeats"},
        {record.waves, "the terrain's waves"},
    };
    for (const auto& setting : settings) {
        if (!std::isfinite(setting.value)) {
            return setting.name;
        }
    }
    return nullptr;
}

bool hasFiniteSettings(const TerrainRecord& record) { return settingNotANumber(record) == nullptr; }

} // namespace

bool readTerrainRecord(ByteReader& in, TerrainRecord& record, std::string* notANumber) {
    TerrainRecord read;
    read.width = in.readInt32();
    read.depth = in.readInt32();
    read.cellSizeX = in.readFloat();
    read.cellSizeZ = in.readFloat();
    read.groundTexture = in.readString();
    read.groundRepeats = in.readFloat();
    read.detailTexture = in.readString();
    read.detailRepeats = in.readFloat();
    read.waterEnabled = in.readBool();
    read.waterLevel = in.readFloat();
    read.waterTexture = in.readString();
    read.waterRepeats = in.readFloat();
    read.waterReflection = in.readByte();
    read.wavesFlag = in.readBool();
    read.waves = in.readFloat();
    in.skip(kReservedAfterWaves);
    // The fixed fields are read without tests in between; this one test covers them before any
    // value is used.
    if (in.failed()) {
        return false;
    }
    // A NaN water level would reach the heights through Make Walkway and Make Waterway.
    if (const char* name = settingNotANumber(read)) {
        if (notANumber != nullptr) {
            *notANumber = name;
        }
        // The bytes were there but the value is refused, so the reader is marked as failed by
        // hand, as it would be for missing bytes.
        in.fail();
        return false;
    }
    // With a clear flag the stored value is dropped for 0.5, and a later write puts out that 0.5.
    // This comes after the finite check, so a stored NaN is still refused.
    if (!read.wavesFlag) {
        read.waves = 0.5f;
    }
    if (read.hasGrid()) {
        // The order of these tests matters. The side cap comes first, so the product stays at or
        // below 512 * 512 = 262144 points, or 1048576 bytes, and the bytes must be present before
        // the list is sized. A damaged width therefore cannot cause a large allocation. Cell sizes
        // are tested only with a grid.
        if (read.width > TerrainRecord::kMaxSide || read.depth > TerrainRecord::kMaxSide ||
            !isUsableCellSize(read.cellSizeX) || !isUsableCellSize(read.cellSizeZ) ||
            !in.has(static_cast<int64_t>(pointCount(read)) * 4)) {
            in.fail();
            return false;
        }
        read.heights.resize(pointCount(read));
        for (size_t i = 0; i < read.heights.size(); ++i) {
            read.heights[i] = in.readFloat();
            if (!std::isfinite(read.heights[i])) {
                if (notANumber != nullptr) {
                    // Heights lie row by row: with a width of 4, index 23 is column 23 % 4 = 3,
                    // row 23 / 4 = 5.
                    const size_t width = static_cast<size_t>(read.width);
                    *notANumber = "the terrain height at column " + std::to_string(i % width) + ", row " +
                                  std::to_string(i / width);
                }
                in.fail();
                return false;
            }
        }
    }
    in.skip(kReservedAtEnd);
    if (in.failed()) {
        return false;
    }
    // Reached only when every check has passed, which is what leaves the caller's record unchanged
    // on failure.
    record = std::move(read);
    return true;
}

bool hasOnlyFiniteValues(const TerrainRecord& record) {
    if (!hasFiniteSettings(record)) {
        return false;
    }
    // Looks only at heights the writer would take from the list: entries beyond the grid are never
    // written, and missing ones are written as 0.
    const size_t count = std::min(pointCount(record), record.heights.size());
    for (size_t i = 0; i < count; ++i) {
        if (!std::isfinite(record.heights[i])) {
            return false;
        }
    }
    return true;
}

void writeTerrainRecord(ByteWriter& out, const TerrainRecord& record) {
    out.writeInt32(record.width);
    out.writeInt32(record.depth);
    out.writeFloat(record.cellSizeX);
    out.writeFloat(record.cellSizeZ);
    out.writeString(record.groundTexture);
    out.writeFloat(record.groundRepeats);
    out.writeString(record.detailTexture);
    out.writeFloat(record.detailRepeats);
    out.writeBool(record.waterEnabled);
    out.writeFloat(record.waterLevel);
    out.writeString(record.waterTexture);
    out.writeFloat(record.waterRepeats);
    out.writeByte(record.waterReflection);
    out.writeBool(record.wavesFlag);
    out.writeFloat(record.waves);
    out.writeZeros(kReservedAfterWaves);
    const size_t count = pointCount(record);
    // The writer may already hold earlier chunks, so the room is counted on top of its present
    // bytes.
    out.reserve(out.bytes.size() + count * 4 + kReservedAtEnd);
    for (size_t i = 0; i < count; ++i) {
        out.writeFloat(i < record.heights.size() ? record.heights[i] : 0.0f);
    }
    out.writeZeros(kReservedAtEnd);
}

uint64_t terrainRecordSize(const TerrainRecord& record) {
    // Sides, cell sizes, three length words, three repeats, water flag and level, reflection,
    // waves flag and value, then the two reserved runs.
    constexpr uint64_t kFixed = 8 + 8 + 12 + 12 + 1 + 4 + 1 + 1 + 4 + kReservedAfterWaves + kReservedAtEnd;
    // The fixed part comes to 77 bytes. A 2 x 2 grid with 5 characters of texture names in all
    // takes 77 + 5 + 16 = 98.
    return kFixed + record.groundTexture.size() + record.detailTexture.size() + record.waterTexture.size() +
           uint64_t{pointCount(record)} * 4;
}

} // namespace terraformer
