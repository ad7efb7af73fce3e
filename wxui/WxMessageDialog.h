#pragma once
#include <string>

#include "engine/platform/MessageKinds.h"

class wxDialog;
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

// The answer that changes nothing for a box of this kind that nobody may see: OK for a box with
// OK only, Cancel where it has Cancel, else No; Cancel for any other dialog.
int neutralAnswerOf(const wxDialog& dialog);
// Ends a message box that shows right now and has OK as its only button, as its OK does. The
// toolkit runs such a box in a loop of its own, which wx's EndModal cannot end. False for any
// other dialog (a question is left for its user).
bool answerShownInformationBox(wxDialog& dialog);
// Ends a message box that shows right now, whatever its buttons, with the answer that changes
// nothing (neutralAnswerOf). False for any other dialog.
bool endShownMessageBox(wxDialog& dialog);
// Ends a message box that shows right now as its button of the id wxId (wxID_YES, wxID_NO,
// wxID_CANCEL, wxID_OK) does. False for any other dialog.
bool answerShownMessageBox(wxDialog& dialog, int wxId);

} // namespace wxui
