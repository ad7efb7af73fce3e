#pragma once

class Train;

// Receives each simulation step before it runs: the simulated time in seconds and the first
// train. The editor passes this base logger, which records nothing; the simulator its own.
class SimulationLogger {
public:
    virtual ~SimulationLogger() = default;
    virtual void logStep(double time, Train* firstTrain) {
        (void)time;
        (void)firstTrain;
    }
};
