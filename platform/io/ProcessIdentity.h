// What tells a running process from a dead one whose pid was reused: its pid and its start time.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace platform {

// The process's start time in clock ticks since boot (field 22 of /proc/PID/stat); 0 when there is no such
// process or it has ended and waits only to be reaped.
uint64_t ProcessStartTime(pid_t pid);

// Whether the process that had this pid and start time is still running (start time 0: whether any process
// has the pid).
bool ProcessRunning(pid_t pid, uint64_t startTime);

// This process's start time.
uint64_t OwnStartTime();

// This process's command line, its arguments separated by spaces.
std::string OwnCommandLine();

}  // namespace platform
