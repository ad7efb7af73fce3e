// The ride's cameras: seat selection, the per-frame camera placement and the screensaver's
// change of view.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObjects.h"
#include "engine/platform/Random.h"
#include "model/catalogue/CoasterStyle.h"
#include "model/catalogue/TrackType.h"
#include "model/document/TrackDocument.h"
#include "model/train/Car.h"
#include "model/train/Gear.h"
#include "model/train/Train.h"
#include "simulator/app/SimApp.h"
#include "simulator/app/SimRide.h"
#include "simulator/base/SimSettings.h"
#include "simulator/scenery/RenderTrainContainer.h"
#include "simulator/scenery/SimScene.h"

namespace {

// Converts seatAccelerations into the displayed forces, which are in multiples of gravity.
constexpr float kGravity = 9.81665f;
constexpr float kTargetBaseFov = 65.0f;        // degrees at 1 m or closer
// Has to stay half of kTargetBaseFov: updateCamera divides by its tangent, so the zoom factor is 1
// only while the two agree.
constexpr double kHalfTargetFov = 0.5672320068981571;  // radians: half of 65 degrees
constexpr uint32_t kTrackingMinStay = 4000;    // ms before the tracking view looks for a spot
constexpr uint32_t kTrackingMaxStay = 12000;   // ms after which any spot is taken
constexpr float kTrackingMinJump = 30.0f;      // metres

// A draw of 32767 gives exactly 1.0, so code that scales the result has to accept both ends of the
// range.
float randomUnit() { return static_cast<float>(vx3d::randomNumber()) / 32767.0f; }

// Moves a value away from 0 by 1, keeping its sign (0 counts as positive).
float awayFromZero(float value) { return value < 0.0f ? value - 1.0f : value + 1.0f; }

// Dereferences the pointer unchecked, so the settings must be in place before any view code runs.
const SimSettings& settings() { return *simState().settings; }

} // namespace

// The pointer is borrowed: the ride keeps ownership of its views, and currentView is one of these
// same pointers.
SimView* SimRide::view(RideViewKind kind) const {
    switch (kind) {
    case RideViewKind::Ride: return rideView.get();
    case RideViewKind::Fly: return flyView.get();
    case RideViewKind::FlyBy: return flyByView.get();
    case RideViewKind::Pursuit: return pursuitView.get();
    case RideViewKind::Target: return targetView.get();
    case RideViewKind::Tracking: return trackingView.get();
    }
    return nullptr;
}

// Derives the kind by comparing pointers, as currentView is what the ride stores. Code may
// therefore assign currentView directly, as updateCamera does, and the kind follows. A pointer
// that matches no view is reported as Ride.
RideViewKind SimRide::currentViewKind() const {
    const RideViewKind kinds[] = {RideViewKind::Ride,    RideViewKind::Fly,    RideViewKind::FlyBy,
                                  RideViewKind::Pursuit, RideViewKind::Target, RideViewKind::Tracking};
    for (RideViewKind kind : kinds) {
        if (view(kind) == currentView) {
            return kind;
        }
    }
    return RideViewKind::Ride;
}

RenderTrainContainer* SimRide::trainContainer() const { return scene != nullptr ? scene->trains : nullptr; }

bool SimRide::simulationRunning() const { return document != nullptr && document->trains().simulation().running != 0; }

bool SimRide::simulationPaused() const { return document != nullptr && document->trains().simulation().paused != 0; }

// The clamp keeps a setting outside the table from indexing past either end.
float SimRide::tableFieldOfView() const {
    const int mode = std::clamp(settings().fovymode, 0, kFovCount - 1);
    return kFovTable[mode];
}

// A seat at rest feels 1 g downwards and nothing sideways or lengthwise.
void SimRide::resetDisplayedForces() {
    gVertical = 1.0f;
    gLateral = 0.0f;
    gLongitudinal = 0.0f;
}

