#pragma once
#include <string>

// The editor's file filters are pairs of description and pattern, each followed by '|', with
// one more '|' at the end ("Tracks (*.vxtrack)|*.vxtrack|All files (*.*)|*.*||"). wx wants
// the pairs without the closing bars.
std::string toWxWildcard(const std::string& filter);
