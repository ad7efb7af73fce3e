/*
 * Looks up entry points through GLX and controls the swap interval of whatever drawable is
 * current. Swap control is decided by the display's extension string before any pointer is
 * fetched, because a non-null pointer proves nothing. The setter handed out for
 * "glSwapIntervalEXT" looks up display and drawable again on each call, so it follows a change of
 * context.
 */
#include "engine/platform/GlxProcAddress.h"

#include <GL/glx.h>

#include <cstring>

#include "engine/platform/GluProcTable.h"

namespace vx3d::system {
namespace {

using SwapIntervalEXT = void (*)(Display*, GLXDrawable, int);
using SwapIntervalMESA = int (*)(unsigned int);

// Without a display the list is null, which extensionListNames answers with false.
const char* currentGlxExtensions(Display* display) {
    return display != nullptr ? glXQueryExtensionsString(display, DefaultScreen(display)) : nullptr;
}

void* glxProc(const char* name) {
    return reinterpret_cast<void*>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

int swapIntervalOfCurrentDrawable(int interval) { return setGlxSwapInterval(interval) ? 1 : 0; }

} // namespace

bool extensionListNames(const char* list, const char* extension) {
    if (list == nullptr || extension == nullptr || extension[0] == '\0') {
        return false;
    }
    const size_t length = std::strlen(extension);
    for (const char* at = std::strstr(list, extension); at != nullptr; at = std::strstr(at + 1, extension)) {
        const bool startsWord = at == list || at[-1] == ' ';
        // In "GLX_EXT_swap_control_tear GLX_EXT_swap_control" the 20-character name first matches
        // at offset 0, but '_' follows, so the search goes on to offset 26, where a blank precedes
        // and the terminator follows.
        const bool endsWord = at[length] == ' ' || at[length] == '\0';
        if (startsWord && endsWord) {
            return true;
        }
    }
    return false;
}

bool glxHasSwapControl() {
    const char* extensions = currentGlxExtensions(glXGetCurrentDisplay());
    return extensionListNames(extensions, "GLX_EXT_swap_control") ||
           extensionListNames(extensions, "GLX_MESA_swap_control");
}

bool setGlxSwapInterval(int interval) {
    Display* display = glXGetCurrentDisplay();
    const char* extensions = currentGlxExtensions(display);
    if (extensionListNames(extensions, "GLX_EXT_swap_control")) {
        auto swap = reinterpret_cast<SwapIntervalEXT>(glxProc("glXSwapIntervalEXT"));
        const GLXDrawable drawable = glXGetCurrentDrawable();
        if (swap != nullptr && drawable != 0) {
            // The EXT function returns nothing, so true means the request was made, not that the
            // server accepted it.
            swap(display, drawable, interval);
            return true;
        }
    }
    // A negative interval must not reach the unsigned parameter, where -1 would become a huge
    // count.
    if (extensionListNames(extensions, "GLX_MESA_swap_control") && interval >= 0) {
        auto swap = reinterpret_cast<SwapIntervalMESA>(glxProc("glXSwapIntervalMESA"));
        return swap != nullptr && swap(static_cast<unsigned int>(interval)) == 0;
    }
    return false;
}

bool isGlxWindowCurrent(unsigned long window) {
    // Window 0 is refused because it would equal the drawable of a context that has none.
    return glXGetCurrentContext() != nullptr && window != 0 && glXGetCurrentDrawable() == window;
}

int glxVisualIdOf(const void* visualInfo) {
    return visualInfo != nullptr ? static_cast<int>(static_cast<const XVisualInfo*>(visualInfo)->visualid) : 0;
}

void* getGlxProcAddress(const char* name) {
    if (name == nullptr || name[0] == '\0') {
        return nullptr;
    }
    if (std::strncmp(name, "glu", 3) == 0) {
        return findGluProc(name);
    }
    if (std::strcmp(name, "glSwapIntervalEXT") == 0) {
        return glxHasSwapControl() ? reinterpret_cast<void*>(&swapIntervalOfCurrentDrawable) : nullptr;
    }
    return glxProc(name);
}

} // namespace vx3d::system
