#pragma once
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

// A display of its own in front of a real X server that holds every client's connection
// unanswered until release(), then relays each to the server. A program started on it waits
// inside its toolkit's start (the display's first answer) for as long as the test wants: a
// signal sent then comes before the toolkit has started, at a point no timing can miss. It
// listens on the local socket of a free display number (its lock file taken, so an X server
// started meanwhile picks another) and removes both when it goes.
class HeldDisplay {
public:
    // server: the real display, ":<n>".
    explicit HeldDisplay(const std::string& server);
    ~HeldDisplay();
    HeldDisplay(const HeldDisplay&) = delete;
    HeldDisplay& operator=(const HeldDisplay&) = delete;

    bool isReady() const { return listening >= 0; }
    // ":<m>", the value of DISPLAY for a program to hold.
    const std::string& display() const { return name; }
    // Waits until a client has connected (and is held); false when none did within limit.
    bool waitForClient(std::chrono::seconds limit);
    // From now on every connection, held or new, reaches the server.
    void release();

private:
    void run();
    bool connectToServer(int client);

    std::string serverPath;
    std::string name;
    std::string socketPath;
    std::string lockPath;
    int listening = -1;
    int wakeUp[2] = {-1, -1};
    std::atomic<bool> released{false};
    std::atomic<int> clients{0};
    std::vector<int> held;
    std::vector<std::pair<int, int>> relayed;  // client, server
    std::thread relay;
};
