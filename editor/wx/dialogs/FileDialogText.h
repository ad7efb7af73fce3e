#pragma once
#include <string>

// The editor's file filters are pairs of description and pattern, each followed by '|', with
// one more '|' at the end ("Tracks (*.vxtrack)|*.vxtrack|All files (*.*)|*.*||"). wx wants
// the pairs without the closing bars.
std::string toWxWildcard(const std::string& filter);

// path with ".<extension>" added when its file name has no extension of its own; unchanged
// when extension is empty. extension may be given with or without its dot.
std::string withDefaultExtension(const std::string& path, const std::string& extension);

// The path a save dialog's answer stands for: typed with the default extension added. When the
// extension named a file the dialog did not ask about and overwritePrompt is set, replace
// decides; false means the user wants to choose again.
bool acceptSavePath(const std::string& typed, const std::string& extension, bool overwritePrompt,
                    bool (*replace)(const std::string& path), std::string& chosen);
