/*
 * Translates the port's message box constants into wx dialog styles, and wx button ids back into
 * port results. Boxes asked for through showWxMessageBox open a dialog or, in a headless run, go
 * to stderr and are answered at once. The engine's message handler takes the same route, so its
 * messages never wait for a click in a headless run either.
 */
#include "editor/wx/WxMessageBox.h"

#include <wx/msgdlg.h>

#include <cstdio>

#include "editor/ui/UserInterfacePort.h"
#include "editor/wx/WxText.h"
#include "engine/platform/MessageBox.h"

namespace {

using Port = UserInterfacePort;

long styleOf(int type, int icon) {
    long style = wxCENTRE;
    switch (type) {
    case Port::kMessageYesNo:
        style |= wxYES_NO;
        break;
    case Port::kMessageYesNoCancel:
        style |= wxYES_NO | wxCANCEL;
        break;
    default:
        style |= wxOK;
        break;
    }
    switch (icon) {
    case Port::kIconWarning:
        style |= wxICON_WARNING;
        break;
    case Port::kIconInformation:
        style |= wxICON_INFORMATION;
        break;
    case Port::kIconError:
        style |= wxICON_ERROR;
        break;
    case Port::kIconQuestion:
        style |= wxICON_QUESTION;
        break;
    default:
        style |= wxICON_NONE;
        break;
    }
    return style;
}

int resultOf(int id) {
    switch (id) {
    case wxID_OK:
        return Port::kResultOk;
    case wxID_YES:
        return Port::kResultYes;
    case wxID_NO:
        return Port::kResultNo;
    case wxID_CANCEL:
        return Port::kResultCancel;
    default:
        return Port::kResultNone;
    }
}

// Picks the answer that declines where there is one: Cancel when it is offered, otherwise No, and
// OK for a box with nothing to refuse.
int harmlessResultOf(int type) {
    switch (type) {
    case Port::kMessageYesNo:
        return Port::kResultNo;
    case Port::kMessageYesNoCancel:
        return Port::kResultCancel;
    default:
        return Port::kResultOk;
    }
}

// Error wins when both bits are set; other bits alone give no icon.
int iconOfEngineFlags(int flags) {
    if ((flags & vx3d::system::kMessageBoxError) != 0) {
        return Port::kIconError;
    }
    if ((flags & vx3d::system::kMessageBoxInformation) != 0) {
        return Port::kIconInformation;
    }
    return Port::kIconNone;
}

} // namespace

int runWxMessageDialog(const std::string& text, const std::string& title, int type, int icon) {
    wxMessageDialog dialog(nullptr, toWx(text), toWx(title), styleOf(type, icon));
    return resultOf(dialog.ShowModal());
}

int showWxMessageBox(const std::string& text, const std::string& title, int type, int icon) {
    if (vx3d::system::isHeadlessRun()) {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
        std::fflush(stderr);
        return harmlessResultOf(type);
    }
    return runWxMessageDialog(text, title, type, icon);
}

void installEngineMessageBoxSeam() {
    // The engine passes the title before the text, while showWxMessageBox wants the text first.
    // Both are strings, so the compiler would not notice a mix-up.
    vx3d::system::setMessageBoxHandler([](int flags, const std::string& title, const std::string& text) {
        showWxMessageBox(text, title, Port::kMessageOk, iconOfEngineFlags(flags));
    });
}
