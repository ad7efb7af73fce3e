#pragma once
#include <cstdint>
#include <memory>
#include <string>

class TrackDocument;

// Moving whole tracks between the scene and files or memory buffers (an opened track, an
// imported design, a plug-in's buffer).

// Loads the track file at path into the scene: readTrackForOpen, then installOpenedTrack.
// A file that does not load leaves track, flags and history as they were. 0, or -1 when it
// did not load.
int32_t loadTrack(const std::string& path);
// The first half of an open: the track file at path read aside, the scene untouched. A file
// that does not load shows "edit.error.couldnotloadtrack" with the reader's reason (null).
std::unique_ptr<TrackDocument> readTrackForOpen(const std::string& path);
// The second half: the pick state forgotten, a running ride stopped, the history cleared, the
// read track swapped in, the plug-ins told and the document unmodified.
void installOpenedTrack(TrackDocument& loaded);

// Writes the track to path. On success the history and the modified flag are cleared; a
// failure shows the reason quoted and keeps both (and the old file). True when saved.
bool saveTrack(const std::string& path);

// Replaces the scene's track by the track file in the buffer; a running ride is stopped
// first. On success the history is cleared, the framework document gets the name as its path
// when one is given (null: the path stays) and the track counts as modified; the load steps of
// the scene follow. A buffer that does not load leaves track, path, flags and history as they
// were. 0 or the load's code; a buffer that does not load gives the reader's text in readerText
// when asked for.
int32_t loadTrackFromMemory(const char* name, int32_t size, const void* data, std::string* readerText = nullptr);

// Reads the track file in the buffer into a temporary document and, when that succeeds and
// the scene has a track, merges it in (flag bit 0: skip the track, bit 1: skip the supports).
// No history change, no refresh: callers wrap it in an edit session. 0 or the load's code.
int32_t mergeTrackFromMemory(int32_t flags, int32_t size, const void* data);

// The scene steps after a successful load: the current view's scroll bars for the window,
// back to select/modify, hides the terraform brush,
// forgets the pick state, lets the scene finish the load, refreshes the user interface and,
// with the show-info-after-load option on, shows the track info of a track with a
// description.
void afterTrackLoaded();
