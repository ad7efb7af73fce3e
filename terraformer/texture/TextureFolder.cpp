#include "terraformer/texture/TextureFolder.h"

#include <filesystem>

#include "engine/platform/PathHelpers.h"
#include "terraformer/util/TerraText.h"

namespace terraformer {

std::string textureFolder() { return vx3d::system::resolveExistingPath(getProgramFolder() + "TeraTextures"); }

bool textureNameInFolder(const std::string& path, std::string& name) {
    // "TeraTextures/../x.tga" begins with the folder but does not lie in it.
    const std::string chosen = std::filesystem::path(replaceChar(path, '\\', '/')).lexically_normal().string();
    // With the separator: a folder "TeraTexturesOld" beside it is not inside.
    const std::string folder = std::filesystem::path(textureFolder()).lexically_normal().string() + "/";
    if (chosen.size() <= folder.size() || !startsWith(chosen, folder, false)) {
        return false;
    }
    name = "TeraTextures\\" + replaceChar(chosen.substr(folder.size()), '/', '\\');
    return true;
}

} // namespace terraformer
