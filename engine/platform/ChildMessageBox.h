#pragma once
#include <cstdint>
#include <string>

namespace vx3d::system {

enum class ChildBoxResult {
    Answered,     // the user's OK closed it, or a termination signal ended it as OK does
    NotShown,     // the box program could not show it (no display, or the display went while
                  // it showed): the caller reports it otherwise
    NotStarted    // the box program could not be started (the line says why): the caller
                  // shows the box itself
};

// The box program (MessageBoxProgram.h) beside the running program's file; empty when
// /proc/self/exe cannot be read.
std::string messageBoxProgramPath();

// Shows SDL's simple message box (icon: SDL_MESSAGEBOX_* flags) from the box program, started
// fresh by posix_spawn (a fork of this process would copy it with the locks its other threads
// held, and the GL driver keeps threads of its own), and waits for it. A modal box in this
// process would hold TERM, INT and HUP until its OK: the loop that acts on them is stuck in the
// box. Here the wait looks for them, and one (or one that came before) ends the box's process
// group as its OK does; the signal stays counted, so the program then ends as it would after
// that OK. A signal the process inherited as ignored stays ignored by the box too. Nothing of
// this program runs in the box's process: a display lost under the box ends that process alone.
// The texts are handed over as arguments, never through a shell.
ChildBoxResult showMessageBoxInChild(uint32_t icon, const std::string& title, const std::string& text,
                                     const std::string& program = messageBoxProgramPath());

} // namespace vx3d::system
