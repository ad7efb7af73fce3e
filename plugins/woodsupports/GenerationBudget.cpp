#include "plugins/woodsupports/GenerationBudget.h"

#include "plugins/woodsupports/TrackData.h"

namespace woodsupports {

bool generationOverBudget(TrackData& data) {
    if (!data.overBudget && GenerationClock::now() > data.context.deadline) {
        data.overBudget = true;
    }
    return data.overBudget;
}

} // namespace woodsupports
