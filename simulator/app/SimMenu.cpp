/*
 * Passes menu calls to the installed SimMenu, or to theMenu() while none is installed; the
 * installed pointer is borrowed and not deleted here.
 */
#include "simulator/app/SimMenu.h"

#include "simulator/app/Menu.h"

namespace {

SimMenu* installed = nullptr;

} // namespace

SimMenu& simMenu() { return installed != nullptr ? *installed : theMenu(); }

void setSimMenu(SimMenu* menu) { installed = menu; }

void menuInit(VXSimApp& app, SimSettings& live, bool hardwareAccelerated) {
    simMenu().init(app, live, hardwareAccelerated);
}

void menuDeinit() { simMenu().deinit(); }
