// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "strategy/uTWinChance.h"

#include <QList>
#include <QObject>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class QThread;

// Computes the players' chances to win on a thread of its own, at a lowered
// priority, so that no frame waits for it. Only the newest sheets count: a
// request that arrives while one is computed replaces any still waiting.
// Computed() is emitted on the thread that owns the worker.
class TChanceWorker : public QObject {
    Q_OBJECT
public:
    // `strategy` must be solved.
    explicit TChanceWorker(std::shared_ptr<const TStrategy> strategy, QObject *parent = nullptr);
    // Waits for the computation under way (a tenth of a second at most).
    ~TChanceWorker() override;

    void Request(std::vector<TPlayerOutlook> players);

signals:
    // Per player in the order of the request; estimate: several columns.
    void Computed(const QList<double> &chances, bool estimate);

private:
    void Run();

    std::shared_ptr<const TStrategy> m_Strategy;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::optional<std::vector<TPlayerOutlook>> m_Waiting;  // guarded by m_Mutex
    bool m_Stop = false;                                   // guarded by m_Mutex
    QThread *m_Thread = nullptr;
};
