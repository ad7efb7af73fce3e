#pragma once
#include <cstdint>

// Workers of the File, Supports, Segment, Coaster, Options and Help commands and of the vertex
// panel's buttons that the menus already route to. Until each is built it is a stand-in here
// that does nothing (or the one obvious step); a worker built for real moves out of this file.

void OnOptionsShowWarnings();
void OnHelpHelp();
void OnHelpShowTip();
void OnHelpInfo();

void OnFileSaveElement();
void OnFileInsertElement();
// n counts the plug-ins with export capability from 0, in list order.
void OnFileExportPlugIn(int32_t n);

void OnSupportsAutoSupports();
void OnSupportsClearAutoSupports();
void OnSupportsTransformSelectedBeams();

void OnSegmentSettings();
void OnCoasterSettings();
void OnSceneryTerrainSettings();
void OnCoasterStatistics();

void OnRollZero();
void OnRollCW1();
void OnRollCCW1();
void OnRollCW10();
void OnRollCCW10();
void OnRollCW45();
void OnRollCCW45();
void OnContinuousRoll();
void OnRelativeRoll();
void OnLockHandles();

void OnViewShowVertexPanel();
void OnViewShowSupportTubePanel();
