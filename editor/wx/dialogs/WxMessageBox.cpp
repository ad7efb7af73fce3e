/*
 * Turns the message-box requests of the editor and the engine into wxui dialogs. The two editor
 * functions map type and icon alike and differ only in the wxui call they make. The engine's
 * handler gets flags instead, so its icon comes from messageIconOfFlags and its box has just OK.
 */
#include "editor/wx/dialogs/WxMessageBox.h"

#include "editor/ui/UserInterfacePort.h"
#include "engine/platform/MessageBox.h"
#include "wxui/WxMessageDialog.h"

namespace {

using Port = UserInterfacePort;

// The port's ints (a plug-in may pass any): an unknown type is a box with OK, an unknown icon
// none.
wxui::MessageButtons buttonsOf(int type) {
    switch (type) {
    case Port::kMessageYesNo:
        return wxui::MessageButtons::YesNo;
    case Port::kMessageYesNoCancel:
        return wxui::MessageButtons::YesNoCancel;
    default:
        return wxui::MessageButtons::Ok;
    }
}

wxui::MessageIcon iconOf(int icon) {
    switch (icon) {
    case Port::kIconWarning:
    case Port::kIconInformation:
    case Port::kIconError:
    case Port::kIconQuestion:
        // The cast needs the port's icon numbers to equal wxui's, so neither enumeration can be
        // renumbered alone.
        return wxui::MessageIcon(icon);
    default:
        return wxui::MessageIcon::None;
    }
}

} // namespace

int runWxMessageDialog(const std::string& text, const std::string& title, int type, int icon) {
    return int(wxui::runMessageDialog(nullptr, text, title, buttonsOf(type), iconOf(icon)));
}

int showWxMessageBox(const std::string& text, const std::string& title, int type, int icon) {
    return int(wxui::showMessageDialog(nullptr, text, title, buttonsOf(type), iconOf(icon)));
}

void installEngineMessageBoxSeam() {
    // The engine passes the title before the text; the wxui call takes them the other way round.
    vx3d::system::setMessageBoxHandler([](int flags, const std::string& title, const std::string& text) {
        wxui::showMessageDialog(nullptr, text, title, wxui::MessageButtons::Ok,
                                vx3d::system::messageIconOfFlags(flags));
    });
}
