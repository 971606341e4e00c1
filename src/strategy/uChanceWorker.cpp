// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "strategy/uChanceWorker.h"

#include "strategy/uStrategyWorker.h"

#include <QThread>

TChanceWorker::TChanceWorker(std::shared_ptr<const TStrategy> strategy, QObject *parent)
    : QObject(parent)
    , m_Strategy(std::move(strategy))
{
    // The thread is started only after every member exists, because Run reads m_Strategy, m_Mutex
    // and m_Wake at once.
    m_Thread = QThread::create([this] { Run(); });
    m_Thread->start();
}

TChanceWorker::~TChanceWorker()
{
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        // m_Stop is set under the lock so that Run cannot miss it between its check and its wait.
        // A computation already under way still finishes before wait() returns.
        m_Stop = true;
    }
    m_Wake.notify_one();
    m_Thread->wait();
    delete m_Thread;
}

void TChanceWorker::Request(std::vector<TPlayerOutlook> players)
{
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        // This replaces any list that Run has not taken yet. A computation already under way is
        // not interrupted.
        m_Waiting = std::move(players);
    }
    m_Wake.notify_one();
}

void TChanceWorker::Run()
{
    // Chance computations always run at the lowered priority.
    LowerPriorityOfThisThread();
    // Keeps the final totals of the sheets it saw last: after an entry only
    // the sheet that changed is computed anew.
    TWinChance chance(*m_Strategy);
    for (;;) {
        std::vector<TPlayerOutlook> players;
        {
            std::unique_lock<std::mutex> lock(m_Mutex);
            m_Wake.wait(lock, [this] { return m_Stop || m_Waiting.has_value(); });
            if (m_Stop)
                return;
            players = std::move(*m_Waiting);
            m_Waiting.reset();
        }
        const TWinChance::TResult result = chance.Compute(players);
        const QList<double> chances(result.Chances.begin(), result.Chances.end());
        // The call is queued onto the thread that owns the worker, so Computed is emitted there.
        // The chances and the estimate travel as copies.
        QMetaObject::invokeMethod(
            this, [this, chances, estimate = result.Estimate] { emit Computed(chances, estimate); },
            Qt::QueuedConnection);
    }
}
