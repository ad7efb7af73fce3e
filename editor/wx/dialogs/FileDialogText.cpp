/*
 * Converts an editor file filter to wx's wildcard form by trimming its end.
 */
#include "editor/wx/dialogs/FileDialogText.h"

std::string toWxWildcard(const std::string& filter) {
    std::string wildcard = filter;
    // Removes however many bars end the text: "A|*.a||" becomes "A|*.a", and a text of bars alone
    // becomes empty.
    while (!wildcard.empty() && wildcard.back() == '|') {
        wildcard.pop_back();
    }
    return wildcard;
}
