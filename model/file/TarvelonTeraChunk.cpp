/*
 * Moves a terrain map between memory and the chunk's bytes. Each constructor sets one of two
 * pointers, and source() and store() choose by the document pointer, so serialize() and read()
 * work alike for a track and for a lone terrain file. read() takes the fields in exactly the order
 * in which serialize() appends them. It hands the map over in its last step, so a throw before
 * that leaves the previous terrain in place.
 */
#include "model/file/TarvelonTeraChunk.h"

#include <string>
#include <vector>

#include "model/document/TrackDocument.h"
#include "model/file/V1FileIOException.h"
#include "model/terrain/TerrainMap.h"

TarvelonTeraChunk::TarvelonTeraChunk(TrackDocument& document)
    : V1FileChunk(makeChunkTag("TERA"), 10), document(&document) {}

TarvelonTeraChunk::TarvelonTeraChunk(std::unique_ptr<TerrainMap>& terrain)
    : V1FileChunk(makeChunkTag("TERA"), 10), terrain(&terrain) {}

const TerrainMap* TarvelonTeraChunk::source() const {
    // One of the two pointers is set and the other keeps its null initializer, so testing document
    // is enough to choose.
    return document != nullptr ? document->getTerrainMap() : terrain->get();
}

void TarvelonTeraChunk::store(std::unique_ptr<TerrainMap> map) {
    if (document != nullptr) {
        document->setTerrainMap(std::move(map));
    } else {
        *terrain = std::move(map);
    }
}

void TarvelonTeraChunk::serialize() {
    // Without a terrain the chunk holds an empty grid: no points, cell sizes and repeats 1,
    // no names, no water; exactly what a map of no points holds.
    static const TerrainMap kNoTerrain(0, 0, 1.0f, 1.0f, 1.0f, 1.0f, false, 0.0f, 1.0f, 0);
    const TerrainMap* map = source() != nullptr ? source() : &kNoTerrain;
    appendInt32(map->columns);
    appendInt32(map->rows);
    appendFloat(map->cellSizeX);
    appendFloat(map->cellSizeZ);
    appendString(map->groundTexture);
    appendFloat(map->groundTextureRepeat);
    appendString(map->detailTexture);
    appendFloat(map->detailTextureRepeat);
    appendBool(map->waterEnabled != 0);
    appendFloat(map->waterHeight);
    appendString(map->waterTexture);
    appendFloat(map->waterTextureRepeat);
    appendByte(map->waterOpacity);
    appendBool(map->waveStrengthSet != 0);
    appendFloat(map->waveStrength);
    appendZeros(10);
    // Asks for 4 bytes per cell and the closing 16 zeros at once: 40 bytes for a map of 6 cells.
    reserveMore(map->cells.size() * 4 + 16);
    for (int r = 0; r < map->rows; ++r) {
        for (int c = 0; c < map->columns; ++c) {
            appendFloat(map->cells[static_cast<size_t>(map->cellIndex(c, r))].position.y);
        }
    }
    appendZeros(16);
}

void TarvelonTeraChunk::read(V1FileReader& in) {
    const int32_t columns = in.getInt32();
    const int32_t rows = in.getInt32();
    const float cellSizeX = in.getFloat32("the terrain's cell size along x");
    const float cellSizeZ = in.getFloat32("the terrain's cell size along z");
    std::string groundTexture = in.getString();
    const float groundTextureRepeat = in.getFloat32("the terrain's ground texture repeats");
    std::string detailTexture = in.getString();
    const float detailTextureRepeat = in.getFloat32("the terrain's detail texture repeats");
    const bool waterEnabled = in.getBool();
    const float waterHeight = in.getFloat32("the terrain's water level");
    std::string waterTexture = in.getString();
    const float waterTextureRepeat = in.getFloat32("the terrain's water texture repeats");
    const uint8_t waterOpacity = in.getChar8();
    const bool waveStrengthSet = in.getBool();
    const float waveStrength = in.getFloat32("the terrain's waves");
    in.skipRead(10);

    std::unique_ptr<TerrainMap> map;
    // A side of zero or less leaves map null, and store() then replaces the old terrain with none.
    if (columns >= 1 && rows >= 1) {
        // Each side is limited before the product and the allocation; the largest grid, 512 by
        // 512, has 262144 heights or 1048576 bytes.
        if (columns > kMaxSide || rows > kMaxSide) {
            throwV1FileIOException("Damaged file: Invalid terrain size in TERA");
        }
        // Written as a negated comparison so that NaN is refused as well.
        if (!(cellSizeX > 0.0f) || !(cellSizeZ > 0.0f)) {
            throwV1FileIOException("Damaged file: Invalid cell size in TERA");
        }
        const int64_t count = int64_t{columns} * rows;
        // Must come before the vector is allocated, so that a short file claiming a large grid
        // fails first.
        in.requireRecords(count, 4, "Invalid terrain size in TERA");
        std::vector<float> heights(static_cast<size_t>(count));
        // The function turns a flat index into a grid position for the message: with 10 columns,
        // index 23 is column 3, row 2.
        in.getFloat32Block(heights.data(), heights.size(), [columns](size_t i) {
            const size_t width = static_cast<size_t>(columns);
            return "the terrain height at column " + std::to_string(i % width) + ", row " + std::to_string(i / width);
        });

        map = std::make_unique<TerrainMap>(columns, rows, cellSizeX, cellSizeZ, groundTextureRepeat,
                                           detailTextureRepeat, waterEnabled, waterHeight, waterTextureRepeat,
                                           waterOpacity);
        map->groundTexture = std::move(groundTexture);
        map->detailTexture = std::move(detailTexture);
        map->waterTexture = std::move(waterTexture);
        map->setWater(waveStrengthSet, waveStrength);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                // heights is in file order, row by row, while the layout of cells is known to
                // cellIndex(), so the heights are placed one at a time.
                map->cells[static_cast<size_t>(map->cellIndex(c, r))].position.y =
                    heights[static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c)];
            }
        }
        map->updatePlanes(-1, -1, -1, -1);
    }
    // Skipped for an empty grid too, since serialize() writes these bytes either way; left unread,
    // they would be taken for the child count.
    in.skipRead(16);
    store(std::move(map));
}
