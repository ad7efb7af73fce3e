#pragma once
#include <vector>

#include "model/catalogue/TrackType.h"
#include "model/tests/support/LayoutTrackType.h"

// A track type for the track renderers' tests: the layout fake's settable device spacings and
// gaps, plus a settable tie spacing, device lengths, variant names and inversion.
class FakeTrackType : public LayoutTrackType {
public:
    float getTieSpacing() const override { return tieSpacing; }
    float getBrakeLength() const override { return brakeLength; }
    const char* getVariantName(int index) const override {
        return index >= 0 && index < static_cast<int>(variantNames.size()) ? variantNames[static_cast<size_t>(index)]
                                                                          : nullptr;
    }
    bool isInverted() const override { return inverted; }

    float tieSpacing = 1.25f;
    float brakeLength = 2.0f;
    std::vector<const char*> variantNames{"plain", "with ties"};
    bool inverted = false;
};
