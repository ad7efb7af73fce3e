/*
 * Carries the shell's requests to the main window's widgets. While mainFrame is null the requests
 * that need a widget do nothing, but questions and messages still run. Commands arrive with the
 * shell's ids, are shifted by itemIdOf and applied wherever the menu bar or the tool bar has them.
 */
#include "terraformer/wx/WxTerraformerPort.h"

#include <wx/menu.h>
#include <wx/toolbar.h>

#include "terraformer/shell/CommandIds.h"
#include "terraformer/wx/TerraformerCanvas.h"
#include "terraformer/wx/TerraformerFrame.h"
#include "terraformer/wx/TerraformerMenu.h"
#include "wxui/WxMessageDialog.h"

namespace terraformer {

// Sets both pointers together, so that messages and dialogs have the same parent; a null frame
// switches the window's services off.
void WxTerraformerPort::setFrame(TerraformerFrame* frame) {
    mainFrame = frame;
    setOwner(frame);
}

bool WxTerraformerPort::askToSaveChanges(const std::function<bool()>& question) {
    // A rule, when set, receives the question and decides whether to ask it; its answer stands in
    // for the user's.
    return saveQuestionRule ? saveQuestionRule(question) : question();
}

MessageAnswer WxTerraformerPort::showMessageBox(const std::string& text, const std::string& title,
                                                MessageButtons buttons, MessageIcon icon) {
    return wxui::showMessageDialog(mainFrame, text, title, buttons, icon);
}

void WxTerraformerPort::setUndoEnabled(bool enabled) { setCommandEnabled(kCmdUndo, enabled); }

void WxTerraformerPort::setStatusText(int part, const std::string& text) {
    // The frame's status bar has three fields, 0 to 2; other parts are ignored.
    if (mainFrame != nullptr && mainFrame->GetStatusBar() != nullptr && part >= 0 && part < 3) {
        mainFrame->SetStatusText(wxString::FromUTF8(text), part);
    }
}

void WxTerraformerPort::repaint() {
    if (mainFrame != nullptr && mainFrame->canvas() != nullptr) {
        // Only marks the canvas for painting, without erasing the background; the drawing follows
        // with the paint event, so several calls may end in one.
        mainFrame->canvas()->Refresh(false);
    }
}

void WxTerraformerPort::startCameraTimer(int periodMilliseconds) {
    if (mainFrame != nullptr) {
        // Repeats until stopped, each tick going to the frame's onTimer; starting a running timer
        // restarts it with the new period.
        mainFrame->cameraTimer().Start(periodMilliseconds);
    }
}

void WxTerraformerPort::stopCameraTimer() {
    if (mainFrame != nullptr) {
        mainFrame->cameraTimer().Stop();
    }
}

void WxTerraformerPort::setCursorVisible(bool visible) {
    if (mainFrame != nullptr && mainFrame->canvas() != nullptr) {
        mainFrame->canvas()->SetCursor(visible ? wxNullCursor : wxCursor(wxCURSOR_BLANK));
    }
}

void WxTerraformerPort::centreCursor() {
    if (mainFrame != nullptr && mainFrame->canvas() != nullptr) {
        const wxSize size = mainFrame->canvas()->GetClientSize();
        // Relative to the canvas: at 800 x 600 the pointer goes to 400, 300.
        mainFrame->canvas()->WarpPointer(size.GetWidth() / 2, size.GetHeight() / 2);
    }
}

void WxTerraformerPort::setCommandEnabled(int command, bool enabled) {
    const int commandId = itemIdOf(command);
    if (mainFrame == nullptr) {
        return;
    }
    // The two lookups are separate because many commands, such as Save Track As, have a menu item
    // but no button.
    if (wxMenuBar* menus = mainFrame->GetMenuBar(); menus != nullptr && menus->FindItem(commandId) != nullptr) {
        menus->Enable(commandId, enabled);
    }
    if (wxToolBar* tools = mainFrame->toolBar(); tools != nullptr && tools->FindById(commandId) != nullptr) {
        tools->EnableTool(commandId, enabled);
    }
}

// Auto Smooth changes in both places; a marker size changes only in the menu, as its button cannot
// be toggled.
void WxTerraformerPort::setCommandChecked(int command, bool checked) {
    const int commandId = itemIdOf(command);
    if (mainFrame == nullptr) {
        return;
    }
    if (wxMenuBar* menus = mainFrame->GetMenuBar(); menus != nullptr) {
        if (wxMenuItem* item = menus->FindItem(commandId); item != nullptr && item->IsCheckable()) {
            item->Check(checked);
        }
    }
    if (wxToolBar* tools = mainFrame->toolBar(); tools != nullptr) {
        if (wxToolBarToolBase* tool = tools->FindById(commandId); tool != nullptr && tool->CanBeToggled()) {
            tools->ToggleTool(commandId, checked);
        }
    }
}

void WxTerraformerPort::setCommandText(int command, const std::string& text) {
    const int commandId = itemIdOf(command);
    if (mainFrame != nullptr && mainFrame->GetMenuBar() != nullptr && mainFrame->GetMenuBar()->FindItem(commandId) != nullptr) {
        // An ampersand in the text marks the shortcut letter, so one meant to be seen must be
        // doubled.
        mainFrame->GetMenuBar()->SetLabel(commandId, wxString::FromUTF8(text));
    }
}

void WxTerraformerPort::closeMainWindow() {
    if (mainFrame != nullptr) {
        // Close is not forced: the frame's onClose may still refuse it, so the window can be open
        // afterwards.
        mainFrame->Close();
    }
}

} // namespace terraformer
