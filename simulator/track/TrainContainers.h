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

// The newer train container: one AdvancedRenderTrain of model instances per train. Its cars
// draw through the engine's sphere hierarchy, so draw does nothing. Placing the instances,
// shadows and seat frames are still to come: no seats, an identity seat matrix.
class RenderNewTrainContainer : public RenderTrainContainer {
public:
    explicit RenderNewTrainContainer(TrackDocument* document) : document(document) {}
    ~RenderNewTrainContainer() override;

    void update(float frameTime, int time) override;
    int drawShadow(SimCamera* camera, const vx3d::Matrix4& shadowMatrix) override;
    void draw(SimCamera*, int) override {}
    int getTrainCount() const override { return static_cast<int>(trains.size()); }
    void registerVertexArrays() override;
    int getSeatCount(int train, int car) const override;
    void getSeatMatrix(int train, int car, int seat, vx3d::Matrix4& out) const override;

    TrackDocument* document;  // not owned
    std::vector<AdvancedRenderTrain*> trains;  // owned
};
