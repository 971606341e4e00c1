// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/uTGameRecorder.h"
#include "rules/uTTavolex.h"
#include "storage/uIniFile.h"
#include "storage/uTGameRecords.h"
#include "storage/uTMainApplication.h"
#include "storage/uTPlayer.h"
#include "storage/uTStatistics.h"
#include "storage/uWriteError.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Files `games` games into `folder` as one program does, each with its own
// objects; every entry names `program` and the game's turn.
void RecordGames(const QString &folder, const QString &program, int games)
{
    // Each game gets new objects and rereads Global.ini from disk, as a separate run of the
    // program would.
    for (int n = 0; n < games; ++n) {
        TGameRecorder game(folder);
        TStatistics statistics(folder);
        TMainApplication settings;
        settings.LoadFromFile(folder + QStringLiteral("Global.ini"));
        (void)game.Record(statistics, settings, [&](int) {
            // Fills the Player0 entry with the program and turn, so every filed game can be told
            // apart afterwards.
            statistics.SetPlayerEntries(0, QStringLiteral("%1 %2").arg(program).arg(n));
        });
    }
}

// Runs `work` in a child process and returns its process number; the child
// waits until the pipe `go` is closed by the parent, so that several start
// at one moment.
template <typename Work>
pid_t Child(const int (&go)[2], Work work)
{
    // The child gets copies of both pipe ends.
    const pid_t pid = fork();
    if (pid == 0) {
        // The child closes its own write end; otherwise that copy would keep the pipe open, and
        // the read below would never see end of file.
        close(go[1]);
        char byte = 0;
        (void)read(go[0], &byte, 1);
        work();
        // _exit ends the child without running exit handlers and without returning into the test's
        // code; an exception in work ends the child abnormally, which ExitedCleanly reports.
        _exit(0);
    }
    return pid;
}

bool ExitedCleanly(pid_t pid)
{
    int status = 0;
    // Clean means the process was waited for, exited normally and returned status 0.
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int GamecountIn(const QString &folder)
{
    TMainApplication settings;
    settings.LoadFromFile(folder + QStringLiteral("Global.ini"));
    return settings.Gamecount();
}

}  // namespace

class TestGameRecorder : public QObject {
    Q_OBJECT

private slots:
    // Two programs on one data folder, finishing games at the same moments:
    // each game gets a section of its own, numbered without a gap.
    void twoProgramsRecordingAtOnceKeepEveryGame()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/");
        // 25 games per program, 50 in all.
        constexpr int Games = 25;
        int pipeEnds[2];
        QCOMPARE(pipe(pipeEnds), 0);
        const pid_t anna = Child(pipeEnds, [&] { RecordGames(folder, QStringLiteral("anna"), Games); });
        const pid_t bert = Child(pipeEnds, [&] { RecordGames(folder, QStringLiteral("bert"), Games); });
        close(pipeEnds[1]);  // both start
        // The parent reads nothing from the pipe, so it closes that end as well.
        close(pipeEnds[0]);
        QVERIFY(ExitedCleanly(anna));
        QVERIFY(ExitedCleanly(bert));

        const TIniFile stats(folder + QStringLiteral("Stats.ini"));
        QStringList expected;
        for (int number = 1; number <= 2 * Games; ++number)
            expected << QString::number(number);
        QStringList sections = stats.ReadSections();
        // Sorted by number, so "10" follows "9" rather than "1".
        std::sort(sections.begin(), sections.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
        QCOMPARE(sections, expected);
        QStringList entries;
        for (const QString &section : sections)
            entries << stats.ReadString(section, QStringLiteral("Player0"), QString());
        // Each program's entry for each turn appears exactly once: no game is lost or filed twice.
        for (const char *program : {"anna", "bert"})
            for (int n = 0; n < Games; ++n)
                QVERIFY2(entries.count(QStringLiteral("%1 %2").arg(QLatin1String(program)).arg(n)) == 1, program);
        // Gamecount ends one above the highest number filed.
        QCOMPARE(GamecountIn(folder), 2 * Games + 1);
        // The lock is gone once both programs have finished.
        QVERIFY(!QFile::exists(TGameRecorder(folder).LockFileName()));
    }

    // A program killed while it recorded leaves its lock file behind.
    void aLockLeftByAKilledProgramDoesNotBlock()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/");
        TGameRecorder recorder(folder);
        int locked[2];
        QCOMPARE(pipe(locked), 0);
        const pid_t holder = fork();
        if (holder == 0) {
            QLockFile lock(recorder.LockFileName());
            (void)write(locked[1], lock.tryLock(0) ? "l" : "f", 1);
            // The holder stays alive holding the lock until it is killed.
            for (;;)
                pause();
        }
        char byte = 0;
        // Blocks until the holder has answered, so the kill comes only after the lock was tried.
        const bool answered = read(locked[0], &byte, 1) == 1;
        // SIGKILL stops the holder before any cleanup, so its lock file stays on disk.
        kill(holder, SIGKILL);
        waitpid(holder, nullptr, 0);
        close(locked[0]);
        close(locked[1]);
        QVERIFY(answered && byte == 'l');
        QVERIFY(QFile::exists(recorder.LockFileName()));

