/*
 * Holds the process's single capability record, built with its defaults on first use.
 */
#include "engine/render/RendererCapabilities.h"

namespace vx3d {

RendererCapabilities& rendererCapabilities() {
    static RendererCapabilities capabilities;
    return capabilities;
}

} // namespace vx3d
