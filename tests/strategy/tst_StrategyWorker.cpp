// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "strategy/uStrategyWorker.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

namespace {

struct RThreadPriority {
    pid_t Id;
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
            threads.append({tid, policy & ~SCHED_RESET_ON_FORK, nice});
    }
    return threads;
}

}  // namespace

class TestStrategyWorker : public QObject {
    Q_OBJECT
private slots:
    // A solve ahead of need gives way to every thread of normal priority,
    // but in the normal class: in the idle class it got no processor time at
    // all while other programs kept every core busy, and the computer never
    // threw. A solve a computer waits for keeps the normal priority.
    void solvePriorityFollowsTheNeed_data()
    {
        QTest::addColumn<bool>("needed");
        QTest::addColumn<bool>("lowered");
        QTest::newRow("ahead of need") << false << true;
        QTest::newRow("a computer waits") << true << false;
    }

    void solvePriorityFollowsTheNeed()
    {
        QFETCH(bool, needed);
        QFETCH(bool, lowered);
        // The test's own priority, which the program's threads start with.
        const int nice = lowered ? 19 : getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
        if (!QFile::exists(QStringLiteral("/proc/self/task")))
            QSKIP("no /proc to look at the threads");
        QTemporaryDir cache;
        TTavolexSettings rules;
        rules.SetExtOptions(TTavolexSettings::DefaultExtOptions);
        TStrategyWorker worker(rules, cache.path(), needed ? TSolveUrgency::Needed : TSolveUrgency::Ahead);
        // Only the threads the solve starts count: a thread of an earlier
        // solve may still be ending after its QThread was waited for.
        QSet<pid_t> before;
        for (const RThreadPriority &thread : OtherThreads())
            before.insert(thread.Id);
        worker.Start();
        // Looked at while the solve runs (a second or more).
        bool expectedNice = false;
        bool loweredFurther = false;
        bool idleClass = false;
        for (int look = 0; look < 2000 && !worker.IsReady(); ++look) {
            for (const RThreadPriority &thread : OtherThreads()) {
                if (before.contains(thread.Id))
                    continue;
                expectedNice = expectedNice || (thread.Policy == SCHED_OTHER && thread.Nice == nice);
                loweredFurther = loweredFurther || thread.Nice > nice;
                idleClass = idleClass || thread.Policy == SCHED_IDLE;
            }
            QTest::qWait(5);
        }
        QVERIFY(expectedNice);
        QVERIFY(!loweredFurther);
        QVERIFY(!idleClass);
    }
};

QTEST_MAIN(TestStrategyWorker)
#include "tst_StrategyWorker.moc"