// Makes the switch without a message; selectView adds the message. Everything that depends on the
// kind of view is set here, so a new kind needs its near distance, wind and field of view
// considered in this one place.
void SimRide::applyViewSettings(RideViewKind kind) {
    currentView = view(kind);
    switch (kind) {
    case RideViewKind::Ride: nearDistance = 0.07f; break;
    case RideViewKind::FlyBy:
    case RideViewKind::Pursuit: nearDistance = 0.1f; break;
    default: nearDistance = 0.25f; break;
    }
    // The target view works out its own field of view and zoom in updateCamera. Every other kind
    // returns to the table value here, which also undoes a zoom left by the target view.
    if (kind != RideViewKind::Target) {
        fieldOfView = tableFieldOfView();
        zoomFactor = 1.0f;
    }
    setWind(kind == RideViewKind::Ride);
    // These views are not aboard the train. The values last until updateCamera writes them again,
    // which for the forces is the next frame that runs unpaused.
    if (kind == RideViewKind::Fly || kind == RideViewKind::Target || kind == RideViewKind::Tracking) {
        trainSpeed = 0.0f;
        resetDisplayedForces();
    }
    if (kind == RideViewKind::Tracking) {
        // Lets placeTrackingView take a new spot at once, past its minimum stay and even while
        // paused.
        trackingView->moveNow = true;
    }
    // Near distance and field of view both feed the projection, so it has to be rebuilt after
    // either changes.
    simState().projectionDirty = true;
    cameraJumped = true;
}

void SimRide::selectView(RideViewKind kind, const char* messageKey) {
    applyViewSettings(kind);
    showLocalizedMessage(messageKey);
}

// Steps to the next train and wraps to 0; a selection of -1 also leads to train 0. Car and seat
// numbers are kept where the new train has them, otherwise they are cut to fit and selectNextCar
// moves on from there.
void SimRide::selectNextTrain() {
    RenderTrainContainer* trains = trainContainer();
    if (trains == nullptr || document == nullptr) {
        return;
    }
    // The filter's history belongs to the old seat. Without the reset, the leap to another seat
    // would enter it as movement and show up as forces.
    seatFilter.reset();
    seatAccelerations = vx3d::Vector3();
    seatFrameValid = false;
    const int trainCount = document->trains().getTrainCount();
    if (trainCount <= 0) {
        return;
    }
    selectedTrain = selectedTrain + 1 >= trainCount ? 0 : selectedTrain + 1;
    const int carCount = document->trains().getTrain(selectedTrain)->getCarCount();
    bool carChangeDue = false;
    if (selectedCar >= carCount) {
        // Cutting to the last car makes the following selectNextCar wrap. Car 5 in a train of 4
        // becomes 3, and the search then starts at car 0.
        selectedCar = carCount - 1;
        carChangeDue = true;
    }
    // A seat number too high for the car is cut to its last seat, and the selection also moves on
    // a car. A car without seats gives -1 here, which selectNextCar turns into seat 0.
    if (selectedCar != -1 && selectedSeat >= trains->getSeatCount(selectedTrain, selectedCar)) {
        selectedSeat = trains->getSeatCount(selectedTrain, selectedCar) - 1;
        selectNextCar();
    } else if (carChangeDue) {
        selectNextCar();
    }
}

