#pragma once

namespace terraformer {

// The Help menu: the terrain editor's page "help/terraformer/index.htm" of the program folder
// through the shell opener; each web item opens a section of that page (the project has no
// web site). A page that is missing or cannot be opened gets a message.
inline constexpr const char* kHelpPage = "help/terraformer/index.htm";

// The anchor of a web item's section, empty for any other command.
const char* helpSectionOf(int commandId);
// Index (empty section) or a web item's section.
void openHelpSection(const char* section);

} // namespace terraformer
