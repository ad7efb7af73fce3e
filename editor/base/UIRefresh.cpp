/*
 * Keeps one flag for a pending refresh, so several requests before a clear count as one.
 */
#include "editor/base/UIRefresh.h"

#include "editor/base/EditorContext.h"

namespace {

bool updateRequested = false;

} // namespace

void requestUIUpdate() { updateRequested = true; }
bool isUIUpdateRequested() { return updateRequested; }
void clearUIUpdateRequest() { updateRequested = false; }

// Leaves the pending flag untouched; clearing it is a separate call.
void refreshUI(EditorContext& context) {
    if (UIRefresher refresher = context.getUIRefresher()) {
        refresher();
    }
}
