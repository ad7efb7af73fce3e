#pragma once
#include <string>

namespace terraformer {

// A dialog that chooses one whole number on a slider whose label shows it ("%d"): Marker Area
// and Auto Smooth Strength. OK hands value() to the shell's setting.
struct SliderDialogSetup {
    int sliderId;
    int labelId;
    int minimum;
    int maximum;
};

inline constexpr SliderDialogSetup kMarkerAreaDialog{1046, 1045, 1, 20};
inline constexpr SliderDialogSetup kSmoothStrengthDialog{1043, 1044, 1, 10};

class SliderDialogModel {
public:
    // Opens at the current setting, kept to the slider's range.
    SliderDialogModel(const SliderDialogSetup& setup, int current);

    void setValue(int value);
    int value() const { return position; }
    std::string labelText() const { return std::to_string(position); }
    const SliderDialogSetup& setup() const { return dialog; }

private:
    SliderDialogSetup dialog;
    int position;
};

} // namespace terraformer
