#pragma once
#include <string>
#include <vector>

class TrackDocument;
struct StyleRecord;

namespace makeassets {

inline constexpr const char* kDemoTrackName = "tracks/Tarvelon Demo.vxtrack";
// The demo's station dwell (seconds, a draw within 1 s of it), lift speed and the speed of the
// station's and the dispatch tyres' drives (m/s).
inline constexpr float kDemoDwellSeconds = 2.0f;
// The dwell's standard deviation (seconds): the least the editor's station dialog accepts, so
// the shipped values pass the user's own dialog.
inline constexpr float kDemoDwellDeviationSeconds = 1.0f;
inline constexpr float kDemoLiftSpeed = 4.0f;
inline constexpr float kDemoDriveSpeed = 6.0f;
// The demo's scene object, a name in the "objects" folder; the generator writes its model
// there as a 3DS file.
inline constexpr const char* kDemoSceneObject = "kiosk.3ds";

// The demo ride: style 0 with two trains; station, chain lift, first drop, vertical loop,
// climbing turn, helix, tunnel, block brake and drive tyres back to the station; supports of
// several kinds, a terrain with a lake, trees, a kiosk and the default environment.
void buildDemoTrack(TrackDocument& document);

// A small circuit for one style: station, lift, a turning drop, brake and tyres home.
void buildStyleCircuit(TrackDocument& document, int styleId);

// The styles the generator writes a circuit for: those the simulator knows, in id order.
std::vector<const StyleRecord*> circuitStyles();

// "tracks/styles/<id> <display name>.vxtrack" in UTF-8, with every control character, path
// separator and character Windows forbids in names made '_'.
std::string styleCircuitName(const StyleRecord& record);

// The track file's bytes, written by the document's own writer.
std::string trackFileBytes(TrackDocument& document);

} // namespace makeassets
