#pragma once
#include "model/catalogue/CoasterStyle.h"
#include "model/catalogue/StyleTable.h"

// The rails of a make whose geometry is not part of this catalogue yet: only its id. It has no
// rails, so nothing is drawn or tied for it.
class PendingTrackType : public TrackType {
public:
    explicit PendingTrackType(int typeId) : typeId(typeId) {}

    int getTypeId() const override { return typeId; }
    int getRailCount(const TrackTypeSegment& segment) const override;
    const vx3d::Vector3* getRailPoint(int index, const TrackTypeSegment& segment) const override;
    float getTieSpacing() const override;
    vx3d::Vector3 getHeartlineOffset(const TrackTypeSegment& segment) const override;

private:
    int typeId;
    vx3d::Vector3 origin;
};

// A style known by its id and its table row whose make is not built yet. It answers the table's
// constants and the base defaults, reports itself unsupported and builds no trains, rather than
// passing itself off as another style, so a track of this style keeps its id when saved.
class PendingCoasterStyle final : public CoasterStyle {
public:
    explicit PendingCoasterStyle(const StyleRecord& record);

    const StyleRecord& getRecord() const { return record; }

    int getStyleId() const override;
    const TrackType* getTrackType() const override;
    int getDefaultCarCount() const override;
    const char* getDisplayName() const override;
    std::string getComment() const override;
    const char* getPreviewImage() const override;
    float getHeartlineHeight() const override;
    bool isWooden() const override;
    const char* getLockText() const override;
    const char* getUnlockText() const override;
    float getCameraShakeStrength() const override;
    void applyDefaultSettings(Properties& environment) const override;
    uint32_t getMinFileVersion() const override;
    const char* getCarModel(int carIndex, int carCount) const override;
    const char* getBogieModel(int carIndex, int carCount) const override;
    bool canChangeCarCount() const override;
    bool isSupported() const override;

protected:
    Train* createTrain(int trainIndex, int carCount, bool improvedFriction) const override;

private:
    const StyleRecord& record;
    PendingTrackType trackType;
};
