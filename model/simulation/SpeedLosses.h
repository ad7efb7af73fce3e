#pragma once

// The motion step's new speed from the speed after gravity and drives (gained) and the losses
// of the step (loss >= 0): losses slow the train and never reverse its direction of travel.
inline float applySpeedLosses(float gained, float loss) {
    if (gained > loss) {
        return gained - loss;
    }
    if (gained >= 0.0f) {
        return 0.0f;
    }
    if (-gained > loss) {
        return gained + loss;
    }
    return 0.0f;
}
