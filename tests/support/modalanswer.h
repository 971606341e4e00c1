// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Modal windows are answered from a timer inside their own event loops:
// `answer` runs with the active modal window once it is of type T. The timer
// looks every few milliseconds, so that a window has had its first events
// (shown, activated, focus set) when keys are pressed in it.

namespace ModalAnswerDetail {

constexpr int LookEveryMilliseconds = 5;

template <typename T>
QTimer *Answering(std::function<void(T *)> answer, bool once)
{
    auto *timer = new QTimer;
    timer->setInterval(LookEveryMilliseconds);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer, once] {
        T *window = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!window)
            return;
        if (once) {
            timer->stop();
            timer->deleteLater();
        }
        answer(window);
    });
    timer->start();
    return timer;
}

}  // namespace ModalAnswerDetail

// Answers the next modal window of type T as soon as it is open, once.
// Delete the returned timer to withdraw an answer that was never needed.
template <typename T>
QTimer *AnswerNext(std::function<void(T *)> answer)
{
    QTimer *timer = ModalAnswerDetail::Answering<T>(std::move(answer), true);
    timer->setParent(qApp);
    return timer;
}

// Answers every modal window of type T that opens while the returned timer
// lives.
template <typename T>
std::unique_ptr<QTimer> AnswerEvery(std::function<void(T *)> answer)
{
    return std::unique_ptr<QTimer>(ModalAnswerDetail::Answering<T>(std::move(answer), false));
}
