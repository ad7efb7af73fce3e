#pragma once
#include <chrono>
#include <cstdint>

namespace woodsupports {

struct TrackData;

// How long the editor waits at most for one preview, whatever track the host hands over: a
// run past it ends without a structure (the preview is emptied and the run logged).
inline constexpr std::chrono::milliseconds kGenerationBudget{2000};

// Generate Final, asked for once and shown with a wait cursor, gets one whole budget per this
// many track samples (2.5 km of track at the 0.5 m sample spacing), so that a big park still
// gets its structure. No track of 16 segments (the most a fuzz input holds) has more samples,
// so a small hostile track still ends within the preview's budget.
inline constexpr int32_t kSamplesPerBudget = 5000;

using GenerationClock = std::chrono::steady_clock;

// The budget of Generate Final for a track of this many samples: base, or base times the
// samples over kSamplesPerBudget when that is more.
std::chrono::milliseconds finalGenerationBudget(std::chrono::milliseconds base, int32_t samples);
// With the samples taken, a Generate Final's deadline moves to its start plus its
// finalGenerationBudget; a preview's stays.
void setDeadlineForSamples(TrackData& data);

// True once the current generation has run past its deadline (and from then on): the passes
// ask between pieces of work small enough that the run overshoots but little, and stop.
bool generationOverBudget(TrackData& data);

} // namespace woodsupports
