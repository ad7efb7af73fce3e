#pragma once
#include <cstdint>
#include <string>

namespace vx3d::system {

enum class ChildBoxResult {
    Answered,     // the user's OK closed it, or a termination signal ended it as OK does
    NotShown,     // the child could not show it (no display, or the display went while it
                  // showed): the caller reports it otherwise
    NotStarted    // no child process (fork failed, or more than one thread runs): the caller
                  // shows it itself
};

// Shows SDL's simple message box (icon: SDL_MESSAGEBOX_* flags) from a child process and waits
// for it. A modal box in this process would hold TERM, INT and HUP until its OK: the loop that
// acts on them is stuck in the box. Here the wait looks for them, and one (or one that came
// before) ends the box as its OK does; the signal stays counted, so the program then ends as it
// would after that OK. A signal the process inherited as ignored stays ignored by the box too.
// A display lost under the box ends the child alone: nothing of the program's display-lost
// path or of its exit runs there. Forks only while this process runs one thread.
ChildBoxResult showMessageBoxInChild(uint32_t icon, const std::string& title, const std::string& text);

} // namespace vx3d::system
