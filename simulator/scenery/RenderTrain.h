#pragma once
#include <vector>

class RenderCarObject;

// An older-style train: its car objects, index-aligned with the simulated train's gears
// (bogies) and cars. An entry is null where the model did not load.
class RenderTrain {
public:
    RenderTrain() = default;
    // Releases the cars, then the bogies.
    virtual ~RenderTrain();
    RenderTrain(const RenderTrain&) = delete;
    RenderTrain& operator=(const RenderTrain&) = delete;

    std::vector<RenderCarObject*> bogies;  // counted, may hold null
    std::vector<RenderCarObject*> cars;    // counted, may hold null
};
