// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamewindow/uStrategyWorker.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

namespace {

struct RThreadPriority {
    int Policy;
    int Nice;
};

// The scheduling class and nice value of every thread of this process but
// the calling one.
QList<RThreadPriority> OtherThreads()
{
    QList<RThreadPriority> threads;
    const QStringList tasks = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &task : tasks) {
        const auto tid = static_cast<pid_t>(task.toInt());
        if (tid == gettid())
            continue;
        const int policy = sched_getscheduler(tid);
        errno = 0;
        const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(tid));
        if (policy >= 0 && errno == 0)
            threads.append({policy & ~SCHED_RESET_ON_FORK, nice});
    }
    return threads;
}

}  // namespace

class TestStrategyWorker : public QObject {
    Q_OBJECT
private slots:
    // The solve gives way to every thread of normal priority, but in the
    // normal class: in the idle class it got no processor time at all while
    // other programs kept every core busy, and the computer never threw.
    void solveRunsAtTheLowestNiceNotInTheIdleClass()
    {
        if (!QFile::exists(QStringLiteral("/proc/self/task")))
            QSKIP("no /proc to look at the threads");
        QTemporaryDir cache;
        TTavolexSettings rules;
        rules.SetExtOptions(TTavolexSettings::DefaultExtOptions);
        TStrategyWorker worker(rules, cache.path());
        worker.Start();
        // Looked at while the solve runs (a second or more).
        bool lowestNice = false;
        bool idleClass = false;
        for (int look = 0; look < 2000 && !worker.IsReady(); ++look) {
            for (const RThreadPriority &thread : OtherThreads()) {
                lowestNice = lowestNice || (thread.Policy == SCHED_OTHER && thread.Nice == 19);
                idleClass = idleClass || thread.Policy == SCHED_IDLE;
            }
            QTest::qWait(5);
        }
        QVERIFY(lowestNice);
        QVERIFY(!idleClass);
    }
};

QTEST_MAIN(TestStrategyWorker)
#include "tst_StrategyWorker.moc"
