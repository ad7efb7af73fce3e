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

// The terrain's grid as it is. A track's terrain keeps cells of its own size and may have
// fewer than 32 points a side; any other size is made by a resize, with 1024 / n unit cells.
struct DetailGrid {
    int width = 0;
    int depth = 0;
    float cellSizeX = 0.0f;
    float cellSizeZ = 0.0f;
};

// What the Terrain Detail Settings dialog holds, without a window: the grid's width and depth
// in points, kept equal while "Keep Width and Depth Equal" is checked (it opens checked), and
// the labels that describe them. It opens on the given size as it is; a slider or preset
// keeps a side to 32..512. While the size is the terrain's own the cell labels show the
// terrain's cells, otherwise the cells a resize would make.
class DetailSettingsDialogModel {
public:
    DetailSettingsDialogModel(int width, int depth, const DetailGrid& terrainGrid = {});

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
    std::string cellSizeText(int points, float ownCellSize) const;

    int widthPoints;
    int depthPoints;
    DetailGrid grid;
    bool equal = true;
};

} // namespace terraformer
