/*
 * Keeps one shared builder set, made at the first call and returned by reference.
 */
#include "simulator/track/TrackEquipmentBuilders.h"

TrackEquipmentBuilders& trackEquipmentBuilders() {
    static TrackEquipmentBuilders builders;
    return builders;
}
