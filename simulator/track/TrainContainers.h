#pragma once
#include <vector>

#include "simulator/scenery/RenderTrainContainer.h"

class AdvancedRenderTrain;
class RenderTrain;
class TrackDocument;

// The older train container: one RenderTrain of car objects per train that could be built, in
// the document's train order. Built by RenderTrack::createTrainContainer; owns its trains.
// Train indices in draw and the seat queries are the document's: a train the builder dropped
// draws nothing and has no seats. The cars are drawn here, as SimObjects, not by the
// engine's sphere container.
class RenderOldTrainContainer : public RenderTrainContainer {
public:
    explicit RenderOldTrainContainer(TrackDocument* document) : document(document) {}
    ~RenderOldTrainContainer() override;

    // Places every car and bogie on its simulated frame, with the harness state, the tunnel
    // light and shadow flags of its segment, and turns the wheels.
    void update(float frameTime, int time) override;
    // Draws the trains flattened by shadowMatrix (the camera's view times it) as shadow
    // casters; answers 0.
    int drawShadow(SimCamera* camera, const vx3d::Matrix4& shadowMatrix) override;
    // Bogies, then cars, of every train but the document's train skippedTrain (-1: none).
    void draw(SimCamera* camera, int skippedTrain) override;
    int getTrainCount() const override { return static_cast<int>(trains.size()); }
    void registerVertexArrays() override {}
    // The HEAD lights of the car's model; 0 for a car or train without a model.
    int getSeatCount(int train, int car) const override;
    // The car's matrix times the seat's head matrix; out stays as it was when there is none.
    void getSeatMatrix(int train, int car, int seat, vx3d::Matrix4& out) const override;

    // The render train of the document's train, or null.
    RenderTrain* findTrain(int documentTrain) const;

    TrackDocument* document;  // not owned
    std::vector<RenderTrain*> trains;  // owned
};

// The newer train container: one AdvancedRenderTrain of model instances per train, each
// knowing its document train. Its cars draw through the engine's sphere hierarchy, so draw does
// nothing; update places and animates them, drawShadow draws them flattened. Seat queries name
// the document's train: a train that could not be built answers 0 seats and the identity.
class RenderNewTrainContainer : public RenderTrainContainer {
public:
    explicit RenderNewTrainContainer(TrackDocument* document) : document(document) {}
    ~RenderNewTrainContainer() override;

    void update(float frameTime, int time) override;
    // Draws the local list (the cars) under the shadow matrix at a coarser detail.
    int drawShadow(SimCamera* camera, const vx3d::Matrix4& shadowMatrix) override;
    void draw(SimCamera*, int) override {}
    int getTrainCount() const override { return static_cast<int>(trains.size()); }
    // Every car and bogie goes into the world's sphere container and the local list.
    void registerVertexArrays() override;
    int getSeatCount(int train, int car) const override;
    void getSeatMatrix(int train, int car, int seat, vx3d::Matrix4& out) const override;

    // The train that draws document train index, or null.
    const AdvancedRenderTrain* findTrain(int index) const;

    TrackDocument* document;  // not owned
    std::vector<AdvancedRenderTrain*> trains;  // owned
};
