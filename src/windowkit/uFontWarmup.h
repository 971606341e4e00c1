// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <thread>

// Fills Qt's font list on a thread of its own while the first window is
// built. Reading the system's fonts is the largest part of what any window
// that shows text pays at start; the window's first text then finds the list
// filled or waits for the thread to finish it (the list is shared and
// guarded by Qt), and never reads the fonts twice.
class TFontWarmup {
public:
    // Call once the application exists; `family` is the program's font,
    // whose stand-ins (upright and slanted) are looked up as well.
    explicit TFontWarmup(const QString &family);
    // Waits for the thread: it must end while the application exists.
    ~TFontWarmup();
    TFontWarmup(const TFontWarmup &) = delete;
    TFontWarmup &operator=(const TFontWarmup &) = delete;

private:
    std::thread m_Thread;
};
