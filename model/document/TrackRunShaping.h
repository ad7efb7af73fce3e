#pragma once

class TrackDocument;

// Reshaping a run of count segments from segment first: vertex k of the run is vertex
// (first + k) mod V and segment k joins run vertices k and k + 1, so a run may cross the
// closing point of a circuit. Each segment beside a moved point is re-sampled once, at the
// end; the caller updates the document.

// Lays the run straight: the inner vertices move onto the line from run vertex 0 to run
// vertex count, spaced by the segments' old lengths, with handles a third of the neighbouring
// segment; the end vertices stay. A run without length or whose ends coincide is left alone.
void straightenTrackRun(TrackDocument& document, int first, int count);

// Smooths the run in ten rounds: each inner vertex's handles turn along the circle through its
// neighbours' handle ends, then each segment's handles get the lengths of a circular arc
// between its ends (and lose their lock). A straight segment stays as it is.
void smoothTrackRun(TrackDocument& document, int first, int count);
