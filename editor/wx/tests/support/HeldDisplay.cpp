/*
 * Stands between X clients and a real X server. The constructor claims a display number and starts
 * a thread in run(), which accepts clients and holds them; release() sets a flag and wakes the
 * thread, which then connects each held client to the server and copies bytes both ways. The lists
 * held and relayed belong to that thread alone, and other threads reach it through the atomics and
 * the wakeUp pipe. The destructor has to stop and join the thread before it closes the
 * descriptors.
 */
#include "editor/wx/tests/support/HeldDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

constexpr int kFirstNumber = 600;
constexpr int kLastNumber = 999;

std::string socketPathOf(int number) { return "/tmp/.X11-unix/X" + std::to_string(number); }

bool fillAddress(sockaddr_un& address, const std::string& path) {
    // The path needs room for its closing zero: with a sun_path of 108 bytes, 107 characters fit
    // and 108 are refused.
    if (path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// The flags already set are read first and kept.
void setNonBlocking(int descriptor) { fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) | O_NONBLOCK); }

} // namespace

// The server's name must begin with its colon, which is skipped: ":99" gives the path ending in
// X99. The number ends at the first other character, so ":99.0" gives the same.
HeldDisplay::HeldDisplay(const std::string& server) : serverPath(socketPathOf(std::atoi(server.c_str() + 1))) {
    for (int number = kFirstNumber; number <= kLastNumber && listening < 0; ++number) {
        const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
        // O_EXCL makes the creation itself the claim: of two processes trying the same number, one
        // gets the file and the other goes on to the next number.
        const int lockFile = open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0444);
        if (lockFile < 0) {
            continue;  // a server, or another test, has it
        }
        char pid[16];
        // The form X servers use in their lock files: the process id padded to ten places and a
        // line end, so 1234 is written after six spaces, 11 bytes in all.
        const int length = std::snprintf(pid, sizeof pid, "%10d\n", static_cast<int>(getpid()));
        (void)!write(lockFile, pid, static_cast<size_t>(length));
        close(lockFile);
        const std::string path = socketPathOf(number);
        // A socket file left by a dead server would make bind fail. The lock is held by now, so
        // the name may be taken over.
        unlink(path.c_str());
        sockaddr_un address{};
        const int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (descriptor >= 0 && fillAddress(address, path) &&
            bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(descriptor, 16) == 0) {
            listening = descriptor;
            name = ":" + std::to_string(number);
            socketPath = path;
            lockPath = lock;
        } else {
            if (descriptor >= 0) {
                close(descriptor);
            }
            // The number could not be used, so its lock is given back before the next one is
            // tried.
            unlink(lock.c_str());
        }
    }
    if (listening < 0 || pipe2(wakeUp, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    // Started last, because the thread reads listening and wakeUp, which must be set by then.
    relay = std::thread([this] { run(); });
}

HeldDisplay::~HeldDisplay() {
    if (relay.joinable()) {
        const char stop = 's';
        (void)!write(wakeUp[1], &stop, 1);
        // The thread closes the clients' connections on its way out. The descriptors below must
        // stay open until it has ended, since it polls them.
        relay.join();
    }
    for (int descriptor : {listening, wakeUp[0], wakeUp[1]}) {
        if (descriptor >= 0) {
            close(descriptor);
        }
    }
    if (!socketPath.empty()) {
        unlink(socketPath.c_str());
        unlink(lockPath.c_str());
    }
}

bool HeldDisplay::waitForClient(std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The count is not lowered when a client leaves, so a client that connected before this call
    // satisfies it at once.
    while (clients.load() == 0) {
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void HeldDisplay::release() {
    // Set before the byte is written: the thread woken by the byte must find the flag set, or it
    // would go back to waiting with the clients still held.
    released = true;
    const char go = 'r';
    (void)!write(wakeUp[1], &go, 1);
}

// Takes over the client's descriptor: it ends up in relayed, or is closed when the server cannot
// be reached, so the client sees its connection end instead of waiting on.
bool HeldDisplay::connectToServer(int client) {
    sockaddr_un address{};
    const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (server < 0 || !fillAddress(address, serverPath) ||
        connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (server >= 0) {
            close(server);
        }
        close(client);
        return false;
    }
    // Made non-blocking after connect, which can thus finish in one call. From here on, one slow
    // side must not stop the thread.
    setNonBlocking(client);
    setNonBlocking(server);
    relayed.emplace_back(client, server);
    return true;
}

// One thread moves the bytes both ways, buffering what the other side cannot take yet, so a
// client that is slow to read never stalls the others.
void HeldDisplay::run() {
    std::map<int, std::string> unsent;  // bytes waiting to be written to the descriptor
    for (;;) {
        // The first two places are fixed, the listening socket and the pipe; the relayed
        // descriptors follow from index 2.
        std::vector<pollfd> watched{{listening, POLLIN, 0}, {wakeUp[0], POLLIN, 0}};
        for (const auto& [client, server] : relayed) {
            for (const int descriptor : {client, server}) {
                // POLLOUT is asked for just while bytes wait. An idle socket is nearly always
                // writable, so asking each time would make poll return at once and the loop spin.
                watched.push_back({descriptor, static_cast<short>(POLLIN | (unsent[descriptor].empty() ? 0 : POLLOUT)), 0});
            }
        }
        if (poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR) {
            return;
        }
        if ((watched[1].revents & POLLIN) != 0) {
            char what = 0;
            // The pipe is emptied, so old bytes do not wake the next poll. An 'r' needs no action
            // here, as waking the thread is enough for it to see released below.
            while (read(wakeUp[0], &what, 1) == 1) {
                if (what == 's') {
                    for (const auto& [client, server] : relayed) {
                        close(client);
                        close(server);
                    }
                    for (const int client : held) {
                        close(client);
                    }
                    return;
                }
            }
        }
        if ((watched[0].revents & POLLIN) != 0) {
            // One client is accepted per turn; others still waiting make the next poll return at
            // once.
            const int client = accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) {
                held.push_back(client);
                ++clients;
            }
        }
        // Clients that connect after the release pass through held as well, but are connected in
        // the same turn.
        if (released && !held.empty()) {
            for (const int client : held) {
                connectToServer(client);
            }
            held.clear();
            // The new pairs are not in watched yet, so the turn starts over with a fresh poll.
            continue;
        }
        std::map<int, short> events;
        for (size_t i = 2; i < watched.size(); ++i) {
            events[watched[i].fd] = watched[i].revents;
        }
        std::vector<std::pair<int, int>> open;
        for (const auto& [client, server] : relayed) {
            bool closed = false;
            // The same steps serve both directions, with the two ends swapped the second time.
            for (const auto& [from, to] : {std::pair{client, server}, std::pair{server, client}}) {
                const short got = events[from];
                // A hang-up is read too: bytes sent before it are still delivered, and the end
                // shows as a count of 0.
                if ((got & (POLLIN | POLLHUP | POLLERR)) != 0) {
                    char bytes[65536];
                    const ssize_t count = read(from, bytes, sizeof bytes);
                    if (count > 0) {
                        unsent[to].append(bytes, static_cast<size_t>(count));
                    } else if (count == 0 || (errno != EAGAIN && errno != EINTR)) {
                        closed = true;
                    }
                }
                std::string& waiting = unsent[to];
                if (!waiting.empty()) {
                    // Tried without waiting for POLLOUT, as a full socket just answers EAGAIN. If
                    // 60 of 100 bytes are taken, the other 40 stay and the next poll asks for
                    // POLLOUT.
                    const ssize_t written = write(to, waiting.data(), waiting.size());
                    if (written > 0) {
                        waiting.erase(0, static_cast<size_t>(written));
                    } else if (written < 0 && errno != EAGAIN && errno != EINTR) {
                        closed = true;
                    }
                }
            }
            if (closed) {
                close(client);
                close(server);
                // Descriptor numbers are used again, so bytes left here could reach a later client
                // that gets the same number.
                unsent.erase(client);
                unsent.erase(server);
            } else {
                open.emplace_back(client, server);
            }
        }
        relayed = std::move(open);
    }
}