// Searches from the car after the current one and tries each car once, the current one last, so a
// train with a single seated car keeps it. Starting from -1 tries car 0 first.
void SimRide::selectNextCar() {
    RenderTrainContainer* trains = trainContainer();
    if (trains == nullptr || document == nullptr) {
        return;
    }
    seatFilter.reset();
    seatAccelerations = vx3d::Vector3();
    seatFrameValid = false;
    // The selected train can be -1 or out of range; both count as a train without cars and clear
    // the selection.
    const int carCount = selectedTrain >= 0 && selectedTrain < document->trains().getTrainCount()
                             ? document->trains().getTrain(selectedTrain)->getCarCount()
                             : 0;
    if (carCount <= 0) {
        selectedCar = selectedSeat = -1;
        return;
    }
    for (int tried = 0; tried < carCount; ++tried) {
        selectedCar = selectedCar + 1 >= carCount ? 0 : selectedCar + 1;
        const int seats = trains->getSeatCount(selectedTrain, selectedCar);
        if (seats > 0) {
            // The seat number carries over between cars where possible: seat 3 entering a car with
            // 2 seats becomes seat 1, and -1 becomes seat 0.
            if (selectedSeat == -1) {
                selectedSeat = 0;
            } else if (selectedSeat >= seats) {
                selectedSeat = seats - 1;
            }
            return;
        }
    }
    // No car has a seat. The seat matrix code tests for -1 and uses the identity instead.
    selectedCar = selectedSeat = -1;
}

// Sets the selection one step before the wanted place and lets selectNextTrain and selectNextCar
// advance onto it, so their wrapping and seat checks apply here too.
void SimRide::selectFirstSeat() {
    RenderTrainContainer* trains = trainContainer();
    if (!simState().screensaverMode || trains == nullptr || document == nullptr) {
        // From -1 throughout, the two steps end on train 0, its first car with seats, and seat 0.
        // Without trains all three stay at -1.
        selectedTrain = selectedCar = selectedSeat = -1;
        selectNextTrain();
        selectNextCar();
        return;
    }
    selectedTrain = -1;
    selectNextTrain();
    // Without any train the selection is still -1, which must not reach getTrain.
    if (selectedTrain < 0) {
        return;
    }
    const int carCount = document->trains().getTrain(selectedTrain)->getCarCount();
    // Cars without seats at either end are left out of the range; first stays -1 if the train has
    // no seats at all.
    int first = -1;
    int last = -1;
    for (int car = 0; car < carCount; ++car) {
        if (trains->getSeatCount(selectedTrain, car) > 0) {
            last = car;
            if (first < 0) {
                first = car;
            }
        }
    }
    if (first >= 0) {
        int chosen = first;
        // Values other than 1, 2 and 3 take the first seated car. In mode 3 both ends can be
        // drawn: first 1 and last 4 give a remainder of 0 to 3, so car 1 to 4. A seatless car
        // drawn in between is skipped by selectNextCar.
        switch (settings().seatmode) {
        case 1: chosen = last; break;
        case 2: chosen = vx3d::randomNumber() % 2 == 0 ? last : first; break;
        case 3: chosen = vx3d::randomNumber() % (last - first + 1) + first; break;
        default: break;
        }
        selectedCar = chosen - 1;
        const int seats = trains->getSeatCount(selectedTrain, chosen);
        selectedSeat = seats > 0 ? vx3d::randomNumber() % seats - 1 : -1;
    }
    selectNextCar();
}

// Answers false and leaves out untouched when no simulation runs. While one runs the answer is
// true even without a selected seat; out is then the identity with the same 0.22 shift applied.
bool SimRide::getSeatMatrix(vx3d::Matrix4& out) const {
    if (!simulationRunning()) {
        return false;
    }
    RenderTrainContainer* trains = trainContainer();
    if (trains != nullptr && selectedTrain >= 0 && selectedCar >= 0 && selectedSeat >= 0) {
        trains->getSeatMatrix(selectedTrain, selectedCar, selectedSeat, out);
    } else {
        out.setIdentity();
    }
    out.translate(0.0f, -0.22f, 0.0f);
    return true;
}

// Feeds the seat's frame and the length of the previous step to the filter, which updates
// seatAccelerations for updateCamera to display. When there is no frame the accelerations keep
// their last values.
void SimRide::runStepHook(float previousStep) {
    seatFrameValid = getSeatMatrix(seatFrame);
    if (seatFrameValid) {
        seatFilter.update(seatFrame, previousStep, seatAccelerations);
    }
}

