/*
 * Turns the plug-in list into menu items, each with an id made of a first id plus a running count.
 * The scene overload reduces each record to its bits and name, and the list overload builds the
 * model from those alone. findPlugInWithCapability walks the same list in the same order, so for a
 * single capability bit an item's offset from its first id can serve as n, as long as the list has
 * not changed since the menus were built.
 */
#include "editor/shell/PlugInMenus.h"

#include "editor/base/EditorOptions.h"
#include "editor/plugins/VXPlugIn.h"
#include "editor/scene/VXScene.h"
#include "editor/shell/MenuTable.h"
#include "engine/core/VX3DEngine.h"
#include "model/services/GlobalServices.h"

namespace {

// The id range includes both ends, hence the 1.
constexpr int kMaxToolItems = kCmdLastToolPlugIn - kCmdFirstToolPlugIn + 1;

void addFileItems(const std::vector<PlugInMenuSource>& plugIns, uint32_t capability, int32_t firstId,
                  std::vector<PlugInMenuItem>& items) {
    int count = 0;
    for (const PlugInMenuSource& plugIn : plugIns) {
        // Only matching plug-ins advance the count, so the ids have no gaps; matches beyond the
        // limit are dropped.
        if ((plugIn.capabilities & capability) != 0 && count < kMaxFilePlugIns) {
            items.push_back({firstId + count, plugIn.name});
            ++count;
        }
    }
}

} // namespace

PlugInMenus buildPlugInMenus(bool converterPresent, const std::vector<PlugInMenuSource>& plugIns) {
    PlugInMenus menus;
    for (const PlugInMenuSource& plugIn : plugIns) {
        // The tests are independent, so a plug-in with several capabilities appears in several
        // menus.
        if ((plugIn.capabilities & VX_PLUGIN_IS_AUTO_SUPPORT) != 0 &&
            menus.autoSupportItems.size() < static_cast<size_t>(kMaxAutoSupportItems)) {
            // The size before the push is the item's offset: 0 for the first, which is also the
            // checked one.
            const auto k = static_cast<int32_t>(menus.autoSupportItems.size());
            menus.autoSupportItems.push_back({kCmdFirstAutoSupportGenerator + k, plugIn.name, k == 0});
        }
        if ((plugIn.capabilities & VX_PLUGIN_IS_TOOL) != 0 && menus.toolItems.size() < static_cast<size_t>(kMaxToolItems)) {
            const auto j = static_cast<int32_t>(menus.toolItems.size());
            menus.toolItems.push_back({kCmdFirstToolPlugIn + j, plugIn.name});
        }
    }
    if (menus.autoSupportItems.empty()) {
        menus.autoSupportItems.push_back({kCmdFirstAutoSupportGenerator, "none available", false, false});
    }

    if (converterPresent) {
        menus.fileAdditions.push_back({kCmdImportDesign, getLocalizedText("edit.menu.importrct")});
    }
    addFileItems(plugIns, VX_PLUGIN_CAN_IMPORT, kCmdFirstImportPlugIn, menus.fileAdditions);
    addFileItems(plugIns, VX_PLUGIN_CAN_EXPORT, kCmdFirstExportPlugIn, menus.fileAdditions);
    if (!menus.fileAdditions.empty()) {
        // A default item has id 0, which makes it the separator.
        menus.fileAdditions.push_back({});
    }
    return menus;
}

PlugInMenus buildPlugInMenus(const VXScene& scene) {
    std::vector<PlugInMenuSource> sources;
    for (const std::unique_ptr<VXPlugIn>& plugIn : scene.getPlugInRegistry().getPlugIns()) {
        sources.push_back({plugIn->getCapabilities(), plugIn->getName()});
    }
    return buildPlugInMenus(scene.getPlugInRegistry().getRCTPlugIn() != nullptr, sources);
}

PlugInMenus installPlugInsForMenus() {
    VXScene* scene = getScene();
    if (scene == nullptr) {
        return buildPlugInMenus(false, {});
    }
    scene->getPlugInRegistry().installPlugIns(vx3d::getBasePath(), editorOptions().pluginsFolder);
    return buildPlugInMenus(*scene);
}

VXPlugIn* findPlugInWithCapability(const VXScene& scene, uint32_t capability, int32_t n) {
    int32_t count = 0;
    for (const std::unique_ptr<VXPlugIn>& plugIn : scene.getPlugInRegistry().getPlugIns()) {
        // All the bits asked for must be set; a negative n matches nothing and ends in null.
        if ((plugIn->getCapabilities() & capability) == capability) {
            if (count == n) {
                return plugIn.get();
            }
            ++count;
        }
    }
    return nullptr;
}
