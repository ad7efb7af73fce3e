/*
 * Shows a track's key figures and passes the user's choices on to the graph layout. The
 * constructor fills the read-outs and boxes from the record, then creates the layout if there is a
 * document. Box changes and zoom presses act on the layout at once, while the record changes only
 * in store.
 */
#include "editor/dialogs/StatisticsDialogModel.h"

#include <string>

#include "editor/base/EditorOptions.h"
#include "model/document/TrackDocument.h"

// Leaves 10 pixels at the left, right and bottom and 100 at the top. A client area of 562 by 413
// gives 542 by 303, the same as kInitialGraphRect.
StatisticsDialogModel::Rect StatisticsDialogModel::graphRectForClient(int clientWidth, int clientHeight) {
    return Rect{10, 100, clientWidth - 20, clientHeight - 110};
}

StatisticsDialogModel::StatisticsDialogModel(StatisticsSettings& settings) : settings(settings) {
    const TrackDocument* document = settings.document;
    char length[64];
    editorOptions().unitSystem->formatLength(document != nullptr ? document->spline().getTrackLength() : 0.0f, 2,
                                             sizeof length, length);
    control(kTrackLength).text = length;
    control(kTrainCount).text = std::to_string(document != nullptr ? document->trains().getTrainCount() : 0);
    control(kBlockCount).text = std::to_string(document != nullptr ? document->trains().getBlockCount() : 0);
    control(kHeightPlan).checked = settings.showHeightProfile != 0;
    control(kBlockBorders).checked = settings.showBlockBorders != 0;
    if (document != nullptr) {
        graph = std::make_unique<StatisticsGraphLayout>(*document);
        // The options are read from the boxes, so these must be set before the layout is created.
        graph->showHeightProfile = isChecked(kHeightPlan);
        graph->showBlockBorders = isChecked(kBlockBorders);
        // The layout starts with a client size of 0, so it needs this call before its scroll
        // ranges and visible part mean anything.
        graph->setClientSize(kInitialGraphRect.width, kInitialGraphRect.height);
    }
}

void StatisticsDialogModel::onChecked(int id) {
    if (graph == nullptr) {
        return;
    }
    if (id == kHeightPlan) {
        graph->showHeightProfile = isChecked(kHeightPlan);
    } else if (id == kBlockBorders) {
        graph->showBlockBorders = isChecked(kBlockBorders);
    }
}

void StatisticsDialogModel::onPressed(int id) {
    if (graph == nullptr) {
        return;
    }
    switch (id) {
    case kZoomInX: graph->zoomInX(); break;
    case kZoomOutX: graph->zoomOutX(); break;
    case kZoomInY: graph->zoomInY(); break;
    case kZoomOutY: graph->zoomOutY(); break;
    default: break;
    }
}

void StatisticsDialogModel::store() {
    // Reads the boxes and not the layout, so the options are kept even when there is no document.
    settings.showHeightProfile = isChecked(kHeightPlan) ? 1 : 0;
    settings.showBlockBorders = isChecked(kBlockBorders) ? 1 : 0;
}
