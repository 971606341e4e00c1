// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>

// While it lives, no window of the program learns that it was activated, as
// under a compositor that gives no window the focus. Counts what it held back,
// so a test sees that the platform did try.
class TNoActivation : public QObject {
public:
    TNoActivation() { qApp->installEventFilter(this); }
    ~TNoActivation() override { qApp->removeEventFilter(this); }
    TNoActivation(const TNoActivation &) = delete;
    TNoActivation &operator=(const TNoActivation &) = delete;

    int HeldBack = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::WindowActivate)
            return QObject::eventFilter(watched, event);
        ++HeldBack;
        return true;
    }
};
