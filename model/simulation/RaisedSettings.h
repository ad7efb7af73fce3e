// Where the ride asks more of a section than its settings: a brake that lets trains go faster
// than its Speed-limit less its Hysteresis, drive tyres that push faster than their Speed, a
// platform that drives departures beyond its Speed or acceleration. It does so only where, as
// set, a train would come to rest short of what takes it on, and stand there for good; the
// designer is told, section by section, so that no setting silently means something else.
#pragma once
#include <string>
#include <vector>

class TrackDocument;

// One line for each raised setting, naming the section as the track check names it: "Brake
// (segment 6) lets trains go at 9 km/h, above its Speed-limit less its Hysteresis (0 km/h):
// slower, they would stand on the track after it". Empty where every setting is ridden as set,
// or the document has no trains.
std::vector<std::string> settingsTheRideRaises(const TrackDocument& document);
