#pragma once

struct SimulationRefusal;

// Checks the current document for simulation and shows the matching warning; true when one
// was shown (false without a scene or document, or when the track is fine).
bool showTrackWarnings();
// Shows the warning for one result of TrackDocument::validateForSimulation (1 to 8); true when
// shown, false for any other result.
bool showTrackWarningFor(int validationResult);
// The same with the refusal's advice (the section at fault and what to change) below the text.
bool showTrackWarningFor(const SimulationRefusal& refusal);
// Where the ride will drive or let go trains faster than a section's settings (so that they come
// on), names each such section and setting in one note; true when shown. Asked as a ride starts.
bool showRaisedSettings();
