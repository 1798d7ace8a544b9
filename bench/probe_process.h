// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// probe_process.h: a probe run as a child process with its report read as it comes, and a busy
// loop that keeps a core busy beside it.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace kyoso::bench {

// The numbers of one line of a probe's report.
using Values = std::vector<std::int64_t>;

// A probe running with its report piped to the driver. Its lines are "key value...". A probe
// that fails or leaves out a line asked for ends the driver: its figures would be wrong.
class ProbeProcess {
public:
    ProbeProcess(const char* path, std::vector<std::string> arguments);
    ProbeProcess(const ProbeProcess&) = delete;
    ProbeProcess& operator=(const ProbeProcess&) = delete;
    ~ProbeProcess() { finish(); }

    // When the probe was spawned, on the clock of clock.h.
    std::int64_t spawnNs() const { return spawnNs_; }

    // Reads the report up to the line with this key, or to its end.
    void readUntil(const std::string& key);
    // The values of the first line with this key, once the probe has ended.
    const Values& value(const std::string& key);
    // The values of every line with this key, once the probe has ended.
    std::vector<Values> all(const std::string& key);

private:
    // Reads the whole report and waits for the probe to end.
    void finish();

    const char* path_;
    pid_t pid_ = 0;
    FILE* out_ = nullptr;
    std::int64_t spawnNs_ = 0;
    std::multimap<std::string, Values> lines_;
};

// Keeps one core busy for as long as it lives, as a busy machine would.
class BusyLoop {
public:
    BusyLoop();
    ~BusyLoop();
    BusyLoop(const BusyLoop&) = delete;
    BusyLoop& operator=(const BusyLoop&) = delete;

private:
    pid_t pid_;
};

}  // namespace kyoso::bench
