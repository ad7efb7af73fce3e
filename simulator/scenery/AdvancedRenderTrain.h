#pragma once
#include <vector>

class RollThing;
class Train;
class VX3DMovingObject;

// A newer-style train: progressive-mesh or moving-object instances of the style's car and
// bogie models, each tied to the simulated car or bogie it follows. Animating and placing them
// is still to come; this object keeps its entries and moves nothing yet.
class AdvancedRenderTrain {
public:
    struct Entry {
        VX3DMovingObject* instance = nullptr;  // counted
        RollThing* part = nullptr;             // the simulated car or bogie, not owned
        bool isCar = false;
    };

    explicit AdvancedRenderTrain(Train* train) : train(train) {}
    virtual ~AdvancedRenderTrain();
    AdvancedRenderTrain(const AdvancedRenderTrain&) = delete;
    AdvancedRenderTrain& operator=(const AdvancedRenderTrain&) = delete;

    // Appends the instance and takes a reference; isCar 1 for a car, 0 for a bogie.
    void addCar(VX3DMovingObject* instance, RollThing* part, int isCar);

    Train* train;  // not owned
    std::vector<Entry> entries;
};
