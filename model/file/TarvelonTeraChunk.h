#pragma once
#include <memory>

#include "model/file/V1FileChunk.h"

class TerrainMap;
class TrackDocument;

// TERA: a terrain map, in a track file (a child of VXIM, present only when the track has a
// terrain) or alone as a terrain file. Fields: columns, rows, the two cell sizes, the ground,
// detail and water textures each with its repeat, water flag and height, the water's opacity
// byte, the waves flag and strength, 10 reserved bytes, the heights row by row (row 0 first,
// each row column by column) and 16 reserved bytes. A grid with no points (0 columns or rows)
// means no terrain. Texture names are kept as stored; whoever opens them checks them.
class TarvelonTeraChunk : public V1FileChunk {
public:
    // The largest grid the terrain editor makes; larger ones are refused as damaged, since a
    // hostile side of thousands of points would cost gigabytes of cells.
    static constexpr int kMaxSide = 512;

    // Writes the document's terrain (or an empty grid) and reads into it.
    explicit TarvelonTeraChunk(TrackDocument& document);
    // Alone: writes the map held by terrain (or an empty grid) and reads into it.
    explicit TarvelonTeraChunk(std::unique_ptr<TerrainMap>& terrain);

    void serialize() override;
    // A grid of more than kMaxSide points a side, heights beyond the bytes left and cell sizes
    // that are not above zero fail as a damaged file.
    void read(V1FileReader& in) override;

private:
    const TerrainMap* source() const;
    void store(std::unique_ptr<TerrainMap> map);

    TrackDocument* document = nullptr;
    std::unique_ptr<TerrainMap>* terrain = nullptr;
};
