/*
 * Resets a track image by assigning a freshly built one over it.
 */
#include "terraformer/track/TrackImage.h"

namespace terraformer {

void clearTrackDocument(TrackImage& image) { image = TrackImage(); }

} // namespace terraformer
