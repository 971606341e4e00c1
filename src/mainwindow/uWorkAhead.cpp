// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow/uWorkAhead.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

namespace {

// Out of the way of any thread of normal priority that wakes (nice 10 still
// cost the display connection 0.7 ms).
constexpr int WorkAheadNice = 19;

}  // namespace

void LowerPriorityForWorkAhead()
{
    // On Linux the nice value belongs to the thread named, not the process.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), WorkAheadNice);
}

bool CoreFreeForWorkAhead()
{
    // The kernel's count of runnable threads, the fourth field: "3/412".
    std::FILE *load = std::fopen("/proc/loadavg", "r");
    if (!load)
        return true;
    int runnable = 0;
    const bool read = std::fscanf(load, "%*f %*f %*f %d/", &runnable) == 1;
    std::fclose(load);
    return !read || runnable < static_cast<int>(std::thread::hardware_concurrency());
}
