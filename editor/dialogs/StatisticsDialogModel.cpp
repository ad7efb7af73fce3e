#include "editor/dialogs/StatisticsDialogModel.h"

#include "editor/shell/EditorOptions.h"
#include "model/document/TrackDocument.h"

StatisticsDialogModel::Rect StatisticsDialogModel::graphRectForClient(int clientWidth, int clientHeight) {
    return Rect{10, 100, clientWidth - 20, clientHeight - 110};
}

StatisticsDialogModel::StatisticsDialogModel(StatisticsSettings& settings)
    : showHeightProfile(settings.showHeightProfile != 0),
      showBlockBorders(settings.showBlockBorders != 0),
      settings(settings) {
    const TrackDocument* document = settings.document;
    char length[64];
    editorOptions().unitSystem->formatLength(document != nullptr ? document->getTrackLength() : 0.0f, 2,
                                             sizeof length, length);
    trackLengthText = length;
    trainCountText = std::to_string(document != nullptr ? document->getTrainCount() : 0);
    blockCountText = std::to_string(document != nullptr ? document->getBlockCount() : 0);
}

void StatisticsDialogModel::ok() {
    settings.showHeightProfile = showHeightProfile ? 1 : 0;
    settings.showBlockBorders = showBlockBorders ? 1 : 0;
}
