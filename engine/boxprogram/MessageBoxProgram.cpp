// TarvelonMessageBox: shows one of the simulator's message boxes in a process of its own and
// ends when its OK is pressed. The simulator starts it fresh (never as a fork of itself, whose
// other threads' locks would stay held in the copy) and waits for it; a termination signal the
// simulator gets ends this process's group as the box's OK would end the box.
#include <SDL.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/platform/MessageBoxProgram.h"

namespace {

namespace program = vx3d::system::message_box_program;

// A lost display ends the box at once. Xlib's own handler would call exit, whose atexit work
// (the sanitizer build's leak check among it) has nothing to do with a box that merely ended.
// SDL's X11 box runs in a fork of this process, which inherits the handler.
int endOnDisplayLoss(Display*) { _exit(program::kExitNotShown); }

// The starter died (a KILL, which it cannot act on): this process and the helper SDL's box
// forked, which shows the box, end together. Only a group of its own is ended so (the starter
// makes one); started otherwise, this process ends alone.
void endGroupAsTheStarterEnded(int) {
    if (::getpgrp() == ::getpid()) {
        ::kill(0, SIGKILL);
    }
    _exit(program::kExitNotShown);
}

bool iconOf(const char* word, uint32_t& icon) {
    if (std::strcmp(word, program::kIconError) == 0) {
        icon = SDL_MESSAGEBOX_ERROR;
    } else if (std::strcmp(word, program::kIconInformation) == 0) {
        icon = SDL_MESSAGEBOX_INFORMATION;
    } else if (std::strcmp(word, program::kIconNone) == 0) {
        icon = 0;
    } else {
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    uint32_t icon = 0;
    if (argc != 4 || !iconOf(argv[1], icon)) {
        std::fprintf(stderr, "usage: %s error|information|none <title> <text>\n", argc > 0 ? argv[0] : "TarvelonMessageBox");
        return program::kExitUsage;
    }
    // A box whose program was killed outright (no chance to end it) would wait for a user alone.
    const pid_t starter = getppid();
    ::signal(SIGUSR1, &endGroupAsTheStarterEnded);
    prctl(PR_SET_PDEATHSIG, SIGUSR1);
    if (getppid() != starter) {
        return program::kExitNotShown;
    }
    // The starter puts this process in a background group of its own: a note SDL writes to the
    // terminal must not stop it.
    ::signal(SIGTTOU, SIG_IGN);
    XSetIOErrorHandler(&endOnDisplayLoss);
    const bool shown = SDL_ShowSimpleMessageBox(icon, argv[2], argv[3], nullptr) == 0;
    // Nothing of this process needs tearing down (the caller prints the text of a box that
    // could not be shown); the leak check would only list the display library's caches.
    _exit(shown ? program::kExitShown : program::kExitNotShown);
}
