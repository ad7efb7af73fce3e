#pragma once
#include <array>
#include <cstdint>

#include "model/document/TrackDocument.h"

class AdvancedRenderTrain;
class CoasterStyle;
class RenderTrain;
class Train;

// The train builders behind RenderTrack::createTrain and RenderTrack::createAdvancedTrain, for
// a style and the track colours given directly (the document's, or a test's).
RenderTrain* buildRenderTrain(const CoasterStyle& style, const std::array<uint32_t, kTrackColorCount>& colours,
                              Train* train);
AdvancedRenderTrain* buildAdvancedRenderTrain(const CoasterStyle& style,
                                              const std::array<uint32_t, kTrackColorCount>& colours, Train* train);
