/*
 * Turns the flat menu layout and the command table into wx menus, once as the whole menu bar and
 * once as a context-menu copy of a single top-level popup. Both builders walk mainMenuLayout() in
 * order, where popup and end entries nest like brackets, and look items up with findCommand. Ids
 * pass through wxIdOf on their way into wx, so an event handler has to translate them back. The
 * plug-ins' entries are merged in while the bar is built, and the recent-file submenu is handed
 * back empty for the caller to fill.
 */
#include "editor/wx/frame/MenuBuilder.h"

#include <string>
#include <vector>

#include "editor/shell/MenuTable.h"
#include "editor/shell/PlugInMenus.h"
#include "editor/shell/ShellServices.h"
#include "wxui/WxText.h"
#include "editor/wx/frame/WxCommandIds.h"
#include "engine/core/Properties.h"
#include "model/services/GlobalServices.h"

namespace {

// A context menu item's text: Undo and Redo take the texts the refresh keeps under
// "edit.menu.undo" and "edit.menu.redo" (the menu bar's, naming the step); the others their
// own through the language lookup.
std::string contextMenuItemText(int32_t commandId, const std::string& itemText) {
    const char* key = commandId == kCmdUndo ? "edit.menu.undo" : commandId == kCmdRedo ? "edit.menu.redo" : nullptr;
    const Properties* properties = getGlobalProperties();
    // A null key, missing properties and a text not yet stored all end in the language lookup
    // below.
    if (const char* text = key != nullptr && properties != nullptr ? properties->getString(key) : nullptr) {
        return text;  // stored unescaped by the refresh
    }
    return localizeMenuItemText(itemText);
}

// label replaces the table's text when given.
void appendCommand(wxMenu& menu, int32_t id, bool german, const std::string* label = nullptr) {
    const CommandEntry* command = findCommand(id);
    // An id without a table entry adds nothing to the menu.
    if (command == nullptr) {
        return;
    }
    const char* text = german ? command->german : command->english;
    // wx accepts a check mark only on an item created as checkable, so the kind has to be settled
    // here.
    menu.Append(wxIdOf(id), toWx(label != nullptr ? *label : std::string(text)), toWx(command->prompt),
                isCheckCommand(*command) ? wxITEM_CHECK : wxITEM_NORMAL);
}

void appendPlugInItem(wxMenu& menu, const PlugInMenuItem& item, bool checkable) {
    if (item.isSeparator()) {
        menu.AppendSeparator();
        return;
    }
    const CommandEntry* command = findCommand(item.id);
    // Unlike in appendCommand, an id without a table entry still gets its item, just with an empty
    // help text.
    wxMenuItem* added = menu.Append(wxIdOf(item.id), toWx(item.label), command != nullptr ? toWx(command->prompt) : wxString(),
                                    checkable ? wxITEM_CHECK : wxITEM_NORMAL);
    // Check on a plain item would fail a wx assertion.
    if (checkable) {
        added->Check(item.checked);
    }
    added->Enable(item.enabled);
}

} // namespace

MainMenuBar buildMainMenuBar(const PlugInMenus& plugIns, bool german) {
    MainMenuBar result;
    result.bar = new wxMenuBar;
    // open and titles are parallel stacks, pushed at a popup entry and popped at its end entry.
    // For popup A, popup B, end, end, the first end hangs B into A and the second puts A on the
    // bar.
    std::vector<wxMenu*> open;
    std::vector<wxString> titles;
    for (const MenuLayoutEntry& entry : mainMenuLayout()) {
        switch (entry.kind) {
        case MenuLayoutEntry::kPopup:
            open.push_back(new wxMenu);
            titles.push_back(toWx(german ? entry.german : entry.english));
            break;
        case MenuLayoutEntry::kEnd: {
            wxMenu* menu = open.back();
            open.pop_back();
            // An empty stack after the pop means the menu just closed was a top-level one.
            if (open.empty()) {
                result.bar->Append(menu, titles.back());
            } else {
                open.back()->AppendSubMenu(menu, titles.back());
            }
            // Popped only now because both branches above still read the title.
            titles.pop_back();
            break;
        }
        case MenuLayoutEntry::kSeparator:
            open.back()->AppendSeparator();
            break;
        case MenuLayoutEntry::kItem:
            // This one layout entry expands to the plug-ins' file entries followed by the
            // recent-file submenu.
            if (entry.id == kCmdFirstRecentFile) {
                for (const PlugInMenuItem& item : plugIns.fileAdditions) {
                    appendPlugInItem(*open.back(), item, false);
                }
                result.recentFiles = new wxMenu;
                open.back()->AppendSubMenu(result.recentFiles,
                                           toWx(german ? findCommand(kCmdFirstRecentFile)->german
                                                       : findCommand(kCmdFirstRecentFile)->english));
            } else if (entry.id == kCmdFirstAutoSupportGenerator) {
                // The first generator id brings in the plug-ins' whole list. The following ids of
                // the range, up to kMaxAutoSupportItems - 1 above it, fall into the empty branch
                // below, so the layout's own entries for them never show.
                for (const PlugInMenuItem& item : plugIns.autoSupportItems) {
                    appendPlugInItem(*open.back(), item, true);
                }
            } else if (entry.id > kCmdFirstAutoSupportGenerator &&
                       entry.id < kCmdFirstAutoSupportGenerator + kMaxAutoSupportItems) {
                // the generators were added with the first item
            } else {
                appendCommand(*open.back(), entry.id, german);
            }
            break;
        }
    }
    // Done after the loop because Insert needs the menus before its position to exist. With tools
    // present, the menus from kPlugInsMenuPosition on sit one place further right, so a fixed bar
    // position is not valid in both cases.
    if (!plugIns.toolItems.empty()) {
        auto* tools = new wxMenu;
        for (const PlugInMenuItem& item : plugIns.toolItems) {
            appendPlugInItem(*tools, item, false);
        }
        const MenuLayoutEntry& title = plugInsMenuTemplate().front();
        result.bar->Insert(kPlugInsMenuPosition, tools, toWx(german ? title.german : title.english));
    }
    return result;
}

wxMenu* buildEditContextMenu(bool german) {
    auto* menu = new wxMenu;
    // Starts at -1 so that the first top-level popup gets index 0.
    int popup = -1;
    int depth = 0;
    for (const MenuLayoutEntry& entry : mainMenuLayout()) {
        if (entry.kind == MenuLayoutEntry::kPopup) {
            // Only a popup met at depth 0 counts. If the first popup holds a submenu, depth goes
            // 1, 2, 1, 0 while the index stays 0, and the next popup becomes 1.
            if (depth++ == 0) {
                ++popup;
            }
            continue;
        }
        if (entry.kind == MenuLayoutEntry::kEnd) {
            --depth;
            continue;
        }
        // Popup entries create no wxMenu here, so items of a submenu inside the chosen popup would
        // land flat in the same menu.
        if (popup != kEditMenuIndex) {
            continue;
        }
        if (entry.kind == MenuLayoutEntry::kSeparator) {
            menu->AppendSeparator();
        } else if (const CommandEntry* command = findCommand(entry.id)) {
            const std::string label = contextMenuItemText(entry.id, german ? command->german : command->english);
            appendCommand(*menu, entry.id, german, &label);
        }
    }
    return menu;
}
