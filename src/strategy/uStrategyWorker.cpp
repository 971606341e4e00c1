// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "strategy/uStrategyWorker.h"

#include "strategy/uTRulesScoring.h"
#include "strategy/uTStrategy.h"

#include <QThread>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// The lowest share of the processors that still is a share: a solve ahead
// of need must not take a core from the frame loop or the display server,
// yet it must finish while other programs keep every core busy. (The idle
// class runs a thread only on time nobody else wants: it may never finish.)
constexpr int SolveAheadNiceness = 19;

}  // namespace

void LowerPriorityOfThisThread()
{
    // On Linux the nice value belongs to the calling thread, not the process.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), SolveAheadNiceness);
}

TStrategyWorker::TStrategyWorker(const TTavolexSettings &rules, const QString &cacheFolder, TSolveUrgency urgency,
                                 QObject *parent)
    : QObject(parent), m_Rules(rules), m_CacheFolder(cacheFolder), m_Urgency(urgency)
{
}

TStrategyWorker::~TStrategyWorker()
{
    if (!m_Thread)
        return;
    m_Cancel = true;
    m_Thread->wait();
    delete m_Thread;
}

void TStrategyWorker::Start()
{
    if (m_Thread || m_Strategy)
        return;
    m_Thread = QThread::create([this] {
        if (m_Urgency == TSolveUrgency::Ahead)
            LowerPriorityOfThisThread();
        TSolveControl control;
        control.Cancel = &m_Cancel;
        std::shared_ptr<const TStrategy> strategy;
        try {
            strategy = ObtainStrategy(m_Rules, m_CacheFolder, control);
        } catch (...) {
            // Without a strategy computers keep waiting and the coach stays silent;
            // the game itself goes on.
        }
        if (strategy && !m_Cancel)
            QMetaObject::invokeMethod(this, [this, strategy] { Finished(strategy); }, Qt::QueuedConnection);
    });
    m_Thread->start();
}

void TStrategyWorker::Finished(std::shared_ptr<const TStrategy> strategy)
{
    m_Strategy = std::move(strategy);
    emit Ready();
}
