#pragma once

class EditorContext;

// Track Info: the track's description, environment and author lock in the track info
// dialog; an edited description or environment marks the document modified.
void OnCoasterTrackInfo(EditorContext& context);
