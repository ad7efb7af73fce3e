/*
 * Recognises a request for help among the program's arguments and supplies the usage text.
 */
#include "terraformer/shell/TerraformerCommandLine.h"

#include <algorithm>

#include "engine/platform/CommandLine.h"

namespace terraformer {

bool terraformerHelpRequested(const std::vector<std::string>& arguments) {
    // The size test comes first because begin() + 1 is not valid on an empty vector.
    return arguments.size() > 1 && std::any_of(arguments.begin() + 1, arguments.end(), vx3d::system::isHelpOption);
}

std::string terraformerUsageText() {
    return "Usage: TarvelonTerraformer [TRACK]\n"
           "  TRACK          open this track (a .vxtrack file, exactly as given) with its terrain\n"
           "  -h, --help     print these options and exit\n";
}

} // namespace terraformer
