#pragma once
#include <string>

// The editor's own texts live in code: start-up writes the English or the German set (chosen by
// the user's locale) into the global property store, with the tips of the day. Every other part
// of the editor asks for a text by key through getLocalizedText; a key without text shows as
// the key itself. Texts are UTF-8 with real tabs and line feeds.

// Fills the global property store: "edit.tips.count" = "0", every text of the chosen language
// in key order, then that language's tips. Nothing happens without a global store.
void loadDefaultLanguage();
// The same with the language given.
void loadLanguage(bool german);

// Appends one tip under "edit.tips.<count>" and counts it; nothing happens when
// "edit.tips.count" is absent or not a number.
void addTip(const std::string& text);
// Appends the last two tips (the context menu, then the lock-handles option).
void addBuiltInTips(bool german);

// The text stored under key, or key itself; with unescape, passed through unescapeText.
std::string translateToString(const char* key, bool unescape);

// Turns the escapes "\\", "\n" and "\t" into a backslash, a line feed and a tab; any other
// escaped character keeps its backslash; a backslash at the very end is dropped.
void unescapeText(const std::string& text, std::string& result);

// The text under key for use as a printf format: the stored text when its conversions ("%d",
// "%f", "%s" ..., precision and width aside) are the same, in the same order, as those of the
// built-in text; otherwise the built-in English text, since data files fill the same store. A
// key that is no built-in one answers "".
std::string getFormatText(const char* key);