        TStatistics statistics(folder);
        TMainApplication settings;
        QElapsedTimer took;
        took.start();
        // QLockFile can treat a lock whose process has died as stale, so Record files the game as
        // number 1.
        QCOMPARE(recorder.Record(statistics, settings, [](int) {}), 1);
        // Finishing within the default wait shows the dead lock was not simply waited out.
        QVERIFY2(took.elapsed() < TGameRecorder::DefaultWaitMilliseconds, "waited for a dead program");
        QVERIFY(TIniFile(statistics.FileName()).SectionExists(QStringLiteral("1")));
    }

    // A lock held on for longer than the wait: a German message, nothing written.
    void aLockThatStaysTakenIsReportedAndWritesNothing()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/");
        // A 200 ms wait keeps the failing case short.
        TGameRecorder recorder(folder, 200);
        QLockFile other(recorder.LockFileName());
        // A second QLockFile on the same path holds the lock for as long as the recorder waits.
        QVERIFY(other.tryLock(0));
        TStatistics statistics(folder);
        TMainApplication settings;
        bool prepared = false;
        try {
            (void)recorder.Record(statistics, settings, [&prepared](int) { prepared = true; });
            QFAIL("recorded under another program's lock");
        } catch (const EDataFolderBusy &error) {
            QCOMPARE(error.Message(),
                     QStringLiteral("Ein anderes Quintor trägt gerade ein Spiel in %1 ein.\n"
                                    "Dieses Spiel ist noch nicht eingetragen. Bitte versuchen Sie es "
                                    "in einigen Sekunden noch einmal.")
                         .arg(dir.path()));
        }
        QVERIFY(!prepared);
        // Only the other holder's lock file exists: neither Stats.ini nor Global.ini was written.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"Quintor.lock"});
        other.unlock();
        // The failed attempt used up no number, so the game is filed as 1.
        QCOMPARE(recorder.Record(statistics, settings, [](int) {}), 1);
    }

    // Global.ini failed after the section was written: the retry files the
    // game under the same number, not a second time under the next.
    void aRetryAfterAFailedWriteKeepsTheGamesSection()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/");
        // A folder named Global.ini makes writing that file fail.
        QVERIFY(QDir(folder).mkdir(QStringLiteral("Global.ini")));
        TGameRecorder recorder(folder);
        TStatistics statistics(folder);
        TMainApplication settings;
        QVERIFY_THROWS_EXCEPTION(EWriteError, (void)recorder.Record(statistics, settings, [](int) {}));
        // The section is written before Global.ini, so it exists after the failure.
        QVERIFY(TIniFile(statistics.FileName()).SectionExists(QStringLiteral("1")));
        // The lock is released even though Record threw.
        QVERIFY(!QFile::exists(recorder.LockFileName()));
        QVERIFY(QDir(folder).rmdir(QStringLiteral("Global.ini")));
        QCOMPARE(recorder.Record(statistics, settings, [](int) {}), 1);
        // The retry reuses section 1 instead of adding section 2.
        QCOMPARE(TIniFile(statistics.FileName()).ReadSections(), QStringList{"1"});
        QCOMPARE(GamecountIn(folder), 2);
    }

    // A finished game: under the number the report names, the section tells
    // the rules, the date, the report and each player's first column, and
    // the profiles are saved. Without its report nothing is filed.
    void aFinishedGameIsFiledWithItsReportAndProfiles()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/");
        TTavolexSettings rules;
        rules.SetDiceCount(4);
        rules.SetGameCount(1);
        rules.SetExtOptions(TTavolexSettings::DefaultExtOptions);
        QList<TPlayer> players;
        for (const char *name : {"Anna", "Bert"}) {
            TPlayer player;
            player.SetName(QString::fromLatin1(name));
            player.SetFileName(folder + QStringLiteral("Player%1.qtp").arg(players.size() + 1));
            // Anna gets 100 points and Bert 110.
            player.SetPoints(100 + 10 * static_cast<int>(players.size()));
            players.append(player);
        }
        // One column stands for every player's first column.
        const TTavolex column(&rules);
        bool reportFails = true;
        QList<int> reportNumbers;
        const RFinishedGame game{players, rules, [&column](int) -> const TTavolex & { return column; },
                                 [&](int number) {
                                     reportNumbers << number;
                                     if (reportFails)
                                         throw EWriteError(folder + QStringLiteral("Spiel.txt"));
                                     return folder + QStringLiteral("Spiel.txt");
                                 },
                                 [] { return QDateTime(QDate(2026, 12, 13), QTime(19, 5)); }};
        TGameRecorder recorder(folder);
        TMainApplication settings;
        // The report fails first, and nothing may be filed without it.
        QVERIFY_THROWS_EXCEPTION(EWriteError, (void)recorder.RecordGame(game, settings));
        // Not even a lock file or a profile is left behind.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{});

        reportFails = false;
        QCOMPARE(recorder.RecordGame(game, settings), 1);
        // The failed attempt used up no number, so both calls asked for a report numbered 1.
        QCOMPARE(reportNumbers, (QList<int>{1, 1}));
        const TIniFile stats(folder + QStringLiteral("Stats.ini"));
        QCOMPARE(stats.ReadString(QStringLiteral("1"), QStringLiteral("DiceCount"), {}), QStringLiteral("4"));
        // The clock's minute is stored as year, month, day, hour and minute digits.
        QCOMPARE(stats.ReadString(QStringLiteral("1"), QStringLiteral("GameDate"), {}), QStringLiteral("202612131905"));
        // Only the report's file name is stored, not its folder.
        QCOMPARE(stats.ReadString(QStringLiteral("1"), QStringLiteral("GameReport"), {}), QStringLiteral("Spiel.txt"));
        QCOMPARE(stats.ReadString(QStringLiteral("1"), QStringLiteral("Scores"), {}), TTavolexSettings::DefaultExtOptions);
        // ReadString drops the entry's enclosing quotes.
        QCOMPARE(stats.ReadString(QStringLiteral("1"), QStringLiteral("Player1"), {}),
                 PlayerEntry(QStringLiteral("Bert"), players[1].FileName(), 110, column).mid(1).chopped(1));
        // The key after the last seat reads NIL.
        QCOMPARE(stats.ReadString(QStringLiteral("1"), QStringLiteral("Player2"), {}), QStringLiteral("NIL"));
        for (const TPlayer &player : players) {
            TPlayer saved;
            QString tampered;
            // Each profile was saved and loads back without a tampering message.
            saved.LoadFromFile(player.FileName(), tampered);
            QVERIFY(tampered.isEmpty());
            QCOMPARE(saved.Name(), player.Name());
        }
        QCOMPARE(GamecountIn(folder), 2);
    }

    // The points given away go after the players, per seat, and only into
    // games with an analysis: other sections are written as before, and the
    // records read the value back per player.
    void pointsGivenAwayFollowTheSeatsOfAnalysedGamesOnly()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/");
        const TTavolexSettings rules;
        QList<TPlayer> players;
        for (const char *name : {"Anna", "Bert"}) {
            TPlayer player;
            player.SetName(QString::fromLatin1(name));
            player.SetFileName(folder + QStringLiteral("Player%1.qtp").arg(players.size() + 1));
            player.SetPoints(200);
            players.append(player);
        }
        const TTavolex column(&rules);
        // The report path carries the game's number.
        RFinishedGame game{players, rules, [&column](int) -> const TTavolex & { return column; },
                           [&](int number) { return folder + QStringLiteral("Spiel_%1.html").arg(number); },
                           [] { return QDateTime(QDate(2026, 12, 13), QTime(19, 5)); },
                           [](int player) { return player == 0 ? std::optional<double>(12.34) : std::nullopt; }};
        TMainApplication settings;
        QCOMPARE(TGameRecorder(folder).RecordGame(game, settings), 1);
        // Without a function the game has no analysis.
        game.GivenAway = nullptr;
        QCOMPARE(TGameRecorder(folder).RecordGame(game, settings), 2);
        // A function that gives nothing for every seat also writes no GivenAway line.
        game.GivenAway = [](int) { return std::nullopt; };
        QCOMPARE(TGameRecorder(folder).RecordGame(game, settings), 3);

        QFile file(folder + QStringLiteral("Stats.ini"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const QList<QByteArray> lines = bytes.split('\n');
        // The file uses CR LF, so after splitting on LF each line keeps its CR; the value is
        // written to one decimal and followed by an empty entry for seat 1.
        const qsizetype given = lines.indexOf("GivenAway=12.3,\r");
        QVERIFY(given > 0);
        // The line comes right after the Player3 entry.
        QVERIFY(lines.at(given - 1).startsWith("Player3="));
        // Only the first game has the line.
        QCOMPARE(bytes.count("GivenAway"), 1);

        TGameRecords records(folder);
        records.Load();
        QCOMPARE(records.Games().size(), 3);
        // The records read back the value rounded to one decimal.
        QCOMPARE(records.Games()[0].Players[0].GivenAway, std::optional<double>(12.3));
        QVERIFY(!records.Games()[0].Players[1].GivenAway);
        // The second game, with no analysis, has no value for any seat.
        QVERIFY(!records.Games()[1].Players[0].GivenAway);
    }
};

QTEST_GUILESS_MAIN(TestGameRecorder)
#include "tst_gamerecorder.moc"
