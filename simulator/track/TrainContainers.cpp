#include "simulator/track/TrainContainers.h"

#include "simulator/scenery/AdvancedRenderTrain.h"
#include "simulator/scenery/RenderTrain.h"

RenderOldTrainContainer::~RenderOldTrainContainer() {
    for (RenderTrain* train : trains) {
        delete train;
    }
}

void RenderOldTrainContainer::update(float, int) {}

int RenderOldTrainContainer::drawShadow(SimCamera*, const vx3d::Matrix4&) { return 0; }

void RenderOldTrainContainer::draw(SimCamera*, int) {}

int RenderOldTrainContainer::getSeatCount(int, int) const { return 0; }

void RenderOldTrainContainer::getSeatMatrix(int, int, int, vx3d::Matrix4&) const {}

RenderNewTrainContainer::~RenderNewTrainContainer() {
    for (AdvancedRenderTrain* train : trains) {
        delete train;
    }
}

void RenderNewTrainContainer::update(float, int) {}

int RenderNewTrainContainer::drawShadow(SimCamera*, const vx3d::Matrix4&) { return 0; }

void RenderNewTrainContainer::registerVertexArrays() {}

int RenderNewTrainContainer::getSeatCount(int, int) const { return 0; }

void RenderNewTrainContainer::getSeatMatrix(int, int, int, vx3d::Matrix4& out) const { out = vx3d::Matrix4(); }
