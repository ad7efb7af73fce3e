/*
 * Builds the menu bar from five helpers, one for each top-level menu. Every command item carries
 * its command's id shifted down by itemIdOf; the frame binds one handler over the whole shifted
 * range, shifts the id back with commandIdOf and passes it to the shell, so no item needs a
 * handler here. The port later finds items by the same shifted ids to grey, tick or rename them.
 * Ownership runs upwards: a submenu belongs to its menu, a menu to the bar, and the bar to the
 * frame it is set on, hence the plain new.
 */
#include "terraformer/wx/TerraformerMenu.h"

#include <wx/menu.h>

#include <string>

#include "terraformer/shell/CommandIds.h"

namespace terraformer {

namespace {

wxMenu* fileMenu() {
    auto* menu = new wxMenu;
    menu->Append(itemIdOf(kCmdNew), "&New...");
    menu->Append(itemIdOf(kCmdOpenTrack), "&Open Track...");
    menu->Append(itemIdOf(kCmdSaveTrack), "&Save Track");
    menu->Append(itemIdOf(kCmdSaveTrackAs), "Save Track &As...");
    menu->Append(itemIdOf(kCmdSaveWithoutTerrain), "Save &Without Terrain...");
    menu->AppendSeparator();
    auto* import = new wxMenu;
    import->Append(itemIdOf(kCmdImportTerrainFile), "&Terrain File...");
    import->Append(itemIdOf(kCmdImportFromTrack), "&From Track File...");
    import->Append(itemIdOf(kCmdImportTerragen), "Terra&gen Terrain...");
    menu->AppendSubMenu(import, "&Import");
    // Not named after its caption like the import submenu above, because export is a C++ keyword.
    auto* exportMenu = new wxMenu;
    exportMenu->Append(itemIdOf(kCmdExportTerrainFile), "&Terrain File...");
    menu->AppendSubMenu(exportMenu, "&Export");
    menu->AppendSeparator();
    menu->Append(itemIdOf(kCmdRideInSim), "&Ride In Sim...");
    menu->AppendSeparator();
    // Each slot has its own command id, so the port's setCommandText can later replace the
    // placeholder of one slot without touching the others. The placeholder must not be empty:
    // wxWidgets takes an empty label only for its stock ids.
    for (int slot = 0; slot < 8; ++slot) {
        menu->Append(itemIdOf(recentFileCommand(slot)), "-- empty --");
    }
    menu->AppendSeparator();
    menu->Append(itemIdOf(kCmdExit), "E&xit");
    return menu;
}

wxMenu* editMenu() {
    auto* menu = new wxMenu;
    menu->Append(itemIdOf(kCmdUndo), "&Undo");
    menu->AppendSeparator();
    // A check item, because the port's setCommandChecked passes over items that are not checkable;
    // a plain item would never show its tick.
    menu->AppendCheckItem(itemIdOf(kCmdAutoSmooth), "Auto &Smooth");
    menu->Append(itemIdOf(kCmdSmoothStrength), "Smooth S&trength...");
    auto* sizes = new wxMenu;
    sizes->AppendCheckItem(itemIdOf(kCmdMarkerSizeCustom), "&Custom...");
    // The ten size commands must have consecutive ids: size 1 is kCmdMarkerSize1 itself and size
    // 10 is kCmdMarkerSize1 + 9. They are check items, not radio items, so the toolkit does not
    // clear the old tick when another size is chosen; each tick has to be set or cleared by its
    // own id.
    for (int size = 1; size <= 10; ++size) {
        sizes->AppendCheckItem(itemIdOf(kCmdMarkerSize1 + size - 1), "Size " + std::to_string(size));
    }
    menu->AppendSubMenu(sizes, "&Marker Area");
    menu->AppendSeparator();
    menu->Append(itemIdOf(kCmdMarkArea), "Mar&k Area");
    menu->Append(itemIdOf(kCmdMarkTrackPath), "Mark Track &Path");
    menu->Append(itemIdOf(kCmdConvertPrimaryMarkers), "Con&vert Primary Markers");
    menu->Append(itemIdOf(kCmdClearAllMarkers), "C&lear All Markers");
    menu->AppendSeparator();
    menu->Append(itemIdOf(kCmdSmoothArea), "Smooth &Area");
    menu->Append(itemIdOf(kCmdErodeArea), "&Erode Area");
    menu->Append(itemIdOf(kCmdFlattenArea), "&Flatten Area");
    menu->Append(itemIdOf(kCmdMakeWalkway), "Make &Walkway");
    menu->Append(itemIdOf(kCmdMakeWaterway), "Make Wate&rway");
    menu->Append(itemIdOf(kCmdCutTrackPath), "C&ut Track Path");
    menu->AppendSeparator();
    menu->Append(itemIdOf(kCmdApplyFilter), "Apply F&ilter...");
    menu->Append(itemIdOf(kCmdAdjustHeight), "Adjust &Height...");
    return menu;
}

// These are all check items. The toolkit flips the tick by itself on a click, so the mark agrees
// with the program's state only when it is set again from that state.
wxMenu* viewMenu() {
    auto* menu = new wxMenu;
    menu->AppendCheckItem(itemIdOf(kCmdStayAboveGround), "&Stay Above Ground");
    menu->AppendCheckItem(itemIdOf(kCmdMarkers), "&Markers");
    menu->AppendCheckItem(itemIdOf(kCmdDetailUnderlay), "&Detail Underlay");
    menu->AppendCheckItem(itemIdOf(kCmdWater), "&Water");
    menu->AppendCheckItem(itemIdOf(kCmdTrack), "&Track");
    menu->AppendCheckItem(itemIdOf(kCmdShowAreaBoundary), "Show VXArea &Boundry");
    return menu;
}

wxMenu* terrainMenu() {
    auto* menu = new wxMenu;
    menu->Append(itemIdOf(kCmdTerrainSettings), "&Settings...");
    menu->Append(itemIdOf(kCmdGenerator), "&Generator...");
    menu->Append(itemIdOf(kCmdCreateTexture), "Create &Texture...");
    return menu;
}

wxMenu* helpMenu() {
    auto* menu = new wxMenu;
    menu->Append(itemIdOf(kCmdHelpIndex), "&Index...");
    auto* web = new wxMenu;
    web->Append(itemIdOf(kCmdTerraformerUpdates), "Check for &Terraformer Updates");
    web->Append(itemIdOf(kCmdTarvelonUpdates), "Check for Tarvelon &Updates");
    web->Append(itemIdOf(kCmdWebSite), "Tarvelon &Website");
    web->Append(itemIdOf(kCmdCoasterWebSite), "Tarvelon &Coaster Website");
    menu->AppendSubMenu(web, "On The &Web");
    menu->AppendSeparator();
    menu->Append(itemIdOf(kCmdAbout), "&About");
    return menu;
}

} // namespace

// The order of the calls is the order of the menus from left to right.
wxMenuBar* createTerraformerMenuBar() {
    auto* bar = new wxMenuBar;
    bar->Append(fileMenu(), "&File");
    bar->Append(editMenu(), "&Edit");
    bar->Append(viewMenu(), "&View");
    bar->Append(terrainMenu(), "&Terrain");
    bar->Append(helpMenu(), "&Help");
    return bar;
}

} // namespace terraformer
