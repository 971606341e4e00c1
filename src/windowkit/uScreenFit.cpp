// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowkit/uScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

// Removes the frame allowance from the available size, then raises each side to at least 1 pixel.
// For example, 1366×728 gives 1350×688, while 10×30 would give −6×−10 and becomes 1×1.
QSize ScreenRoom(QSize available)
{
    return (available - WindowFrameAllowance).expandedTo(QSize(1, 1));
}

namespace {
const QScreen *ScreenOf(const QWidget *window)
{
    const QScreen *screen = window->screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}
}  // namespace

// Without any screen, the room is the largest widget size, so the bounds in FitToScreen leave the
// size and minimum unchanged.
QSize ScreenRoom(const QWidget *window)
{
    const QScreen *screen = ScreenOf(window);
    // Without a screen there is nothing to fit into.
    return screen ? ScreenRoom(screen->availableGeometry().size()) : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void CentreOnScreen(QWidget *window)
{
    if (const QScreen *screen = ScreenOf(window))
        window->move(screen->availableGeometry().center() - window->rect().center());
}

void FitToScreen(QWidget *window, QSize size, QSize minimum)
{
    const QSize room = ScreenRoom(window);
    if (minimum.isValid())
        window->setMinimumSize(minimum.boundedTo(room));
    // The minimum is set before the resize, so the resize never falls below a minimum that has
    // already been limited to the room.
    window->resize(size.boundedTo(room));
}
