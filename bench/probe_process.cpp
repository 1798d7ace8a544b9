// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// probe_process.cpp: probes as child processes, and the busy loop.
#include "probe_process.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "clock.h"

namespace kyoso::bench {

ProbeProcess::ProbeProcess(const char* path, std::vector<std::string> arguments) : path_(path) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    std::vector<char*> argv{const_cast<char*>(path)};
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    // Taken just before fork, so the driver can time the probe's first frame from its spawning.
    spawnNs_ = MonotonicNs();
    pid_ = fork();
    if (pid_ == 0) {
        // The child's standard output becomes the pipe's write end; both original ends are then
        // closed.
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execv(path, argv.data());
        std::perror(path);
        // Reached only if execv fails; 127 makes finish report the failure.
        _exit(127);
    }
    // Without closing the parent's write end, reading would never see end of file after the child
    // exits.
    close(pipeFds[1]);
    out_ = fdopen(pipeFds[0], "r");
}

// Parses "name value..." lines, joining pieces of lines longer than the buffer; values stop at the
// first word that is not an integer. Returns right after the line named `key`, leaving the rest
// unread.
void ProbeProcess::readUntil(const std::string& key) {
    char buffer[1 << 16];
    std::string line;
    while (out_ != nullptr && std::fgets(buffer, sizeof buffer, out_) != nullptr) {
        line += buffer;
        if (line.back() != '\n') {
            continue;  // a long line, read on
        }
        std::istringstream words(line);
        line.clear();
        std::string name;
        words >> name;
        Values values;
        for (std::int64_t value = 0; words >> value;) {
            values.push_back(value);
        }
        lines_.emplace(name, values);
        if (name == key) {
            return;
        }
    }
}

// Reads what remains, then reaps the child; a signal or nonzero exit ends the driver. Later calls
// do nothing.
void ProbeProcess::finish() {
    if (out_ == nullptr) {
        return;
    }
    readUntil({});
    std::fclose(out_);
    out_ = nullptr;
    int status = 0;
    waitpid(pid_, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed (status %d)\n", path_, status);
        std::exit(1);
    }
}

// Waits for the probe to end, then gives one line of `key`; a missing key ends the driver.
const Values& ProbeProcess::value(const std::string& key) {
    finish();
    const auto found = lines_.find(key);
    if (found == lines_.end()) {
        std::fprintf(stderr, "%s reported no %s\n", path_, key.c_str());
        std::exit(1);
    }
    return found->second;
}

std::vector<Values> ProbeProcess::all(const std::string& key) {
    finish();
    std::vector<Values> found;
    const auto [first, last] = lines_.equal_range(key);
    for (auto it = first; it != last; ++it) {
        found.push_back(it->second);
    }
    return found;
}

// The child spins forever to keep one core busy while the plays run.
BusyLoop::BusyLoop() : pid_(fork()) {
    if (pid_ == 0) {
        // Dies with the driver, however the driver ends.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // volatile keeps the compiler from removing the loop.
        volatile std::uint64_t spin = 0;
        for (;;) {
            spin = spin + 1;
        }
    }
}

// Killed and reaped so no zombie is left behind.
BusyLoop::~BusyLoop() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

}  // namespace kyoso::bench