// Yields a rotation only; from serves just to find the direction, and the callers bring in the
// position through the view's getViewMatrix afterwards. The eye looks along -z, so a direction of
// (0, 0, -1) gives no turn and (-1, 0, 0) gives a yaw of 90 degrees.
void SimRide::lookAt(const vx3d::Vector3& from, const vx3d::Vector3& to, vx3d::Matrix4& rotation) const {
    vx3d::Vector3 d = vx3d::Vector3::difference(to, from);
    // Two coinciding points have no direction; the x axis stands in for it.
    d.normalizeOr(vx3d::Vector3(1.0f, 0.0f, 0.0f));
    rotation.setIdentity();
    rotation.rotateY(std::atan2(-d.x, -d.z));
    rotation.rotateX(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)));
    // The turns so far describe the eye in the world, while a view matrix needs the opposite
    // mapping.
    rotation.invertRigid();
}

// Picks a random spot beside the track, ahead of the selected train. A spot is kept for at least 4
// s, then given up for one more than 30 m away, and after 12 s for whatever is drawn. moveNow
// skips all of these tests.
void SimRide::placeTrackingView(bool paused) {
    TrackingView& tracking = *trackingView;
    const uint32_t now = currentFrameTime;
    if (!tracking.moveNow && (paused || now - tracking.lastMoveTime <= kTrackingMinStay)) {
        return;
    }
    const float length = document->spline().getTrackLength();
    const bool trainSelected = selectedTrain >= 0 && selectedTrain < document->trains().getTrainCount();
    float t;
    if (trainSelected) {
        const Train& train = *document->trains().getTrain(selectedTrain);
        // Aims where the train is about to be: at speed 20 the spot lies 34 + 3 = 37 ahead, at -10
        // it lies 20 behind. A standing train counts as moving forward.
        t = train.position + assemblyOffset + 1.7f * train.speed + (train.speed > -0.001f ? 3.0f : -3.0f);
    } else {
        t = randomUnit() * length;
    }
    const bool closed = document->trains().simulation().closedCircuit != 0 || document->spline().isClosed();
    // A length near zero would break the division below. The negated comparison also catches a
    // length that is not a number.
    if (!(length > 2.4e-7f) || !std::isfinite(t)) {
        t = 0.0f;
    } else if (t > length) {
        // A closed track wraps: with length 500, 530 becomes 30. An open one stops at its end. The
        // second test catches rounding in the wrap.
        t = closed ? t - std::floor(t / length) * length : length;
        if (t > length) {
            t = length;
        }
    } else if (t < 0.0f) {
        // The floor is negative here, so -20 on a closed track of length 500 becomes -20 + 500 =
        // 480.
        t = closed ? t - std::floor(t / length) * length : 0.0f;
        if (t < 0.0f) {
            t = 0.0f;
        }
    }
    // Gives -7 to -1 or 1 to 7, so the camera does not stand on the track's centre line.
    const float side = awayFromZero((randomUnit() - 0.5f) * 12.0f);
    float height = randomUnit();
    const CoasterStyle* style = document->getStyle();
    if (style == nullptr || !style->isWooden()) {
        const TrackType* type = style != nullptr ? style->getTrackType() : nullptr;
        // Allows spots below the track. After scaling, 0.3 gives -1.5 to 3.5 and the inverted
        // track's 0.7 gives -3.5 to 1.5, so mostly below. Wooden track skips this and keeps the
        // camera above; a missing style is treated as not wooden.
        height -= type != nullptr && type->isInverted() ? 0.7f : 0.3f;
    }
    height = awayFromZero(height * 5.0f);
    vx3d::Matrix4 frame;
    vx3d::Vector3 unused;
    vx3d::Vector3 candidate(side, height, 0.0f);
    // If the track has no frame at t, the bare offsets serve as the position.
    if (document->spline().getFrameAtDistance(t, &frame, &unused)) {
        candidate = frame.transformPoint(candidate);
    }
    if (!tracking.moveNow) {
        const double jump = vx3d::Vector3::difference(candidate, tracking.position).length();
        // Up to the maximum stay, a near candidate is dropped and a fresh one is drawn on the next
        // call.
        if (!(jump > kTrackingMinJump) && now - tracking.lastMoveTime <= kTrackingMaxStay) {
            return;
        }
    }
    tracking.moveNow = false;
    tracking.lastMoveTime = now;
    tracking.position = candidate;
    FlyView::applyGroundRule(document.get(), tracking.position);
    tracking.lastDistance = t;
    cameraJumped = true;
}

