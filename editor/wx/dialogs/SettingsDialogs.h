#pragma once
#include <wx/window.h>

#include "editor/dialogs/CoasterSettings.h"
#include "editor/dialogs/SegmentSettings.h"
#include "editor/dialogs/TerrainSettings.h"

// The settings dialogs' run functions for the window layer's user-interface port: each shows
// its dialog modally over parent on the records and answers true only for OK, after the model
// wrote them back.
bool runTrackSegmentSettingsDialog(wxWindow* parent, TrackSegmentSettings& track);
bool runTransportSegmentSettingsDialog(wxWindow* parent, TrackSegmentSettings& track, TransportSectionSettings& section);
bool runLiftSegmentSettingsDialog(wxWindow* parent, TrackSegmentSettings& track, LiftSectionSettings& section);
bool runBrakeSegmentSettingsDialog(wxWindow* parent, TrackSegmentSettings& track, BrakeSectionSettings& section);
bool runStationSegmentSettingsDialog(wxWindow* parent, TrackSegmentSettings& track, StationSectionSettings& section);
bool runCoasterSettingsDialog(wxWindow* parent, CoasterSettings& settings);
bool runTerrainSettingsDialog(wxWindow* parent, TerrainSettings& settings);
