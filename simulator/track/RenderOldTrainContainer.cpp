/*
 * Keeps the drawn trains in step with the simulated ones and draws them, also flattened as
 * shadows. update copies frames, lighting flags and harness positions from the document's trains
 * into the render cars and bogies, and draw and the seat queries then work from those copies.
 * Render trains are matched to document trains by documentTrainIndex, not by their place in the
 * list.
 */
#include <cmath>

#include "engine/render/GL.h"
#include "engine/render/TextureLoading.h"
#include "model/document/TrackDocument.h"
#include "model/section/StationSection.h"
#include "model/track/TrackSegment.h"
#include "model/train/Train.h"
#include "simulator/scenery/RenderCarObject.h"
#include "simulator/scenery/RenderTrain.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/track/TrainContainers.h"

namespace {

// Follows the simulated part: its frame, and the light and shadow of the segment it is on.
void place(RenderCarObject& object, const RollThing& part, const TrackDocument& document) {
    object.setMatrix(part.frame);
    // Off any segment only the frame changes; inTunnel and castsShadow keep their values from the
    // last update.
    if (part.segmentIndex == -1) {
        return;
    }
    const TrackSegment* segment = document.spline().getSegmentChecked(part.segmentIndex);
    if (segment == nullptr) {
        return;
    }
    object.inTunnel = (segment->getFlags() & static_cast<uint32_t>(kSegmentTunnel)) != 0;
    if (object.inTunnel) {
        object.castsShadow = false;
        return;
    }
    object.castsShadow = true;
    const TrackSection* section = segment->getSection();
    if (section != nullptr && section->getKind() == kSectionStation) {
        // A station building shades its platform: only an open station lets cars cast one.
        const auto* station = static_cast<const StationSection*>(section);
        // The flag means no building, so a set flag turns the shadow on.
        object.castsShadow = (station->getFlags() & StationSection::kNoBuilding) != 0;
    }
}

bool inRange(int index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; }

} // namespace

// The container owns its render trains and deletes them here.
RenderOldTrainContainer::~RenderOldTrainContainer() {
    for (RenderTrain* train : trains) {
        delete train;
    }
}

RenderTrain* RenderOldTrainContainer::findTrain(int documentTrain) const {
    for (RenderTrain* train : trains) {
        if (train->documentTrainIndex == documentTrain) {
            return train;
        }
    }
    return nullptr;
}

void RenderOldTrainContainer::update(float, int) {
    if (document == nullptr) {
        return;
    }
    for (RenderTrain* renderTrain : trains) {
        // A render train whose document train is gone is skipped and keeps its last pose.
        const Train* train = document->trains().getTrainChecked(renderTrain->documentTrainIndex);
        if (train == nullptr) {
            continue;
        }
        // Stops at the shorter list, so a render train with more or fewer cars than the simulated
        // one stays within both. Null render cars are passed over.
        for (size_t j = 0; j < renderTrain->cars.size() && j < train->cars.size(); ++j) {
            if (RenderCarObject* car = renderTrain->cars[j]) {
                place(*car, *train->cars[j], *document);
                car->harnessFraction = train->harnessPosition;
            }
        }
        for (size_t j = 0; j < renderTrain->bogies.size() && j < train->gears.size(); ++j) {
            if (RenderCarObject* bogie = renderTrain->bogies[j]) {
                place(*bogie, *train->gears[j], *document);
            }
        }
        renderTrain->advanceWheels(train->speed);
    }
}

int RenderOldTrainContainer::drawShadow(SimCamera* camera, const vx3d::Matrix4& shadowMatrix) {
    // The shadow pass borrows the camera, so its view, frustum and projective flag are copied
    // first and put back after drawing; otherwise the next normal pass would use the shadow's
    // view.
    const vx3d::Matrix4 savedView = camera->viewMatrix;
    const CameraFrustum savedFrustum = camera->frustum;
    const bool savedProjective = camera->projective;
    vx3d::Matrix4 m;
    savedView.multiply(shadowMatrix, m);
    camera->setViewMatrix(m, false, false);
    camera->shadowPass = true;
    glPushMatrix();
    // The camera and GL need the same combined matrix: the camera's copy serves the cars'
    // visibility tests, GL's places the vertices.
    glLoadMatrixf(m.m);
    // -1 skips no train, so every train gets its shadow.
    draw(camera, -1);
    glPopMatrix();
    camera->shadowPass = false;
    camera->viewMatrix = savedView;
    camera->frustum = savedFrustum;
    camera->projective = savedProjective;
    return 0;
}

void RenderOldTrainContainer::draw(SimCamera* camera, int skippedTrain) {
    vx3d::bindTexture(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    for (RenderTrain* train : trains) {
        if (skippedTrain != -1 && train->documentTrainIndex == skippedTrain) {
            continue;
        }
        // Bogies are drawn before the cars of the same train.
        for (const std::vector<RenderCarObject*>* list : {&train->bogies, &train->cars}) {
            for (RenderCarObject* car : *list) {
                if (car != nullptr) {
                    car->drawIfVisible(camera);
                }
            }
        }
    }
}

// A missing train, car or model counts as 0 seats, which getSeatMatrix relies on.
int RenderOldTrainContainer::getSeatCount(int train, int car) const {
    const RenderTrain* renderTrain = findTrain(train);
    if (renderTrain == nullptr || !inRange(car, renderTrain->cars.size())) {
        return 0;
    }
    const RenderCarObject* object = renderTrain->cars[static_cast<size_t>(car)];
    if (object == nullptr || !object->model) {
        return 0;
    }
    return static_cast<int>(object->model->heads.size());
}

void RenderOldTrainContainer::getSeatMatrix(int train, int car, int seat, vx3d::Matrix4& out) const {
    const int seats = getSeatCount(train, car);
    // On a bad seat out is left untouched. This test also guards the lookups below: a missing
    // train, car or model gives 0 seats, so no seat number passes.
    if (seat < 0 || seat >= seats) {
        return;
    }
    const RenderCarObject* object = findTrain(train)->cars[static_cast<size_t>(car)];
    vx3d::Matrix4 result = object->matrix;
    // The head's matrix is relative to the car, so it is applied on top of the car's world matrix.
    result.multiplyAffine(object->model->heads[static_cast<size_t>(seat)]);
    out = result;
}
