#pragma once
#include <string>

#include "terraformer/ui/TerraformerPort.h"

class wxWindow;

namespace terraformer {

// The toolkit's side of the port's file and colour dialogs (see TerraformerPort), modal over
// owner (may be null). Each answers true only for OK and changes its value only then; none
// changes the process's working folder.

// The open dialog for one existing file. The name field starts with path's file name; the
// dialog opens in path's folder, or in initialFolder when path has none.
bool runOpenFileDialog(wxWindow* owner, std::string& path, const std::string& title, const std::string& filter,
                       const std::string& defaultExtension, const std::string& initialFolder);
// The save dialog, started like the open dialog. It asks before a file is overwritten, adds the
// default extension to a name without one, and asks again when only that name exists.
bool runSaveFileDialog(wxWindow* owner, std::string& path, const std::string& title, const std::string& filter,
                       const std::string& defaultExtension, const std::string& initialFolder);
// The colour dialog fully open on colour, any colour allowed, the custom colours the greys
// i x 16 for i = 0..15.
bool runColourDialog(wxWindow* owner, RgbColour& colour);

} // namespace terraformer
