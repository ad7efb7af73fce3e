#pragma once
#include "model/train/BackBalancedCar.h"
#include "model/train/FrontBalancedCar.h"
#include "model/train/ImprovedFrictionGear.h"

// The wooden styles' gears. Without improved friction each runs with its class's coefficients:
// the plain gear's times the class's factors, in single precision; with it, the improved
// friction's share.
class WoodyGCIGear : public ImprovedFrictionGear {
public:
    WoodyGCIGear();
    using ImprovedFrictionGear::ImprovedFrictionGear;

    void drawDebug(DebugLines& lines) const override;
};

class WoodyMorganGear : public WoodyGCIGear {
public:
    WoodyMorganGear();
    using WoodyGCIGear::WoodyGCIGear;
};

class WoodyPTC2Gear : public ImprovedFrictionGear {
public:
    WoodyPTC2Gear();
    using ImprovedFrictionGear::ImprovedFrictionGear;

    void drawDebug(DebugLines& lines) const override;
};

class WoodyPTC3Gear : public WoodyPTC2Gear {
public:
    WoodyPTC3Gear();
    using WoodyPTC2Gear::WoodyPTC2Gear;
};

// The GCI lead piece (car 0), on its front gear.
class WoodyGCIFirstCar : public FrontBalancedCar {
public:
    void drawDebug(DebugLines& lines) const override;
};

// Every further GCI car, on its rear gear.
class WoodyGCICar : public BackBalancedCar {
public:
    void drawDebug(DebugLines& lines) const override;
};

// The PTC passenger cars, four and six seats.
class WoodyPTC2Car : public FrontBalancedCar {
public:
    void drawDebug(DebugLines& lines) const override;
};

class WoodyPTC3Car : public FrontBalancedCar {
public:
    void drawDebug(DebugLines& lines) const override;
};

// The wheel truck behind each PTC passenger car, on the same two gears.
class WoodyPTCGearCar : public BackBalancedCar {
public:
    void drawDebug(DebugLines&) const override {}
};

// The Morgan front wheel set (car 0).
class WoodyMorganFrontWheelSet : public FrontBalancedCar {
public:
    void drawDebug(DebugLines&) const override {}
};

class WoodyMorganFirstCar : public BackBalancedCar {
public:
    void drawDebug(DebugLines& lines) const override;
};

class WoodyMorganCar : public BackBalancedCar {
public:
    void drawDebug(DebugLines& lines) const override;
};
