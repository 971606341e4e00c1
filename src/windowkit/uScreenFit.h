// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSize>

class QWidget;

// What a window manager adds around a window's client area at most: the
// title bar and the borders, in logical pixels.
inline constexpr QSize WindowFrameAllowance{16, 40};

// The client area a window may take on a screen whose available geometry
// (the screen less panels and docks) is `available`.
[[nodiscard]] QSize ScreenRoom(QSize available);
// The same for the screen `window` opens on.
[[nodiscard]] QSize ScreenRoom(const QWidget *window);

// Opens `window` at `size` and lets it shrink to `minimum` (when valid), both
// held within the room of its screen, so that a laptop screen at a large
// scale shows the whole window and its status bar.
void FitToScreen(QWidget *window, QSize size, QSize minimum = {});
// Places `window` in the middle of its screen's available geometry, for a
// window that has no owner to be centred on.
void CentreOnScreen(QWidget *window);
