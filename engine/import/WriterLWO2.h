#pragma once
#include <cstdint>
#include <vector>

#include "engine/files/File.h"
#include "engine/import/ModelLWO2.h"

namespace vx3d {

// Stores a model as a LightWave object file holding every chunk readLWO2 keeps: TAGS (one tag
// per surface, in the model's order), CLIP STIL, SURF with its image-map blocks, then per layer
// LAYR, and per point list PNTS, its VMAP TXUV maps and the polygon lists bound to it (POLS
// FACE, PTAG SURF, VMAD). Reading the bytes back gives the same model, and writing that gives
// the same bytes. Empty when the model holds what the format or the reader cannot give back:
// a polygon of more than 1023 corners or with a corner outside its point list, an index past
// 24 bits, a sub-chunk past 65535 bytes, a value outside its field, or a part that refers to
// something outside the model (a surface, a point list of another layer).
std::vector<uint8_t> writeLWO2Bytes(const Model_LWO2& model);

// Opens the file for writing, stores writeLWO2Bytes and closes it; false when nothing could be
// stored.
bool writeLWO2(const Model_LWO2& model, File& file);

} // namespace vx3d
