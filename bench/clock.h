// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// clock.h: the clocks of the bench, read alike by the driver and by every probe.
#pragma once

#include <cstdint>
#include <ctime>

namespace kyoso::bench {

namespace detail {
inline std::int64_t ClockNs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}
}  // namespace detail

// CLOCK_MONOTONIC in nanoseconds: the same clock in every process, so that the driver can time
// a probe from the moment it spawned it.
inline std::int64_t MonotonicNs() {
    return detail::ClockNs(CLOCK_MONOTONIC);
}

// Processor time used by every thread of this process so far.
inline std::int64_t ProcessCpuNs() {
    return detail::ClockNs(CLOCK_PROCESS_CPUTIME_ID);
}

}  // namespace kyoso::bench
