#pragma once

// Checks the current document for simulation and shows the matching warning; true when one
// was shown (false without a scene or document, or when the track is fine).
bool showTrackWarnings();
// Shows the warning for one result of TrackDocument::validateForSimulation (1 to 8); true when
// shown, false for any other result.
bool showTrackWarningFor(int validationResult);
