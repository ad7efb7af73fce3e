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

    // Turns every wheel by the distance the train went in the engine's last frame time at
    // speed (m/s): degrees of a unit wheel, times each object's 1 / radius.
    void advanceWheels(float trainSpeed);

    std::vector<RenderCarObject*> bogies;  // counted, may hold null
    std::vector<RenderCarObject*> cars;    // counted, may hold null
    // The document's train this one draws. The container may hold fewer trains than the
    // document (a train without any model is dropped), so it pairs and answers by this index.
    int documentTrainIndex = -1;
};
