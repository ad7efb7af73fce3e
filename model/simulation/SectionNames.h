// How the track check and its notes name a section to a designer: its kind and first segment.
#pragma once

class TrackSection;
class TrackSpline;

// The section's first segment, counted from 1 as the ride's crash messages count them.
int firstSegmentOf(const TrackSpline& spline, const TrackSection& section);
// "Station", "Lift", "Transport", "Block brake", "Brake" or "Track".
const char* nameOf(const TrackSection& section);
