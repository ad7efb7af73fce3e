#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/MessageKinds.h"

namespace terraformer {

// Which buttons a message box offers, its icon and the button the user pressed: the
// vocabulary both editors' ports share.
using vx3d::system::MessageAnswer;
using vx3d::system::MessageButtons;
using vx3d::system::MessageIcon;
using vx3d::system::neutralAnswer;

struct RgbColour {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    bool operator==(const RgbColour&) const = default;
};

// Everything of the terrain editor that shows a window goes through this one port, so the
// editor's logic runs without a display. The program installs the toolkit's port; the default
// one shows nothing that waits for a user: texts go to the engine's message-box seam (stderr in
// tests and headless runs) and every question gets the answer that changes nothing.
class TerraformerPort {
public:
    virtual ~TerraformerPort() = default;

    virtual MessageAnswer showMessageBox(const std::string& text, const std::string& title, MessageButtons buttons,
                                         MessageIcon icon);
    // Runs a question whether to save unsaved work, with the save its Yes starts, and answers
    // what it answers. The program's port keeps a termination signal that comes meanwhile for
    // the user's answer and ends the program after it; the default just runs it.
    virtual bool askToSaveChanges(const std::function<bool()>& question);
    // Enables or greys the Undo menu item and tool bar button.
    virtual void setUndoEnabled(bool enabled);

    // Modal dialogs answer true only for OK; the value passed in is shown first and replaced
    // only on OK. The default shows nothing and answers false.
    // The save dialog: filter lists the choices as "Name|*.ext|Name|*.ext", the default
    // extension is added to a name without one, the dialog opens in initialFolder and asks
    // before a file is overwritten; path is the system's form ('/').
    virtual bool showSaveFileDialog(std::string& path, const std::string& title, const std::string& filter,
                                    const std::string& defaultExtension, const std::string& initialFolder);
    // The open dialog: an existing file, filter and folder as for the save dialog.
    virtual bool showOpenFileDialog(std::string& path, const std::string& title, const std::string& filter,
                                    const std::string& defaultExtension, const std::string& initialFolder);
    // The colour dialog, any colour allowed; its custom colours are the greys i x 16, i = 0..15.
    virtual bool chooseColour(RgbColour& colour);

    // The terrain editor's own dialogs, modal over the main window, on the program's state
    // (terraformerState()). Each applies what it changes itself and answers true for OK; the
    // shell then updates the Undo item, the marker-size menu and repaints. The default shows
    // nothing, changes nothing and answers false.
    virtual bool openApplyFilterDialog();
    virtual bool openAdjustHeightDialog();
    // Set the marker size and the auto-smooth strength of the tool settings.
    virtual bool openMarkerAreaDialog();
    virtual bool openSmoothStrengthDialog();
    virtual bool openTerrainSettingsDialog();
    virtual bool openGeneratorDialog();
    virtual bool openCreateTextureDialog();
    virtual void openAboutDialog();

    // The 3D view's window services. Status bar parts: 0 the track, 1 the frame rate, 2 the
    // mode. A repaint asks the main window to draw the scene again.
    virtual void setStatusText(int part, const std::string& text);
    virtual void repaint();
    // The camera's timer on the main window: every tick steps the camera (stepCamera).
    virtual void startCameraTimer(int periodMilliseconds);
    virtual void stopCameraTimer();
    virtual void setCursorVisible(bool visible);
    // Puts the mouse cursor to the centre of the main window.
    virtual void centreCursor();

    // The main window's menu items and tool bar buttons by command id: greyed or not, check
    // mark (and the pressed state of a check button), and a menu item's text.
    virtual void setCommandEnabled(int commandId, bool enabled);
    virtual void setCommandChecked(int commandId, bool checked);
    virtual void setCommandText(int commandId, const std::string& text);
    // Asks the main window to close, as its close box does (the shell is asked first).
    virtual void closeMainWindow();

    // Starts a program without waiting, from an argument vector (vx3d::system::startProcess);
    // false when it could not be started. The default starts it.
    virtual bool launchProcess(const std::vector<std::string>& arguments);
};

// The port in use; null brings the default back. The port is not owned.
void setTerraformerPort(TerraformerPort* port);
TerraformerPort& terraformerPort();

} // namespace terraformer
