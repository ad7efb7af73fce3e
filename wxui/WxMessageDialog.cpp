/*
 * Shows modal wx message boxes and lets other code close one that is already open. The button and
 * icon choice becomes a style mask, and the id the box closes with is turned back into an answer.
 * To close an open box, the functions read that same mask from the dialog to pick or check a
 * button, then send the matching response to its GTK widget.
 */
#include "wxui/WxMessageDialog.h"

#include <wx/msgdlg.h>

#include <gtk/gtk.h>

#include "engine/platform/MessageBox.h"
#include "wxui/WxText.h"

namespace wxui {

long messageDialogStyle(MessageButtons buttons, MessageIcon icon) {
    long style = wxCENTRE;
    switch (buttons) {
    case MessageButtons::YesNo:
        style |= wxYES_NO;
        break;
    case MessageButtons::YesNoCancel:
        style |= wxYES_NO | wxCANCEL;
        break;
    case MessageButtons::OkCancel:
        style |= wxOK | wxCANCEL;
        break;
    default:
        style |= wxOK;
        break;
    }
    switch (icon) {
    case MessageIcon::Information:
        return style | wxICON_INFORMATION;
    case MessageIcon::Warning:
        return style | wxICON_WARNING;
    case MessageIcon::Error:
        return style | wxICON_ERROR;
    case MessageIcon::Question:
        return style | wxICON_QUESTION;
    default:
        return style | wxICON_NONE;
    }
}

MessageAnswer messageAnswerOf(int wxId) {
    switch (wxId) {
    case wxID_OK:
        return MessageAnswer::Ok;
    case wxID_YES:
        return MessageAnswer::Yes;
    case wxID_NO:
        return MessageAnswer::No;
    case wxID_CANCEL:
        return MessageAnswer::Cancel;
    default:
        return MessageAnswer::None;
    }
}

MessageAnswer runMessageDialog(wxWindow* owner, const std::string& text, const std::string& title,
                               MessageButtons buttons, MessageIcon icon) {
    wxMessageDialog dialog(owner, toWx(text), toWx(title), messageDialogStyle(buttons, icon));
    // ShowModal blocks until the box closes, whether by its user or by answerShownMessageBox
    // called meanwhile.
    return messageAnswerOf(dialog.ShowModal());
}

MessageAnswer showMessageDialog(wxWindow* owner, const std::string& text, const std::string& title,
                                MessageButtons buttons, MessageIcon icon) {
    if (vx3d::system::isHeadlessRun()) {
        return vx3d::system::answerWithoutWindow(text, title, buttons);
    }
    return runMessageDialog(owner, text, title, buttons, icon);
}

int neutralAnswerOf(const wxDialog& dialog) {
    const auto* box = dynamic_cast<const wxMessageDialog*>(&dialog);
    if (box == nullptr) {
        return wxID_CANCEL;
    }
    const long style = box->GetMessageDialogStyle();
    // Cancel is tested before No because a YesNoCancel box carries both flags: it yields
    // wxID_CANCEL, a YesNo box wxID_NO, and an OK-only box wxID_OK.
    if ((style & wxCANCEL) != 0) {
        return wxID_CANCEL;
    }
    return (style & wxYES_NO) != 0 ? wxID_NO : wxID_OK;
}

bool answerShownInformationBox(wxDialog& dialog) {
    auto* box = dynamic_cast<wxMessageDialog*>(&dialog);
    // A Yes/No or Cancel flag marks a box that asks for a decision, so it stays open.
    if (box == nullptr || (box->GetMessageDialogStyle() & (wxYES_NO | wxCANCEL)) != 0) {
        return false;
    }
    return answerShownMessageBox(dialog, wxID_OK);
}

bool endShownMessageBox(wxDialog& dialog) { return answerShownMessageBox(dialog, neutralAnswerOf(dialog)); }

bool answerShownMessageBox(wxDialog& dialog, int wxId) {
    // Only message boxes go on: other dialogs may not run in the GTK loop that a response ends.
    if (dynamic_cast<wxMessageDialog*>(&dialog) == nullptr) {
        return false;
    }
    // The box's widget exists only while it shows.
    GtkWidget* widget = dialog.GetHandle();
    if (widget == nullptr || !GTK_IS_DIALOG(widget)) {
        return false;
    }
    // OK is the fallback, so wxID_OK and any id not listed below end the box as OK.
    gint response = GTK_RESPONSE_OK;
    switch (wxId) {
    case wxID_YES:
        response = GTK_RESPONSE_YES;
        break;
    case wxID_NO:
        response = GTK_RESPONSE_NO;
        break;
    case wxID_CANCEL:
        response = GTK_RESPONSE_CANCEL;
        break;
    default:
        break;
    }
    // The response ends GTK's loop, and the pending ShowModal then returns the matching id.
    gtk_dialog_response(GTK_DIALOG(widget), response);
    return true;
}

} // namespace wxui
