/*
 * Answers a style's questions from its table row, paired with a track type that has no rails. The
 * row is held by reference, so it must outlive the style, as the rows of the static style table
 * do. The default settings are chosen by the row's station kind and come from the shared wooden or
 * steel functions.
 */
#include "model/catalogue/PendingCoasterStyle.h"

#include "model/catalogue/CatalogueServices.h"
#include "model/catalogue/SteelCoasterStyle.h"
#include "model/catalogue/WoodenCoasterStyle.h"
#include "model/services/GlobalServices.h"

int PendingTrackType::getRailCount(const TrackTypeSegment&) const { return 0; }

// Points at a member, so the result is valid only while this track type lives; the index is
// ignored.
const vx3d::Vector3* PendingTrackType::getRailPoint(int, const TrackTypeSegment&) const { return &origin; }

// Any positive spacing: with no rails there are no ties to place.
float PendingTrackType::getTieSpacing() const { return 1.0f; }

vx3d::Vector3 PendingTrackType::getHeartlineOffset(const TrackTypeSegment&) const { return vx3d::Vector3(); }

PendingCoasterStyle::PendingCoasterStyle(const StyleRecord& record) : record(record), trackType(record.trackTypeId) {}

int PendingCoasterStyle::getStyleId() const { return record.id; }

const TrackType* PendingCoasterStyle::getTrackType() const { return &trackType; }

int PendingCoasterStyle::getDefaultCarCount() const { return record.defaultCarCount; }

const char* PendingCoasterStyle::getDisplayName() const { return record.displayName; }

std::string PendingCoasterStyle::getComment() const {
    // Reads the first character, so a row's key must not be null, unlike the lock and unlock
    // texts. A row without a comment skips the language lookup.
    if (record.commentKey[0] == '\0') {
        return std::string();
    }
    return getLocalizedText(record.commentKey);
}

const char* PendingCoasterStyle::getPreviewImage() const { return record.previewImage; }

float PendingCoasterStyle::getHeartlineHeight() const { return record.heartlineHeight; }

bool PendingCoasterStyle::isWooden() const { return record.wooden; }

const char* PendingCoasterStyle::getLockText() const { return record.lockText; }

const char* PendingCoasterStyle::getUnlockText() const { return record.unlockText; }

float PendingCoasterStyle::getCameraShakeStrength() const { return record.cameraShakeStrength; }

void PendingCoasterStyle::applyDefaultSettings(Properties& environment) const {
    // The station column decides, not the wooden flag: ids 34 and 35 have a wooden station but
    // answer false to isWooden.
    if (record.station == StationKind::Wooden) {
        applyWoodenStationDefaults(environment);
        return;
    }
    // PendingTrackType keeps the base chain placement, so chain kind 0 and its sound are what get
    // set here.
    applySteelDefaultSettings(environment, trackType);
}

uint32_t PendingCoasterStyle::getMinFileVersion() const { return record.minFileVersion; }

const char* PendingCoasterStyle::getCarModel(int, int) const { return ""; }

const char* PendingCoasterStyle::getBogieModel(int, int) const { return ""; }

bool PendingCoasterStyle::canChangeCarCount() const { return record.canChangeCarCount; }

bool PendingCoasterStyle::isSupported() const { return false; }

Train* PendingCoasterStyle::createTrain(int, int, bool) const { return nullptr; }
