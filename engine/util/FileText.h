#pragma once
#include <string>
#include <string_view>

namespace vx3d {

// Texts stored in track files (names, descriptions, environment names) are bytes without a
// declared encoding: tracks made on Windows hold Latin-1 with CR LF line ends, newer ones may
// hold UTF-8. Every program shows them by one rule and writes them back by one rule, so a
// text the user did not touch keeps its bytes.

// True for well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view bytes);

// The bytes as UTF-8 text: unchanged when they are valid UTF-8, else each byte read as the
// Latin-1 character of that code.
std::string fileTextToUtf8(std::string_view bytes);

// The bytes as the GUI's Latin-1 font shows them (file names, texts of tracks): valid UTF-8
// decoded with every character beyond Latin-1 as '?', other bytes unchanged (Latin-1 already).
std::string fileTextToLatin1(std::string_view bytes);

// UTF-8 text as bytes to store: Latin-1 when every character has a Latin-1 code and those
// bytes read back as the same text, else the UTF-8 bytes unchanged. ("Ã¼" typed by the user
// would read back as "ü" from its Latin-1 bytes, so it is stored as UTF-8.)
std::string utf8ToFileText(std::string_view text);

// One stored text while a dialog edits it. The control shows shownText (UTF-8, line ends as
// line feeds); bytesFor gives the bytes to store for the control's text: the original bytes
// when the text is the one shown, else the text by utf8ToFileText, with CR LF line ends when
// the original had them.
class FileTextField {
public:
    FileTextField() = default;
    explicit FileTextField(std::string originalBytes);

    const std::string& shownText() const { return shown; }
    std::string bytesFor(const std::string& text) const;

private:
    std::string original;
    std::string shown;
    bool crlf = false;
};

} // namespace vx3d
