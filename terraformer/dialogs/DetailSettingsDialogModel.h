#pragma once
#include <string>

namespace terraformer {

// Control ids of the Terrain Detail Settings dialog.
enum DetailSettingsControlId : int {
    kMediumDetailButton = 1001,
    kHighDetailButton = 1002,
    kDetailWidthSlider = 1107,
    kDetailDepthSlider = 1108,
    kKeepEqualBox = 1109,
    kLowDetailButton = 1110,
    kDetailWidthLabel = 1111,
    kDetailDepthLabel = 1112,
    kDetailWidthCellLabel = 1113,
    kDetailDepthCellLabel = 1114,
    kPolygonCountLabel = 1115,
};

inline constexpr int kDetailSideMinimum = 32;
inline constexpr int kDetailSideMaximum = 512;

// What the Terrain Detail Settings dialog holds, without a window: the grid's width and depth
// in points (32..512), kept equal while "Keep Width and Depth Equal" is checked (it opens
// checked), and the labels that describe them.
class DetailSettingsDialogModel {
public:
    DetailSettingsDialogModel(int width, int depth);

    void setSliderValue(int sliderId, int value);
    int sliderValue(int sliderId) const;
    bool keepEqual() const { return equal; }
    void setKeepEqual(bool checked) { equal = checked; }
    // Low, Medium and High Detail set both sides to 64, 128 and 256.
    void pressPreset(int buttonId);
    // "%d" points, "%0.2fm / %0.2fft" cell sizes, the grid's triangle count.
    std::string labelText(int labelId) const;

    int width() const { return widthPoints; }
    int depth() const { return depthPoints; }

private:
    int widthPoints;
    int depthPoints;
    bool equal = true;
};

} // namespace terraformer
