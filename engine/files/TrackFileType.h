#pragma once

namespace vx3d {

// The track file type as the file dialogs of every program name it, in the toolkit's form
// (description, bar, pattern): one name in the editor's open and save dialogs and in the
// terrain editor's, so the type does not read as three kinds of file.
inline constexpr const char kTrackFileFilter[] = "Tarvelon Trackfile (*.vxtrack)|*.vxtrack";

} // namespace vx3d
