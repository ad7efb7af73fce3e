#pragma once
#include <memory>

#include "editor/dialogs/DialogModel.h"
#include "editor/dialogs/StatisticsGraphLayout.h"
#include "editor/dialogs/StatisticsSettings.h"

// The coaster statistics dialog without a window: the three read-outs, the two check boxes,
// the zoom buttons and the graph's layout (which the graph window paints), the dialog's
// smallest size and where the graph sits in it.
class StatisticsDialogModel : public DialogModel {
public:
    enum ControlId {
        kTrackLength = 1073,
        kTrainCount = 1074,
        kBlockCount = 1075,
        kHeightPlan = 1120,
        kBlockBorders = 1126,
        kZoomInX = 1127,
        kZoomOutX = 1128,
        kZoomInY = 1129,
        kZoomOutY = 1130,
        kGraph = 420,  // the graph window's child id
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

    // Reads the track length (2 decimals and the unit name of the current unit system), the
    // train and block counts of the record's document and the two options; lays out the graph
    // of the document (none without a document: the read-outs then show zero).
    explicit StatisticsDialogModel(StatisticsSettings& settings);

    // The graph's layout, null without a document. The boxes and zoom buttons act on it.
    StatisticsGraphLayout* getGraph() { return graph.get(); }

protected:
    void onChecked(int id) override;
    void onPressed(int id) override;
    // OK: the two boxes go into the record.
    void store() override;

private:
    StatisticsSettings& settings;
    std::unique_ptr<StatisticsGraphLayout> graph;
};
