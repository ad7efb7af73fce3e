#pragma once
#include "terraformer/wx/WxDialogPort.h"

namespace terraformer {

class TerraformerFrame;

// The program's port on wxWidgets: the dialogs of WxDialogPort over the main window, message
// boxes modal over it (in a headless run, as the engine's seam prints them, answered with what
// changes nothing), the status bar, the canvas's repaint, cursor and the camera timer, the
// menu's and tool bar's items.
class WxTerraformerPort : public WxDialogPort {
public:
    void setFrame(TerraformerFrame* frame);
    // The program's rule for save questions (its termination's askToSave); without one they
    // run as they are.
    using SaveQuestionRule = std::function<bool(const std::function<bool()>&)>;
    void setSaveQuestionRule(SaveQuestionRule rule) { saveQuestionRule = std::move(rule); }
    bool askToSaveChanges(const std::function<bool()>& question) override;

    MessageAnswer showMessageBox(const std::string& text, const std::string& title, MessageButtons buttons,
                                 MessageIcon icon) override;
    void setUndoEnabled(bool enabled) override;
    void setStatusText(int part, const std::string& text) override;
    void repaint() override;
    void startCameraTimer(int periodMilliseconds) override;
    void stopCameraTimer() override;
    void setCursorVisible(bool visible) override;
    void centreCursor() override;
    void setCommandEnabled(int commandId, bool enabled) override;
    void setCommandChecked(int commandId, bool checked) override;
    void setCommandText(int commandId, const std::string& text) override;
    void closeMainWindow() override;

private:
    TerraformerFrame* mainFrame = nullptr;
    SaveQuestionRule saveQuestionRule;
};

} // namespace terraformer
