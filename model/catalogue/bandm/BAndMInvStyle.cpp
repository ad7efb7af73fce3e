/*
 * Turns the sit-down style into one whose cars hang below the track. Negative heights for the
 * heartline, tunnel and walkways move everything under the rails, and the wheel textures, default
 * car count and train assembly come from the base. createTrain passes hanging car classes to
 * buildTrainOf.
 */
#include "model/catalogue/bandm/BAndMInvStyle.h"

#include "model/catalogue/TrainParts.h"
#include "model/catalogue/bandm/BAndMCar.h"

int BAndMInvStyle::getStyleId() const { return 4; }

// Points into this style object, so the track type lives only as long as the style does.
const TrackType* BAndMInvStyle::getTrackType() const { return &invertedTrackType; }

const char* BAndMInvStyle::getDisplayName() const { return "Inverted Coaster (4-Seat)"; }

const char* BAndMInvStyle::getPreviewImage() const { return "update16/bandm/editor/16inverted.jpg"; }

float BAndMInvStyle::getHeartlineHeight() const { return -1.1f; }

float BAndMInvStyle::getCameraShakeStrength() const { return 0.6f; }

const char* BAndMInvStyle::getCarTexturePattern() const { return "twistedinvertedcartexture_%02d.png"; }

const char* BAndMInvStyle::getCarModel(int carIndex, int carCount) const {
    return frontMiddleRearModel(carIndex, carCount, "update16/bandm/bminvertfront.vxpm",
                                "update16/bandm/bminvertmiddle.vxpm", "update16/bandm/bminvertback.vxpm");
}

const char* BAndMInvStyle::getBogieModel(int, int) const { return "update16/bandm/invertedbogey.vxpm"; }

void BAndMInvStyle::getCarGeometry(CarGeometry& geometry) const {
    setStationGeometry(geometry, 2.4f, -1.8f, -2.0f, 3.1f);
}

// The offset is negative because the tunnel has to enclose cars below the track; the sit-down
// style uses +0.9.
void BAndMInvStyle::getCarSpacing(TunnelParameters& tunnel) const { setModelTunnel(tunnel, 1.85f, 0.0f, -0.9f); }

void BAndMInvStyle::getBrakePlatform(PlatformParameters& platform) const { setWalkway(platform, 0.8f, -2.3f, true); }

void BAndMInvStyle::getLiftPlatform(PlatformParameters& platform) const { setWalkway(platform, 0.9f, -2.0f, true); }

Train* BAndMInvStyle::createTrain(int, int carCount, bool improvedFriction) const {
    // There is no cone car here, so the front car counts towards carCount: eight cars are one
    // front car plus seven.
    return buildTrainOf([]() -> DoubleSuspendedCar* { return new BAndMInvFrontCar(); },
                        []() -> DoubleSuspendedCar* { return new BAndMInvCar(); }, carCount - 1, carCount,
                        improvedFriction);
}
