#pragma once
#include <wx/window.h>

#include <functional>
#include <string>

#include "editor/dialogs/CoasterSettings.h"
#include "editor/dialogs/PreferencesSettings.h"
#include "editor/dialogs/SegmentSettings.h"
#include "editor/dialogs/StatisticsSettings.h"
#include "editor/dialogs/TerrainSettings.h"
#include "editor/dialogs/TrackInfoSettings.h"

// The settings dialogs' run functions for the window layer's user-interface port: each shows
// its dialog modally over parent on the records and answers true only for OK, after the model
// wrote them back.
bool runTrackSegmentSettingsDialog(wxWindow* parent, TrackSegmentSettings& track);
bool runTransportSegmentSettingsDialog(wxWindow* parent, TrackSegmentSettings& track, TransportSectionSettings& section);
bool runLiftSegmentSettingsDialog(wxWindow* parent, TrackSegmentSettings& track, LiftSectionSettings& section);
bool runBrakeSegmentSettingsDialog(wxWindow* parent, TrackSegmentSettings& track, BrakeSectionSettings& section);
bool runStationSegmentSettingsDialog(wxWindow* parent, TrackSegmentSettings& track, StationSectionSettings& section);
// "&Browse" runs chooseTrainTextures.
bool runCoasterSettingsDialog(wxWindow* parent, CoasterSettings& settings,
                              const std::function<bool(std::string&)>& chooseTrainTextures);
// The three "Browse" buttons run chooseTexture.
bool runTerrainSettingsDialog(wxWindow* parent, TerrainSettings& settings,
                              const std::function<bool(std::string&)>& chooseTexture);
// "Browse" runs chooseEnvironment with the current name.
bool runTrackInfoDialog(wxWindow* parent, TrackInfoSettings& record,
                        const std::function<bool(std::string&)>& chooseEnvironment);
// Cancel puts the unit system back that was chosen when the sheet opened.
bool runPreferencesDialog(wxWindow* parent, PreferencesSettings& record);
bool runStatisticsDialog(wxWindow* parent, StatisticsSettings& record);
