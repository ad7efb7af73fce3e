#pragma once

// The settings commands of the Segment, Coaster, Scenery and Options menus. Each settings
// command runs its dialog when it is first executed; Cancel leaves no step.

// The dialog of the one selected segment's section (station, lift, transport, brake, else the
// track settings); with several selected the track settings of all; nothing with none.
void OnSegmentSettings();
void OnCoasterSettings();
// The terrain settings; the terrain textures are loaded again afterwards, even after Cancel.
void OnSceneryTerrainSettings();
// The statistics dialog; its two display options are kept from one opening to the next.
void OnCoasterStatistics();
void OnOptionsShowWarnings();
