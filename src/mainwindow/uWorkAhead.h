// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Lowers the priority of the calling thread for work it does ahead at the
// start, such as reading the fonts' configuration: below the window's thread
// and the display server, which answers the window on the second core; at
// normal priority such work delayed both. The lowest nice value, not the
// idle class, which gets no core at all while others run. Only the calling
// thread changes, and it cannot raise its priority again: work the window
// waits for under a lock must not be done at low priority.
void LowerPriorityForWorkAhead();

// Whether a core is free for work ahead now: fewer threads of the whole
// machine ready to run than it has cores, the calling one included. Where
// none is, work ahead at low priority would wait for the others' time.
[[nodiscard]] bool CoreFreeForWorkAhead();
