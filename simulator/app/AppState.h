#pragma once

// The simulator's run states, in this order and with these values.
enum class AppState : int {
    Intro = 0,    // show the intro picture
    SetUp = 1,    // first step with a GL window: apply the settings to the engine
    Waiting = 2,  // intro shown; wait for its minimum time or a pending track
    InMenu = 3,
    Loading = 4,  // a ride is being started
    Riding = 5,
    Closing = 6,  // the user chose to quit
    ShutDown = 7, // save the settings and leave the run loop
};
