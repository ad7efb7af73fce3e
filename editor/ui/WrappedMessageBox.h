#pragma once
#include <string>

// The editor's one message box: the text wrapped at the first blank after more than 30
// characters on a line, shown through the user-interface port without an owner window. Type
// 2 asks Yes/No, 3 Yes/No/Cancel, any other OK; icon 1 warning, 2 information, 3 error,
// 4 question. Answers 1 OK, 2 Yes, 3 No, 4 Cancel, 0 for anything else.
int showWrappedMessageBox(const std::string& text, const std::string& title, int type, int icon);

// The text as the message box shows it: each line feed, and each blank met after more than 30
// characters of a line, ends the line; nothing is cut.
std::string wrapMessageText(const std::string& text);
