#pragma once
#include <string>
#include <vector>

// Types only: the library itself is bound at run time, never linked.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace vx3d::sound {

// The seven entry points of libvorbisfile that the Ogg Vorbis reader uses. Either all are
// bound or none: a library that lacks one is released again, so a caller only tests
// ov_open_callbacks. Without the library Ogg files fail to open and everything else works.
struct VorbisFunctions {
    decltype(&::ov_open_callbacks) ov_open_callbacks = nullptr;
    decltype(&::ov_clear) ov_clear = nullptr;
    decltype(&::ov_pcm_total) ov_pcm_total = nullptr;
    decltype(&::ov_info) ov_info = nullptr;
    decltype(&::ov_streams) ov_streams = nullptr;
    decltype(&::ov_read) ov_read = nullptr;
    decltype(&::ov_pcm_seek) ov_pcm_seek = nullptr;
};

const VorbisFunctions& getVorbisFunctions();
bool isVorbisLibraryLoaded();

// Binds the library from the first of getVorbisLibraryCandidates that loads; true when all
// seven entry points were found. Called by the engine's start-up.
bool loadVorbisLibrary();
// The same from the given file names, tried in order.
bool loadVorbisLibraryFrom(const std::vector<std::string>& candidates);
// Clears the entry points and frees the library when one was loaded.
void unloadVorbisLibrary();

// Where the library is looked for: "system/vorbisfile.so" in the program's own folder (when
// the engine knows it), then the system's library by its soname. Never a path relative to the
// working directory, so a library planted there is not loaded.
std::vector<std::string> getVorbisLibraryCandidates();

} // namespace vx3d::sound
