/*
 * Stretches a generation's time budget with the track length and latches the moment its deadline
 * passes.
 */
#include "plugins/woodsupports/GenerationBudget.h"

#include "plugins/woodsupports/TrackData.h"

namespace woodsupports {

std::chrono::milliseconds finalGenerationBudget(std::chrono::milliseconds base, int32_t samples) {
    if (samples <= kSamplesPerBudget) {
        return base;
    }
    // 2000 ms and 12500 samples give 2000 * 12500 / 5000 = 5000 ms.
    return std::chrono::milliseconds(int64_t(double(base.count()) * double(samples) / double(kSamplesPerBudget)));
}

void setDeadlineForSamples(TrackData& data) {
    GenerationContext& context = data.context;
    if (context.growsWithSamples) {
        // The result replaces the base budget, so a second call would scale it again.
        context.budget = finalGenerationBudget(context.budget, data.sampleCount());
        context.deadline = context.start + context.budget;
    }
}

bool generationOverBudget(TrackData& data) {
    // Once set, the flag answers without reading the clock.
    if (!data.overBudget && GenerationClock::now() > data.context.deadline) {
        data.overBudget = true;
    }
    return data.overBudget;
}

} // namespace woodsupports
