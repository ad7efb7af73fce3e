#pragma once
#include <cstdint>
#include <string>

#include "model/catalogue/CarGeometry.h"
#include "model/catalogue/PlatformParameters.h"
#include "model/catalogue/TrackType.h"
#include "model/catalogue/TunnelParameters.h"

class Properties;
class Train;

// One ride model of one coaster make: it embeds the TrackType of its rails, builds the trains
// and answers every question the rest of the system asks about the model. Nearly every
// operation is a constant, a file name (relative to the data folder) or the fill of a caller's
// record, which keeps every field the style does not name. A style holds no state that changes
// after construction. The operations are declared in the catalogue's slot order.
class CoasterStyle {
public:
    CoasterStyle() = default;
    virtual ~CoasterStyle() = default;
    CoasterStyle(const CoasterStyle&) = delete;
    CoasterStyle& operator=(const CoasterStyle&) = delete;

    virtual int getStyleId() const = 0;
    // The style's own (most derived) track type.
    virtual const TrackType* getTrackType() const = 0;

    // One complete train; the caller owns it. The car count is clamped to 1..32 first (1 where
    // the style does not let the user change it), so no train is ever built without gears or a
    // car without its rear gear.
    Train* buildTrain(int trainIndex, int carCount, bool improvedFriction) const;

    virtual int getDefaultCarCount() const = 0;
    virtual const char* getDisplayName() const = 0;
    // The localized description, or the empty text.
    virtual std::string getComment() const;
    virtual const char* getPreviewImage() const = 0;
    // Metres above the rail; negative for hanging trains.
    virtual float getHeartlineHeight() const;
    virtual bool isWooden() const;
    // Language keys of the editor commands that lock and unlock spinning or swivelling seats.
    virtual const char* getLockText() const;
    virtual const char* getUnlockText() const;
    virtual float getCameraShakeStrength() const;
    // Writes the station texture defaults into the document's environment (and, for steel
    // styles, the chain sound into the global property store).
    virtual void applyDefaultSettings(Properties& environment) const;
    virtual const char* getWoodTexture() const;
    // A printf pattern with one %02d where the style has numbered car textures.
    virtual const char* getCarTexturePattern() const;
    // The oldest track file version that may hold this style.
    virtual uint32_t getMinFileVersion() const;
    virtual const char* getCarModel(int carIndex, int carCount) const = 0;
    virtual const char* getBogieModel(int carIndex, int carCount) const = 0;
    // The four frames (0-3) of the turning wheel; null for any other index.
    virtual const char* getWheelTexture(int index) const;
    virtual void getCarGeometry(CarGeometry& geometry) const;
    virtual void getCarSpacing(TunnelParameters& tunnel) const;
    virtual void getBrakePlatform(PlatformParameters& platform) const;
    virtual void getLiftPlatform(PlatformParameters& platform) const;
    virtual bool canChangeCarCount() const;

    // The car count buildTrain uses for a request.
    int clampCarCount(int requested) const;

protected:
    // Builds the train of an already clamped car count (1..32).
    virtual Train* createTrain(int trainIndex, int carCount, bool improvedFriction) const = 0;
};
