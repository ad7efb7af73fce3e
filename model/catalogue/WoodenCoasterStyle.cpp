/*
 * Gives wooden styles their station look by writing a switch and texture paths into the
 * environment's properties. The member applyDefaultSettings only forwards to the free function, so
 * code without a style object can set the same station.
 */
#include "model/catalogue/WoodenCoasterStyle.h"

#include "engine/core/Properties.h"

void applyWoodenStationDefaults(Properties& environment) {
    // The switch is stored as the text "true", like the paths below it. Set replaces only these
    // sim.station keys by name.
    environment.set("sim.stationrafters.enabled", "true");
    environment.set("sim.stationrafters.texture.path", "woody/wooden-type_rafters.tgx");
    environment.set("sim.stationtrack.texture.path", "woody/wooden-type_track.jpx");
    environment.set("sim.stationfloor.texture.path", "woody/wooden-type_floor.jpx");
    environment.set("sim.stationside.texture.path", "woody/wooden-type_side.jpx");
    environment.set("sim.stationtop.texture.path", "woody/wooden-type_roof.jpx");
    environment.set("sim.stationrailing.texture.path", "woody/wooden-type_railing.tgx");
    environment.set("sim.stationtopside.texture.path", "woody/wooden-type_topside.jpx");
    environment.set("sim.stationwaitrailing.texture.path", "woody/wooden-type_waitrail.tgx");
    environment.set("sim.stationwaitgate.texture.path", "woody/wooden-type_gate.tgx");
}

bool WoodenCoasterStyle::isWooden() const { return true; }

void WoodenCoasterStyle::applyDefaultSettings(Properties& environment) const { applyWoodenStationDefaults(environment); }
