#pragma once

namespace vx3d::system {

// TERM, INT and HUP (the terminal the program runs in was closed) ask a program to end as its
// close command does. The handler only counts them (all that is safe inside a signal handler);
// the program's loop takes the count where closing windows, asking the user and writing files
// is allowed. A signal the process inherited as ignored stays ignored, as the usual rule has
// it: `nohup program &` keeps running when its terminal closes, and a script's background job
// keeps its INT ignore.

// Installs the handler where the inherited disposition is not "ignore". The programs call it
// on the first line of main, before any toolkit starts, so no stage of start-up ends by the
// signal's default action; a later call changes nothing.
void watchTerminationSignals();

// Puts back the dispositions found by the first watchTerminationSignals (tests).
void stopWatchingTerminationSignals();

// How many signals came since the last call; 0 when none.
int takeTerminationSignals();

// Takes them as takeTerminationSignals does and logs "Termination signal" for each: how a
// program notes each signal it acts on.
int takeAndLogTerminationSignals();

// How many came since the last take, left for the program's loop to take (a message box that a
// signal ends as its OK does leaves the signal to end the program).
int countTerminationSignals();

// Whether the handler runs for signalNumber (false for a signal the process inherited as
// ignored, and before watchTerminationSignals).
bool isTerminationSignalWatched(int signalNumber);

} // namespace vx3d::system
