#pragma once
#include <string>

namespace vx3d::system {

// What both editors' user-interface ports say about a message box: the buttons it offers, its
// icon and the button that closed it. The numbers are the ones plug-ins pass and get back
// through the host's message-box function, so they never change.
enum class MessageButtons : int { Ok = 0, OkCancel = 1, YesNo = 2, YesNoCancel = 3 };
enum class MessageIcon : int { None = 0, Warning = 1, Information = 2, Error = 3, Question = 4 };
// None: no box was shown at all (a port without a window layer).
enum class MessageAnswer : int { None = 0, Ok = 1, Yes = 2, No = 3, Cancel = 4 };

// The answer that leaves everything as it is, given when a box cannot wait for a user (a
// headless run): Ok for a box with one button, otherwise Cancel, or No when there is no Cancel.
MessageAnswer neutralAnswer(MessageButtons buttons);

// A box that cannot be shown: printed as the engine's seam prints it ("<title>: <text>" on
// stderr), answered with neutralAnswer.
MessageAnswer answerWithoutWindow(const std::string& text, const std::string& title, MessageButtons buttons);

// The icon as the engine's message-box flags (MessageBox.h) carry it, and back: a warning
// shows as an error there, which has no warning icon.
int messageBoxFlagsOf(MessageIcon icon);
MessageIcon messageIconOfFlags(int flags);

} // namespace vx3d::system
