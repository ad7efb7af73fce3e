#include "editor/base/UIRefresh.h"

namespace {

bool updateRequested = false;
UIRefresher installedRefresher = nullptr;

} // namespace

void requestUIUpdate() { updateRequested = true; }
bool isUIUpdateRequested() { return updateRequested; }
void clearUIUpdateRequest() { updateRequested = false; }

void setUIRefresher(UIRefresher refresher) { installedRefresher = refresher; }

void refreshUI() {
    if (installedRefresher != nullptr) {
        installedRefresher();
    }
}
