/*
 * Maps message-box buttons and icons to a neutral answer and to the engine's flags.
 * answerWithoutWindow prints the text and takes its result from neutralAnswer, so it never waits
 * for a user.
 */
#include "engine/platform/MessageKinds.h"

#include "engine/platform/MessageBox.h"

namespace vx3d::system {

MessageAnswer neutralAnswer(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        return MessageAnswer::Ok;
    case MessageButtons::YesNo:
        return MessageAnswer::No;
    default:
        return MessageAnswer::Cancel;
    }
}

MessageAnswer answerWithoutWindow(const std::string& text, const std::string& title, MessageButtons buttons) {
    printMessageBox(title, text);
    return neutralAnswer(buttons);
}

int messageBoxFlagsOf(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Error:
    case MessageIcon::Warning:
        return kMessageBoxError;
    case MessageIcon::Information:
        return kMessageBoxInformation;
    // None and Question carry no flag, so a Question comes back from messageIconOfFlags as None,
    // just as a Warning comes back as Error.
    default:
        return 0;
    }
}

MessageIcon messageIconOfFlags(int flags) {
    if ((flags & kMessageBoxError) != 0) {
        return MessageIcon::Error;
    }
    if ((flags & kMessageBoxInformation) != 0) {
        return MessageIcon::Information;
    }
    return MessageIcon::None;
}

} // namespace vx3d::system
