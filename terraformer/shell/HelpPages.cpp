/*
 * Turns Help menu commands into anchors of one local help page and opens that page through the
 * system's shell. A missing file and a failed open end in the same message box, which names the
 * path that was tried.
 */
#include "terraformer/shell/HelpPages.h"

#include <string>

#include "engine/platform/PathHelpers.h"
#include "engine/platform/Shell.h"
#include "terraformer/shell/CommandIds.h"
#include "terraformer/ui/TerraformerPort.h"
#include "terraformer/util/TerraText.h"

namespace terraformer {

const char* helpSectionOf(int commandId) {
    switch (commandId) {
    case kCmdTerraformerUpdates:
        return "terraformer-updates";
    case kCmdTarvelonUpdates:
        return "tarvelon-updates";
    case kCmdWebSite:
        return "website";
    case kCmdCoasterWebSite:
        return "coaster-website";
    default:
        return "";
    }
}

void openHelpSection(const char* section) {
    const std::string page = vx3d::system::resolveExistingPath(getProgramFolder() + kHelpPage);
    std::string problem;
    if (!vx3d::system::fileExists(page)) {
        problem = "The help file could not be found!\n" + page;
    } else if (!vx3d::system::openFileUrl(page, section)) {
        problem = "The help file could not be opened!\n" + page;
    }
    // Still empty only if the page exists and the opener reported success, so one test covers both
    // failures.
    if (!problem.empty()) {
        terraformerPort().showMessageBox(problem, "Error!", MessageButtons::Ok, MessageIcon::Error);
    }
}

} // namespace terraformer
