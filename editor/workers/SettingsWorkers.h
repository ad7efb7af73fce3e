#pragma once

class EditorContext;

// The settings commands of the Segment, Coaster, Scenery and Options menus. Each settings
// command runs its dialog when it is first executed; Cancel leaves no step.

// The dialog of the one selected segment's section (station, lift, transport, brake, else the
// track settings); with several selected the track settings of all; nothing with none.
void OnSegmentSettings(EditorContext& context);
void OnCoasterSettings(EditorContext& context);
// The terrain settings; the terrain textures are loaded again afterwards, even after Cancel.
void OnSceneryTerrainSettings(EditorContext& context);
// The statistics dialog; its two display options are kept from one opening to the next.
void OnCoasterStatistics(EditorContext& context);
void OnOptionsShowWarnings(EditorContext& context);
