/*
 * Holds the one shared format table, created on first use.
 */
#include "model/document/TrackFileFormat.h"

TrackFileFormat& trackFileFormat() {
    static TrackFileFormat format;
    return format;
}
