/*
 * Supplies the names, models, textures and station figures that set the classic coaster apart from
 * its base style. Whatever is not answered here, such as the default car count, the heartline
 * height and train creation, comes from SchwarzkopfStyle.
 */
#include "model/catalogue/schwarzkopf/SchwarzkopfClassicStyle.h"

#include "model/catalogue/TrainParts.h"

int SchwarzkopfClassicStyle::getStyleId() const { return 0; }

// Returns this class's own member; the base class's trackType still exists in the object but is
// not used here. The pointer stays valid as long as this style does.
const TrackType* SchwarzkopfClassicStyle::getTrackType() const { return &classicTrackType; }

const char* SchwarzkopfClassicStyle::getDisplayName() const { return "Classic Steel Looping"; }

const char* SchwarzkopfClassicStyle::getPreviewImage() const { return "update16/schwarzkopf/editor/schwarzkopfLS.jpg"; }

const char* SchwarzkopfClassicStyle::getCarTexturePattern() const { return "classicloopingcartexture_%02d.png"; }

const char* SchwarzkopfClassicStyle::getCarModel(int carIndex, int carCount) const {
    return frontMiddleRearModel(carIndex, carCount, "update16/schwarzkopf/frontcar_classic.vxpm",
                                "update16/schwarzkopf/middlecar_classic.vxpm", "update16/schwarzkopf/rearcar_classic.vxpm");
}

const char* SchwarzkopfClassicStyle::getBogieModel(int, int) const {
    return "update16/schwarzkopf/schwarzkopfbogey_loopingstar.vxpm";
}

const char* SchwarzkopfClassicStyle::getWheelTexture(int index) const {
    static const char* const kWheels[] = {"update16/schwarzkopf/ls_wheela.jpg", "update16/schwarzkopf/ls_wheelb.jpg",
                                          "update16/schwarzkopf/ls_wheelc.jpg", "update16/schwarzkopf/ls_wheeld.jpg"};
    return wheelTextureOf(kWheels, index);
}

void SchwarzkopfClassicStyle::getCarGeometry(CarGeometry& geometry) const {
    // Differs from the modern station in the third and fourth arguments: 0.45 and -0.7 instead of
    // 0.55 and -0.3.
    setStationGeometry(geometry, 1.6f, 0.45f, -0.7f, 2.8f);
}
