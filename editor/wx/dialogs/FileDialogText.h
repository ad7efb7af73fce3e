#pragma once
#include <string>

// The editor's file filters are pairs of description and pattern, each followed by '|', with
// one more '|' at the end ("Tracks (*.nltrack)|*.nltrack|All files (*.*)|*.*||"). wx wants
// the pairs without the closing bars.
std::string toWxWildcard(const std::string& filter);

// path with ".<extension>" added when its file name has no extension of its own; unchanged
// when extension is empty. extension may be given with or without its dot.
std::string withDefaultExtension(const std::string& path, const std::string& extension);
