/*
 * Finds libvorbisfile at run time and keeps its entry points in one process-wide binding that the
 * Ogg Vorbis reader calls through. Loading releases any earlier library, then tries the candidates
 * in order until one supplies the full set of functions. Unloading empties the same table in
 * place, so a reference from getVorbisFunctions stays valid but its pointers turn null.
 */
#include "engine/sound/VorbisLibrary.h"

#include <memory>

#include "engine/core/VX3DEngine.h"
#include "engine/platform/Log.h"
#include "engine/platform/PathHelpers.h"
#include "engine/platform/SharedLibrary.h"

namespace vx3d::sound {
namespace {

constexpr const char* kSystemSoname = "libvorbisfile.so.3";

struct VorbisBinding {
    std::unique_ptr<system::SharedLibrary> library;
    VorbisFunctions functions;
};

VorbisBinding& binding() {
    // Built on first use, so it is ready even for a caller that runs during static initialisation.
    static VorbisBinding b;
    return b;
}

template <typename Function>
bool bind(system::SharedLibrary& library, const char* name, Function& out) {
    out = reinterpret_cast<Function>(library.getSymbol(name));
    return out != nullptr;
}

} // namespace

const VorbisFunctions& getVorbisFunctions() {
    return binding().functions;
}

bool isVorbisLibraryLoaded() {
    return binding().library != nullptr;
}

std::vector<std::string> getVorbisLibraryCandidates() {
    std::vector<std::string> candidates;
    const std::string basePath = getBasePath();
    // A base path that is not absolute is left out, and the soname is then the sole candidate.
    if (system::isAbsolutePath(basePath)) {
        std::string path;
        system::joinPath(basePath, "system\\vorbisfile", path);
        candidates.push_back(path + system::getSharedLibraryExtension());
    }
    candidates.push_back(kSystemSoname);
    return candidates;
}

bool loadVorbisLibrary() {
    return loadVorbisLibraryFrom(getVorbisLibraryCandidates());
}

bool loadVorbisLibraryFrom(const std::vector<std::string>& candidates) {
    unloadVorbisLibrary();
    VorbisBinding& b = binding();
    for (const std::string& candidate : candidates) {
        b.library.reset(system::loadSharedLibrary(candidate));
        if (!b.library) {
            continue;
        }
        logPrintf("ogg-vorbis shared library loaded!\n");
        system::SharedLibrary& library = *b.library;
        VorbisFunctions& f = b.functions;
        // The chain stops at the first missing symbol and may leave the table half filled; the
        // unload below clears it before the next candidate is tried.
        const bool complete = bind(library, "ov_open_callbacks", f.ov_open_callbacks) &&
                              bind(library, "ov_clear", f.ov_clear) && bind(library, "ov_pcm_total", f.ov_pcm_total) &&
                              bind(library, "ov_info", f.ov_info) && bind(library, "ov_streams", f.ov_streams) &&
                              bind(library, "ov_read", f.ov_read) && bind(library, "ov_pcm_seek", f.ov_pcm_seek);
        if (complete) {
            logPrintf("ogg-vorbis support installed!\n");
            return true;
        }
        unloadVorbisLibrary();
    }
    return false;
}

void unloadVorbisLibrary() {
    VorbisBinding& b = binding();
    // Cleared before the library is released, so the table does not point into unloaded code.
    b.functions = VorbisFunctions{};
    if (b.library) {
        b.library.reset();
        logPrintf("ogg-vorbis shared library unloaded!\n");
    }
}

} // namespace vx3d::sound
