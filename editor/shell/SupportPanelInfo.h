#pragma once
#include <cstdint>

#include "editor/ui/PanelRecords.h"

class TrackDocument;

// The support-tube panel's record for the document's selection: the first selected tube, else
// rail connector, else catwalk, else footer gives the values; several is set when any of the
// four kinds has more than one selected.
BeamSelectionInfo makeBeamSelectionInfo(const TrackDocument& document);

// A rotation in radians as the panel shows it: whole degrees, halves away from zero on the
// positive side only (-0.5 degrees shows 0).
int32_t panelRotationDegrees(float radians);
