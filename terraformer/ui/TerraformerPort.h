#pragma once
#include <string>

namespace terraformer {

// Which buttons a message box offers, its icon and the button the user pressed.
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// Everything of the terrain editor that shows a window goes through this one port, so the
// editor's logic runs without a display. The program installs the toolkit's port; the default
// one shows nothing that waits for a user: texts go to the engine's message-box seam (stderr in
// tests and headless runs) and every question gets the answer that changes nothing.
class TerraformerPort {
public:
    virtual ~TerraformerPort() = default;

    virtual MessageAnswer showMessageBox(const std::string& text, const std::string& title, MessageButtons buttons,
                                         MessageIcon icon);
    // Enables or greys the Undo menu item and tool bar button.
    virtual void setUndoEnabled(bool enabled);
};

// The answer that leaves everything as it is: Ok for a box with one button, otherwise Cancel,
// or No when there is no Cancel.
MessageAnswer neutralAnswer(MessageButtons buttons);

// The port in use; null brings the default back. The port is not owned.
void setTerraformerPort(TerraformerPort* port);
TerraformerPort& terraformerPort();

} // namespace terraformer