// Runs once the frame's time and step are known. It advances the simulation first, then reads the
// train's speed, frame and forces, and last builds viewMatrix and eyePosition, so that the picture
// shows the positions just computed.
void SimRide::updateCamera() {
    const bool running = simulationRunning();
    const bool paused = simulationPaused();
    if (running && !paused) {
        vx3d::updateGameObjects(static_cast<int>(currentFrameTime), simulationStep);
        if (scene != nullptr) {
            scene->advanceTime(simulationStep);
        }
    }

    RenderTrainContainer* trains = trainContainer();
    const bool trainSelected = running && selectedTrain >= 0 && selectedTrain < document->trains().getTrainCount();
    if (trainSelected) {
        const Train& train = *document->trains().getTrain(selectedTrain);
        trainSpeed = train.speed;
        if (selectedCar >= 0 && selectedCar < train.getCarCount()) {
            carFrame = train.getCar(selectedCar)->frame;
            assemblyOffset = 0.0f;
            if (train.getGearCount() > 0) {
                // Gears are assigned to cars in rotation: with 3 gears, car 4 uses gear 1.
                // placeTrackingView adds the offset to the train's position.
                const Gear* gear = train.getGear(selectedCar % train.getGearCount());
                assemblyOffset = gear->segmentIndex >= 0 ? gear->offset : 0.0f;
            }
        } else {
            carFrame.setIdentity();
            // Without a valid car there is nothing to ride on, so the free camera takes over, with
            // no message.
            currentView = flyView.get();
        }
    } else {
        trainSpeed = 0.0f;
        carFrame.setIdentity();
        if (running) {
            currentView = flyView.get();
        }
    }

    if (running && !paused) {
        // The vertical axis is negated so that an acceleration of -9.81665 reads as +1 g. While
        // paused, the last forces stay on display.
        gVertical = seatAccelerations.y / -kGravity;
        gLateral = seatAccelerations.x / kGravity;
        gLongitudinal = seatAccelerations.z / kGravity;
    }
    if (simulationCrashed) {
        // The trains stand where the failed step left them; their speeds are what they had
        // before it, not what anyone on board feels. Nothing moves: no speed, no shaking, no
        // wind, and the forces of a seat at rest.
        trainSpeed = 0.0f;
        resetDisplayedForces();
    }

    // Unlike getSeatMatrix, this neither lowers the seat by 0.22 nor asks whether the simulation
    // runs.
    const auto seatMatrix = [&](vx3d::Matrix4& m) {
        if (trains != nullptr && selectedTrain >= 0 && selectedCar >= 0 && selectedSeat >= 0) {
            trains->getSeatMatrix(selectedTrain, selectedCar, selectedSeat, m);
        } else {
            m.setIdentity();
        }
    };
    const CoasterStyle* style = document != nullptr ? document->getStyle() : nullptr;
    const float shakeStrength = style != nullptr ? style->getCameraShakeStrength() : 1.0f;

    switch (currentViewKind()) {
    case RideViewKind::Ride:
    case RideViewKind::FlyBy:
    case RideViewKind::Pursuit: {
        if (!running) {
            break;
        }
        const RideViewKind kind = currentViewKind();
        vx3d::Matrix4 m;
        seatMatrix(m);
        // Fly-by shifts the seat's own matrix, so the eye turns and banks with the car. Pursuit
        // keeps only the seat's position, elements 12 to 14, so its offset stays along the world's
        // axes and the horizon stays level.
        if (kind == RideViewKind::FlyBy) {
            m.translateFull(flyByView->offset.x, flyByView->offset.y, flyByView->offset.z);
        } else if (kind == RideViewKind::Pursuit) {
            vx3d::Matrix4 placed = vx3d::Matrix4::makeTranslation(m[12], m[13], m[14]);
            placed.translate(pursuitView->offset.x, pursuitView->offset.y, pursuitView->offset.z);
            m = placed;
        }
        eyePosition.set(m[12], m[13], m[14]);
        viewMatrix = m;
        viewMatrix.invertRigid();
        // Pursuit is not fixed to the car and is not shaken; a paused ride stands still in every
        // view.
        if (kind != RideViewKind::Pursuit && !paused && settings().shock) {
            shake.add(viewMatrix, trainSpeed, shakeStrength);
        }
        // The look angles go on after the view matrix is complete, so they turn the eye in place.
        viewMatrix.preRotateY(currentView->yaw);
        viewMatrix.preRotateX(currentView->pitch);
        if (kind == RideViewKind::Ride) {
            // The shift grows by 6 per car, from 6 for car 0 to 18 for car 2. Inverting the
            // product turns it into a world position.
            vx3d::Matrix4 ahead = vx3d::Matrix4::makeTranslation(0.0f, 0.0f, -6.0f * static_cast<float>(selectedCar + 1));
            vx3d::Matrix4 combined;
            ahead.multiply(viewMatrix, combined);
            combined.invertRigid();
            windPosition.set(combined[12], combined[13], combined[14]);
        }
        break;
    }
    case RideViewKind::Fly:
        flyView->getViewMatrix(viewMatrix, eyePosition);
        cameraJumped = true;
        break;
    case RideViewKind::Target: {
        // The target camera stands where the fly camera is, which is why switchView moves flyView
        // when it chooses this view.
        targetView->position = flyView->position;
        if (!running) {
            flyView->getViewMatrix(viewMatrix, eyePosition);
            break;
        }
        const vx3d::Vector3 car(carFrame[12], carFrame[13], carFrame[14]);
        const float distance = static_cast<float>(vx3d::Vector3::difference(car, eyePosition).length());
        // Narrows with distance: at 21 m the divisor is 1 + 20 x 0.05 = 2, giving 32.5 degrees.
        // The limit of 1 degree is reached at 1281 m.
        fieldOfView = distance > 1.0f ? std::max(1.0f, kTargetBaseFov / (1.0f + (distance - 1.0f) * 0.05f))
                                      : kTargetBaseFov;
        simState().projectionDirty = true;
        // The squared ratio of the half-angle tangents compares the areas seen: 32.5 degrees
        // against 65 gives about 0.21.
        const double ratio = std::tan(fieldOfView * 0.5 * 3.14159265358979323846 / 180.0) / std::tan(kHalfTargetFov);
        zoomFactor = static_cast<float>(ratio * ratio);
        lookAt(eyePosition, car, viewMatrix);
        targetView->getViewMatrix(viewMatrix, eyePosition);
        break;
    }
    case RideViewKind::Tracking: {
        if (!running) {
            trackingView->position = flyView->position;
            viewMatrix.setIdentity();
            trackingView->getViewMatrix(viewMatrix, eyePosition);
            break;
        }
        placeTrackingView(paused);
        const vx3d::Vector3 car(carFrame[12], carFrame[13], carFrame[14]);
        if (trainSelected) {
            lookAt(trackingView->position, car, viewMatrix);
        } else {
            // Without a train the camera faces along -z, which lookAt turns into no rotation at
            // all.
            const vx3d::Vector3 ahead = vx3d::Vector3::sum(trackingView->position, vx3d::Vector3(0.0f, 0.0f, -1.0f));
            lookAt(trackingView->position, ahead, viewMatrix);
        }
        trackingView->getViewMatrix(viewMatrix, eyePosition);
        break;
    }
    }
}

