#pragma once
#include "model/catalogue/CoasterStyle.h"

// Base of the wooden styles (and of the mine train, which keeps the wooden station but is not
// wooden): the wooden station. The chain sound is left alone: wooden trains bring their own.
class WoodenCoasterStyle : public CoasterStyle {
public:
    bool isWooden() const override;
    void applyDefaultSettings(Properties& environment) const override;
};

void applyWoodenStationDefaults(Properties& environment);
