#pragma once
#include <string>
#include <vector>

namespace terraformer {

// The terrain editor's command line (arguments[0] is the program): "-h" or "--help" anywhere
// asks for the options; otherwise arguments[1], exactly as given, is the track to open.
bool terraformerHelpRequested(const std::vector<std::string>& arguments);
// The options, one per line, as "--help" prints them.
std::string terraformerUsageText();

} // namespace terraformer
