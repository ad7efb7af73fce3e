/*
 * Keeps the window rectangle and the bar layout in the settings store, and checks stored values
 * before they are used. Each load or save opens the store and destroys it again, and the saves
 * flush before that. Loading does not judge the values: placementToRestore and isUsableBarLayout
 * do, and they work on their arguments alone.
 */
#include "editor/shell/WindowPlacement.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "editor/base/EditorProgram.h"
#include "engine/platform/Settings.h"

namespace {

constexpr int kScreenMargin = 100;
constexpr const char* kBarLayoutValue = "General";

} // namespace

std::optional<WindowRect> loadWindowPlacement() {
    vx3d::system::Settings* store = openSettingsStore();
    WindowRect rect;
    // Reading stops at the first missing value; the partly filled rectangle is then discarded.
    const bool found = store->getInt("winx1", rect.left) && store->getInt("winy1", rect.top) &&
                       store->getInt("winx2", rect.right) && store->getInt("winy2", rect.bottom);
    vx3d::system::destroySettings(store);
    return found ? std::optional<WindowRect>(rect) : std::nullopt;
}

void saveWindowPlacement(const WindowRect& rect) {
    vx3d::system::Settings* store = openSettingsStore();
    store->setInt("winx1", rect.left);
    store->setInt("winy1", rect.top);
    store->setInt("winx2", rect.right);
    store->setInt("winy2", rect.bottom);
    store->flush();
    vx3d::system::destroySettings(store);
}

std::optional<WindowRect> placementToRestore(const std::optional<WindowRect>& stored, int screenWidth,
                                             int screenHeight) {
    // A width or height of zero is refused too, not only inverted edges.
    if (!stored || stored->right <= stored->left || stored->bottom <= stored->top) {
        return std::nullopt;
    }
    WindowRect rect = *stored;
    // The left and top edges move first because the minimum size is measured from them. On a
    // screen 1920 wide, a stored 1900 to 2000 becomes left 1820, then right 2170. Negative left
    // and top edges are kept.
    rect.left = std::min(rect.left, screenWidth - kScreenMargin);
    rect.top = std::min(rect.top, screenHeight - kScreenMargin);
    rect.right = std::max(rect.right, rect.left + kMinFrameWidth);
    rect.bottom = std::max(rect.bottom, rect.top + kMinFrameHeight);
    return rect;
}

std::string loadBarLayout() {
    vx3d::system::Settings* store = openSettingsStore();
    std::string layout;
    store->getString(kBarLayoutValue, layout);
    vx3d::system::destroySettings(store);
    return layout;
}

void saveBarLayout(const std::string& layout) {
    vx3d::system::Settings* store = openSettingsStore();
    store->setString(kBarLayoutValue, layout);
    store->flush();
    vx3d::system::destroySettings(store);
}

bool isUsableBarLayout(const std::string& layout, const std::vector<std::string>& knownPanes) {
    constexpr const char* kLayoutStart = "layout2|";
    // rfind from position 0 can match only at the start, so this is a prefix test.
    if (layout.rfind(kLayoutStart, 0) != 0) {
        return false;
    }
    std::set<std::string> named;
    std::istringstream parts(layout.substr(std::char_traits<char>::length(kLayoutStart)));
    std::string part;
    while (std::getline(parts, part, '|')) {
        // Doubled separators leave empty parts; these and the dock sizes name no pane.
        if (part.empty() || part.rfind("dock_size(", 0) == 0) {
            continue;
        }
        if (part.rfind("name=", 0) != 0) {
            return false;
        }
        // 5 is the length of "name=". In "name=View;x" the semicolon is at 9, so 4 characters are
        // taken; without one, the rest of the part is the name.
        const std::string name = part.substr(5, part.find(';') == std::string::npos ? std::string::npos : part.find(';') - 5);
        // The insert fails for a name seen before, so a pane listed twice refuses the layout.
        if (std::find(knownPanes.begin(), knownPanes.end(), name) == knownPanes.end() || !named.insert(name).second) {
            return false;
        }
    }
    // The names are known and distinct by now, so equal counts mean no pane is left out, provided
    // knownPanes has no duplicates.
    return named.size() == knownPanes.size();
}
