/*
 * Writes the default settings of steel styles: station switches and texture paths go into the
 * environment passed in, and the lift chain's sound goes into the global store. The sound is
 * picked by asking the track type for its chain record and reading the kind from it.
 */
#include "model/catalogue/SteelCoasterStyle.h"

#include "engine/core/Properties.h"
#include "model/catalogue/CatalogueServices.h"

namespace {

void applySteelStationDefaults(Properties& environment) {
    environment.set("sim.stationrafters.enabled", "true");
    environment.set("sim.stationrafters.texture.path", "update15/station/steel-rafters.png");
    environment.set("sim.stationwaitgate.texture.path", "update15/station/steel-gate.png");
    environment.set("sim.stationwaitrailing.texture.path", "update15/station/steel-gaterail.png");
    environment.set("sim.stationtrack.texture.path", "update15/station/steel-center.jpg");
    environment.set("sim.stationfloor.texture.path", "update15/station/steel-floor.jpg");
    environment.set("sim.stationside.texture.path", "update15/station/steel-bricks.jpg");
    environment.set("sim.stationtop.texture.path", "update15/station/steel-roof.jpg");
    environment.set("sim.stationrailing.texture.path", "update15/station/steel-railing.png");
    environment.set("sim.stationtopside.texture.path", "update15/station/steel-front.jpg");
}

// Both branches set both keys, so going from kind 1 to another kind also puts the db value back
// from -800 to 0. Kinds other than 1 share the second branch.
void applyChainSoundDefaults(Properties& store, int chainKind) {
    if (chainKind == 1) {
        store.set("sim.chain.loopsound.path", "update16/RU_Ridoruz_Lift.wav");
        store.set("sim.chain.loopsound.db", "-800");
    } else {
        store.set("sim.chain.loopsound.path", "update16/newchain.wav");
        store.set("sim.chain.loopsound.db", "0");
    }
}

} // namespace

void applySteelDefaultSettings(Properties& environment, const TrackType& trackType) {
    applySteelStationDefaults(environment);
    // Starts with chain kind 0, so a track type that leaves the kind alone gets the ordinary chain
    // sound.
    LiftChainParameters chain;
    trackType.getRailConnectorOffsets(chain);
    // Without a global store the sound is skipped, while the station keys are already written.
    if (Properties* global = catalogueServices().globalProperties) {
        applyChainSoundDefaults(*global, chain.chainKind);
    }
}

void SteelCoasterStyle::applyDefaultSettings(Properties& environment) const {
    applySteelDefaultSettings(environment, *getTrackType());
}