// Draws a new view among the allowed ones, then draws blur and time scale whether or not the view
// changed. The answer tells only about the view.
bool SimRide::switchView() {
    const SimSettings& s = settings();
    struct Candidate {
        RideViewKind kind;
        bool allowed;
    };
    const Candidate all[] = {
        {RideViewKind::Ride, s.allowrideview},       {RideViewKind::FlyBy, s.allowflybyview},
        {RideViewKind::Pursuit, s.allowpursuitview}, {RideViewKind::Target, s.allowtargetview},
        {RideViewKind::Tracking, s.allowtrackingview},
    };
    RideViewKind candidates[5];
    int count = 0;
    for (const Candidate& c : all) {
        // Leaving out the current view makes each pick a real change. The count can therefore be
        // 0, and the remainder below must not be taken then.
        if (c.allowed && view(c.kind) != currentView) {
            candidates[count++] = c.kind;
        }
    }
    if (count > 0) {
        const RideViewKind kind = candidates[vx3d::randomNumber() % count];
        if (kind == RideViewKind::FlyBy || kind == RideViewKind::Pursuit) {
            FlyByView& v = kind == RideViewKind::FlyBy ? *flyByView : *pursuitView;
            // The base moves the random range off centre. Fly-by x runs from -2.4 to 5.6 before
            // awayFromZero; pursuit runs from -8 to 32 on each axis.
            const float base = kind == RideViewKind::FlyBy ? 0.3f : 0.2f;
            const float sx = kind == RideViewKind::FlyBy ? 8.0f : 40.0f;
            const float sy = kind == RideViewKind::FlyBy ? 3.0f : 40.0f;
            const float sz = kind == RideViewKind::FlyBy ? 20.0f : 40.0f;
            // Separate statements fix the order of the three draws; as arguments of one call their
            // order would be unspecified.
            const float x = (randomUnit() - base) * sx;
            const float y = (randomUnit() - base) * sy;
            const float z = (randomUnit() - base) * sz;
            v.offset.set(awayFromZero(x), y, awayFromZero(z));
            // Points the eye back at the seat. An offset of (0, 3, 4) gives a pitch of about 37
            // degrees and a yaw of 0, since the eye is behind and already faces forward.
            v.pitch = std::atan2(v.offset.y, std::sqrt(v.offset.z * v.offset.z + v.offset.x * v.offset.x));
            v.yaw = std::atan2(-v.offset.x, v.offset.z);
        } else if (kind == RideViewKind::Target) {
            const float x = (randomUnit() - 0.5f) * 200.0f;
            const float y = randomUnit() * 50.0f;
            const float z = (randomUnit() - 0.5f) * 200.0f;
            flyView->position.set(x, y, z);
            FlyView::applyGroundRule(document.get(), flyView->position);
        }
        // Indexed by the value of the kind, so the keys must stay in the order of RideViewKind.
        const char* keys[] = {"sim.gui.msg.onboardview", "sim.gui.msg.flyview",    "sim.gui.msg.flybyview",
                              "sim.gui.mgs.pursuitview", "sim.gui.msg.targetview", "sim.gui.msg.trackingview"};
        selectView(kind, keys[static_cast<int>(kind)]);
    }
    bool slowMotionChosen = false;
    if (s.randommotionblur) {
        // About one call in ten starts the blur, and half of those also run at quarter speed if
        // slow motion is allowed. The flag then keeps the general draw below from overruling that
        // choice.
        if (randomUnit() > 0.9f) {
            enableMotionBlur(false);
            if (s.randomslowmotion) {
                timeScale = randomUnit() > 0.5f ? 0.25f : 1.0f;
                slowMotionChosen = true;
            }
        } else {
            fadeOutMotionBlur();
        }
    }
    if (s.randomslowmotion && !slowMotionChosen) {
        // A draw that misses also matters: it returns the ride to normal speed after an earlier
        // slow motion.
        timeScale = randomUnit() > 0.9f ? 0.25f : 1.0f;
    }
    return count > 0;
}
