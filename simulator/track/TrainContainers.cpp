/*
 * Moves train model instances to their simulated places and hands them to the engine's object
 * lists, which do the drawing. Each update copies part frames into the instances, picks the sun or
 * tunnel light by the segment a part is on, and then refreshes the bounds. The shadow pass draws
 * the engine's local list, so the instances must have been registered before it can show them.
 * Seat queries go through a search by document train index.
 */
#include "simulator/track/TrainContainers.h"

#include "simulator/scenery/AdvancedRenderTrain.h"
#include "engine/render/RenderWalk.h"
#include "engine/render/VX3DMovingObject.h"
#include "engine/scene/VX3DLight.h"
#include "model/document/TrackDocument.h"
#include "model/track/TrackSegment.h"
#include "model/train/RollThing.h"
#include "simulator/lighting/SimLights.h"
#include "simulator/scenery/SimCamera.h"

RenderNewTrainContainer::~RenderNewTrainContainer() {
    for (AdvancedRenderTrain* train : trains) {
        delete train;
    }
}

void RenderNewTrainContainer::update(float frameTime, int) {
    for (AdvancedRenderTrain* train : trains) {
        train->animate(frameTime);
        for (AdvancedRenderTrain::Entry& entry : train->entries) {
            // An entry without a simulated part has no frame to follow, so its matrix, lights and
            // bounds stay as they are.
            if (entry.part == nullptr) {
                continue;
            }
            entry.instance->setMatrix(entry.part->frame);
            // An index of -1, or no document, gives no segment; the instance then keeps the lights
            // it had.
            const TrackSegment* segment = entry.part->segmentIndex != -1 && document != nullptr
                                              ? document->spline().getSegmentChecked(entry.part->segmentIndex)
                                              : nullptr;
            if (segment != nullptr) {
                const bool tunnel = (segment->getFlags() & kSegmentTunnel) != 0;
                // One light is added and the other removed, so a car that leaves a tunnel does not
                // stay lit by both. Either light may be null and is then skipped.
                VX3DLight* on = tunnel ? tunnelLight : sunLight;
                VX3DLight* off = tunnel ? sunLight : tunnelLight;
                if (on != nullptr) {
                    entry.instance->addLight(on->lightIndex);
                }
                if (off != nullptr) {
                    entry.instance->removeLight(off->lightIndex);
                }
            }
            // Has to follow setMatrix, so that the bounds belong to the new position; it runs even
            // when no segment was found.
            entry.instance->refreshBounds();
        }
    }
}

int RenderNewTrainContainer::drawShadow(SimCamera* camera, const vx3d::Matrix4& shadowMatrix) {
    vx3d::ViewFrustum& frustum = camera->frustum.viewFrustum;
    const float detail = frustum.detailFactor;
    // The frustum is the camera's own, held by reference, so the factor must be put back after the
    // draw or later passes would run with three times the value.
    frustum.detailFactor = detail * 3.0f;
    const int drawn = vx3d::renderLocalObjects(frustum, shadowMatrix);
    frustum.detailFactor = detail;
    return drawn;
}

void RenderNewTrainContainer::registerVertexArrays() {
    for (AdvancedRenderTrain* train : trains) {
        for (AdvancedRenderTrain::Entry& entry : train->entries) {
            vx3d::addToSphereContainer(entry.instance);
            vx3d::addLocalRenderObject(entry.instance);
        }
    }
}

// Positions in the list can differ from document indices: if train 1 was not built, document train
// 2 sits at position 1. A search by the stored index handles that.
const AdvancedRenderTrain* RenderNewTrainContainer::findTrain(int index) const {
    for (const AdvancedRenderTrain* train : trains) {
        if (train->documentIndex == index) {
            return train;
        }
    }
    return nullptr;
}

int RenderNewTrainContainer::getSeatCount(int train, int car) const {
    const AdvancedRenderTrain* found = findTrain(train);
    return found != nullptr ? found->getSeatCount(car) : 0;
}

void RenderNewTrainContainer::getSeatMatrix(int train, int car, int seat, vx3d::Matrix4& out) const {
    const AdvancedRenderTrain* found = findTrain(train);
    if (found == nullptr) {
        // Writes the identity so that the caller does not go on with an old matrix when the train
        // is absent.
        out.setIdentity();
        return;
    }
    found->getSeatMatrix(car, seat, out);
}
