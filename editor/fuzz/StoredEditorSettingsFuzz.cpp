// Arbitrary bytes as the editor's stored settings, used the way the editor uses them: the same
// text stands for the editor's key (window placement and bar layout) and for the recent-file
// list that the editor shares with the terrain editor. The placement to restore must be a
// rectangle the frame can take, the layout check must answer, and the list must read and take
// a new entry. Seed with testdata/settings.
// Seeds: testdata/settings
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/document/RecentFileList.h"
#include "editor/shell/MenuTable.h"
#include "editor/shell/WindowPlacement.h"
#include "engine/fuzz/PrivateTempFolder.h"
#include "engine/platform/FileSettings.h"
#include "engine/platform/Log.h"
#include "engine/platform/RecentFileStore.h"

namespace {

// The panes the main frame lays out: its tool bars, the position bar and the view.
const std::vector<std::string>& framePanes() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const ToolBarLayout& bar : toolBarLayouts()) {
            list.emplace_back(bar.paneName);
        }
        list.emplace_back("PositionBar");
        list.emplace_back("EditView");
        return list;
    }();
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > vx3d::system::FileSettings::kMaxFileBytes) {
        return 0;
    }
    static const std::string root = [] {
        vx3d::setLogEnabled(false);
        ::setenv("XDG_CONFIG_HOME", privateTempFolder().c_str(), 1);
        return vx3d::system::getUserSettingsRoot();
    }();
    const std::string editorKey = "Software/Tarvelon Coasters/Tarvelon Editor";
    writePrivateTempFile("tarvelon/" + editorKey + ".settings", data, size);
    writePrivateTempFile("tarvelon/" + editorKey + "/Recent File List.settings", data, size);

    for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{0, 0}}) {
        if (const std::optional<WindowRect> rect = placementToRestore(loadWindowPlacement(), width, height)) {
            if (rect->width() < kMinFrameWidth || rect->height() < kMinFrameHeight) {
                std::abort();
            }
        }
    }
    isUsableBarLayout(loadBarLayout(), framePanes());

    RecentFileList recent(root);
    const std::vector<std::string> entries = recent.read();
    if (entries.size() > RecentFileList::kMaxEntries) {
        std::abort();
    }
    if (size % 8 == 0) {  // a store write ends in fsyncs: only now and then
        // The list holds a path in the store's own listed form (absolute, normalised), so the
        // check asks the store for that form rather than spelling it here.
        const std::string added = "C:\\tracks\\fuzz.vxtrack";
        if (!recent.add(added) || recent.read().front() != vx3d::system::recentFileEntryOf(added)) {
            std::abort();
        }
    }
    return 0;
}
