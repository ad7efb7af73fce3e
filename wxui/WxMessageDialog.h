#pragma once
#include <string>

#include "engine/platform/MessageKinds.h"

class wxWindow;

namespace wxui {

using vx3d::system::MessageAnswer;
using vx3d::system::MessageButtons;
using vx3d::system::MessageIcon;

// The wx style of a box with these buttons and icon (centred on its owner).
long messageDialogStyle(MessageButtons buttons, MessageIcon icon);
// The answer for the id a wx box closed with; None for any other id.
MessageAnswer messageAnswerOf(int wxId);

// A modal message box over owner (null: without owner), always shown.
MessageAnswer runMessageDialog(wxWindow* owner, const std::string& text, const std::string& title,
                               MessageButtons buttons, MessageIcon icon);
// The same box; in a headless run (vx3d::system::isHeadlessRun) printed and answered with the
// choice that changes nothing instead (vx3d::system::answerWithoutWindow).
MessageAnswer showMessageDialog(wxWindow* owner, const std::string& text, const std::string& title,
                                MessageButtons buttons, MessageIcon icon);

} // namespace wxui
