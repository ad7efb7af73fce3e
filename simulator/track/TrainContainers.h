#pragma once
#include <vector>

#include "simulator/scenery/RenderTrainContainer.h"

class AdvancedRenderTrain;
class RenderTrain;
class TrackDocument;

// The older train container: one RenderTrain of car objects per train that could be built, in
// the document's train order. Built by RenderTrack::createTrainContainer; owns its trains.
// Drawing, shadows and seat frames of the car objects are still to come: they draw nothing,
// count no seats and leave a seat matrix unchanged.
class RenderOldTrainContainer : public RenderTrainContainer {
public:
    explicit RenderOldTrainContainer(TrackDocument* document) : document(document) {}
    ~RenderOldTrainContainer() override;

    void update(float frameTime, int time) override;
    int drawShadow(SimCamera* camera, const vx3d::Matrix4& shadowMatrix) override;
    void draw(SimCamera* camera, int skippedTrain) override;
    int getTrainCount() const override { return static_cast<int>(trains.size()); }
    void registerVertexArrays() override {}
    int getSeatCount(int train, int car) const override;
    void getSeatMatrix(int train, int car, int seat, vx3d::Matrix4& out) const override;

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
