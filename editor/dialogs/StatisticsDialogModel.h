#pragma once
#include <string>

#include "editor/dialogs/StatisticsSettings.h"

// The coaster statistics dialog without a window: the three read-outs, the two check boxes,
// the dialog's smallest size and where the graph sits in it. The graph's own layout is
// StatisticsGraphLayout, owned by the graph window.
class StatisticsDialogModel {
public:
    // Control ids, used as the view's window ids.
    enum ControlId {
        kIdTrackLength = 1073,
        kIdTrainCount = 1074,
        kIdBlockCount = 1075,
        kIdHeightPlan = 1120,
        kIdBlockBorders = 1126,
        kIdZoomInX = 1127,
        kIdZoomOutX = 1128,
        kIdZoomInY = 1129,
        kIdZoomOutY = 1130,
        kIdGraph = 420,
    };
    static constexpr int kMinWidth = 570;  // the dialog's smallest outer size, pixels
    static constexpr int kMinHeight = 440;

    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Rect&) const = default;
    };
    // Where the graph is created: (10, 100) to (552, 403).
    static constexpr Rect kInitialGraphRect{10, 100, 542, 303};
    // Where the graph goes when the dialog's client area has the given size.
    static Rect graphRectForClient(int clientWidth, int clientHeight);

    // Reads the track length, the train and block counts of the record's document (zero
    // without one) and the two options.
    explicit StatisticsDialogModel(StatisticsSettings& settings);

    // The length with 2 decimals and the unit name of the current unit system; whole numbers.
    const std::string& getTrackLengthText() const { return trackLengthText; }
    const std::string& getTrainCountText() const { return trainCountText; }
    const std::string& getBlockCountText() const { return blockCountText; }

    // The check boxes "&Height-plan" and "&Block borders".
    bool showHeightProfile = true;
    bool showBlockBorders = false;

    // OK: the two check boxes go into the record. Cancel writes nothing.
    void ok();

private:
    StatisticsSettings& settings;
    std::string trackLengthText;
    std::string trainCountText;
    std::string blockCountText;
};
