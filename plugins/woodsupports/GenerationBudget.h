#pragma once
#include <chrono>

namespace woodsupports {

struct TrackData;

// How long the editor waits at most for one generation, whatever track the host hands over:
// a run past it ends without a structure (the preview is emptied and the run logged).
inline constexpr std::chrono::milliseconds kGenerationBudget{2000};

using GenerationClock = std::chrono::steady_clock;

// True once the current generation has run past its deadline (and from then on): the passes
// ask between pieces of work small enough that the run overshoots but little, and stop.
bool generationOverBudget(TrackData& data);

} // namespace woodsupports
