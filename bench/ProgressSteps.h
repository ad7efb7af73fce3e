#pragma once
// A scene build split at its progress reports: the time from one report to the next, summed
// per step (named after the report that starts it), in milliseconds. Listens to the loading
// progress while it lives.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>

#include "simulator/base/StartWindows.h"

class ProgressSteps {
public:
    ProgressSteps() {
        setLoadingProgressListener([this](const char* text, float) { lap(text != nullptr ? text : ""); });
    }
    ~ProgressSteps() { setLoadingProgressListener(nullptr); }
    ProgressSteps(const ProgressSteps&) = delete;
    ProgressSteps& operator=(const ProgressSteps&) = delete;

    // Before each build: the time until the first report counts as "start".
    void start() {
        step = "start";
        last = std::chrono::steady_clock::now();
    }
    // After each build: the last step ends.
    void finish() { lap("start"); }
    // Each step's mean over the iterations, as the benchmark's counters.
    void report(benchmark::State& state) const {
        for (const auto& [name, ms] : stepMs) {
            state.counters[name] = ms / static_cast<double>(state.iterations());
        }
    }

private:
    void lap(const std::string& next) {
        const auto at = std::chrono::steady_clock::now();
        stepMs[step] += std::chrono::duration<double, std::milli>(at - last).count();
        step = next;
        last = at;
    }

    std::map<std::string, double> stepMs;
    std::string step = "start";
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
};
