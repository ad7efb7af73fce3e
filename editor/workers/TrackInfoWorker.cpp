#include "editor/workers/TrackInfoWorker.h"

// Stand-in until the coaster command workers and the track info dialog exist: the command
// shows nothing yet.
void OnCoasterTrackInfo() {}
