#pragma once
#include <cstdint>
#include <string>
#include <vector>

class VXScene;

// The menu entries the installed plug-ins add, as a model the window layer turns into menus.

// A menu item of the model; a separator has id 0.
struct PlugInMenuItem {
    int32_t id = 0;
    std::string label;
    bool checked = false;
    bool enabled = true;
    bool isSeparator() const { return id == 0; }
};

struct PlugInMenus {
    // Inserted into the File menu before the recent files, in this order, ending with a
    // separator when there is anything at all.
    std::vector<PlugInMenuItem> fileAdditions;
    // The Auto Support Generator popup's items from kCmdFirstAutoSupportGenerator on.
    std::vector<PlugInMenuItem> autoSupportItems;
    // The Plug-Ins popup's items from kCmdFirstToolPlugIn on; no popup when empty. It goes into the menu bar
    // at kPlugInsMenuPosition with the title "Plug-Ins".
    std::vector<PlugInMenuItem> toolItems;
};

// What a plug-in record offers the menus: its capability bits and its menu name.
struct PlugInMenuSource {
    uint32_t capabilities = 0;
    std::string name;
};

// The model for the converter's presence and the plug-ins in list order: "Import RCT track..."
// (its language text), eight importers and eight exporters in the File menu; up to five
// generators (the first checked; "none available", disabled, without any); up to sixteen tools.
PlugInMenus buildPlugInMenus(bool converterPresent, const std::vector<PlugInMenuSource>& plugIns);
// The same from the scene's converter and plug-in records (installed before).
PlugInMenus buildPlugInMenus(const VXScene& scene);
// Installs the converter of the program folder and the plug-ins of the plugins folder into the
// scene, then answers their menus (those of nothing without a scene).
PlugInMenus installPlugInsForMenus();

// The scene's n-th plug-in (from 0, in list order) with all of the capability bits; null when
// there are not that many.
class VXPlugIn;
VXPlugIn* findPlugInWithCapability(const VXScene& scene, uint32_t capability, int32_t n);
