#pragma once
#include "model/catalogue/CoasterStyle.h"

// Base of every steel style: the steel station and the chain sound of the track type's lift.
class SteelCoasterStyle : public CoasterStyle {
public:
    // Station keys into the environment; the chain sound (by the track type's chain kind) into
    // the global property store, whichever store the environment is.
    void applyDefaultSettings(Properties& environment) const override;
};

// The steel defaults of a style on this track type: station keys into the environment, the
// chain sound of the track type's chain kind into the global property store (when installed).
void applySteelDefaultSettings(Properties& environment, const TrackType& trackType);
