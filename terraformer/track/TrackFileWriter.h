#pragma once
#include <string>

#include "terraformer/track/TrackImage.h"

namespace terraformer {

// Fills TERA's size (0 without a grid) and VXIM's size and child count; the kept chunks keep
// the sizes they were read with.
void computeChunkSizes(TrackImage& image);

// The whole file: VXIM's own data as read with the version 1, 6, 0, 0, then its children in
// the order read, TERA from the terrain record in its place (none for a grid without points).
// Updates the sizes, child count and version bytes of the image, nothing else.
std::string serializeTrackImage(TrackImage& image);

// Writes the file all or nothing. When it cannot be written, or its terrain holds a value that
// is not finite, a message box (titled "Error!") says "Could not create file!", the answer is
// false and an old file at path is left as it was.
bool writeTrackFile(TrackImage& image, const std::string& path);

} // namespace terraformer
