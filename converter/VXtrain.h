#pragma once
#include <cstddef>
#include <string>

#include "converter/VXcolour.h"
#include "converter/VXoutputStream.h"
#include "model/file/ChunkLayouts.h"

namespace rct2vx {

// The train of a converted track: no name, four colours.
struct VXtrain {
    size_t length() const { return trackchunks::kTrainHeadSize + 4 + name.size() + trackchunks::kTrainColoursSize; }
    void write(VXoutputStream& out) const;

    bool flag = false;
    std::string name;
    VXcolour colours[4];
};

} // namespace rct2vx
