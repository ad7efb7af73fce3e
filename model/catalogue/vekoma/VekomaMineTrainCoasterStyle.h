#pragma once
#include "model/catalogue/WoodenCoasterStyle.h"
#include "model/catalogue/vekoma/VekomaMineTrainTrackType.h"
#include "model/train/FrontBalancedCar.h"
#include "model/train/ImprovedFrictionGear.h"

// The Vekoma mine train, editor only: style 34 with cars only, style 35 with a locomotive at the
// front of every train, whose car rides on two extra large bogies. One class; the constructor
// fixes which. It keeps the wooden station and tunnels but is a steel ride.
class VekomaMineTrainCoasterStyle : public WoodenCoasterStyle {
public:
    explicit VekomaMineTrainCoasterStyle(bool hasLocomotive);

    int getStyleId() const override;
    const TrackType* getTrackType() const override;
    int getDefaultCarCount() const override;
    const char* getDisplayName() const override;
    // The motorbike's comment.
    std::string getComment() const override;
    const char* getPreviewImage() const override;
    float getHeartlineHeight() const override;
    bool isWooden() const override;
    const char* getCarTexturePattern() const override;
    uint32_t getMinFileVersion() const override;
    const char* getCarModel(int carIndex, int carCount) const override;
    // Over the gears in the order added, couplers and the locomotive's bogies included.
    const char* getBogieModel(int gearIndex, int gearCount) const override;
    const char* getWheelTexture(int index) const override;
    void getCarGeometry(CarGeometry& geometry) const override;
    void getCarSpacing(TunnelParameters& tunnel) const override;

    bool hasLocomotive() const { return locomotive; }

protected:
    Train* createTrain(int trainIndex, int carCount, bool improvedFriction) const override;

private:
    VekomaMineTrainTrackType trackType;
    bool locomotive;
};

// Every mine train car, the locomotive's included.
class VekomaMineTrainCar : public FrontBalancedCar {
public:
    void drawDebug(DebugLines& lines) const override;
};

class VekomaMineTrainGear : public ImprovedFrictionGear {
public:
    using ImprovedFrictionGear::ImprovedFrictionGear;

    void drawDebug(DebugLines& lines) const override;
};
