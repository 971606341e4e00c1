// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "play/faketurnhost.h"
#include "records/uTFinishedGame.h"
#include "storage/uIniFile.h"
#include "storage/uTMainApplication.h"
#include "storage/uTStatistics.h"
#include "storage/uWriteError.h"
#include "support/rules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QDateTime Minute(QDate(2007, 3, 14), QTime(19, 52));

// A game whose players have entered `points` in their chance field, ended
// and ranked, in a data folder of its own or a shared one.
struct Game {
    FakeTurnHost Host;
    std::unique_ptr<TTurnEngine> Engine;
    std::unique_ptr<TFinishedGame> Finished;

    Game(const QString &folder, const QList<int> &points, int columns = 1)
    {
        QList<TPlayer> players;
        for (qsizetype i = 0; i < points.size(); ++i) {
            TPlayer player;
            player.SetName(QStringLiteral("P%1").arg(i + 1));
            player.SetFileName(folder + QStringLiteral("Player%1.qtp").arg(i + 1));
            players << player;
        }
        Engine = std::make_unique<TTurnEngine>(Host, RulesWith({.Columns = columns}), players);
        Engine->StartGame();
        for (qsizetype i = 0; i < points.size(); ++i) {
            Engine->PlayerColumn(static_cast<int>(i), 0).Enter(18, points[i]);
            Engine->RefreshSums(static_cast<int>(i));
        }
        Finished = std::make_unique<TFinishedGame>(*Engine, folder, [] { return Minute; });
        Finished->SetStartTime(QStringLiteral("19:40"));
        Finished->End();
    }
};

QString Stat(const QString &folder, const QString &section, const QString &key)
{
    return TIniFile(folder + QStringLiteral("Stats.ini")).ReadString(section, key, {});
}

int Gamecount(const QString &folder)
{
    TMainApplication settings;
    settings.LoadFromFile(folder + QStringLiteral("Global.ini"));
    return settings.Gamecount();
}

void Record(TFinishedGame &game, const QString &folder)
{
    TMainApplication settings;
    settings.LoadFromFile(folder + QStringLiteral("Global.ini"));
    game.Record(settings);
}

QByteArray Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The game number the report shows in its head.
bool ReportShowsNumber(const QString &path, int number)
{
    return Bytes(path).contains(QStringLiteral("<td align = center width = 200 >%1</td>").arg(number).toLatin1());
}

}  // namespace

class TestFinishedGame : public QObject {
    Q_OBJECT

private slots:
    void theCeremonyRanksByPoints()
    {
        QTemporaryDir dir;
        Game game(dir.path() + QStringLiteral("/"), {20, 30, 20});
        const QList<RWinnerList> &winners = game.Finished->Winners();
        QCOMPARE(winners.size(), 3);
        QCOMPARE(winners[0].Name, QStringLiteral("P2"));
        QCOMPARE(winners[0].Rank, 1);
        QCOMPARE(winners[1].Rank, 2);
        QCOMPARE(winners[2].Rank, 2);
        QCOMPARE(game.Finished->EndTime(), QStringLiteral("19:52"));
    }

    // Games one after the other are filed as 1 and 2, and a game of
    // several columns files its players' first columns.
    void gamesAreNumberedInTurn()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/");
        Game first(folder, {40, 30});
        Record(*first.Finished, folder);
        Game second(folder, {25, 35}, 2);
        Record(*second.Finished, folder);
        QCOMPARE(TIniFile(folder + QStringLiteral("Stats.ini")).ReadSections(), (QStringList{"1", "2"}));
        QCOMPARE(Stat(folder, "2", "GameCount"), QStringLiteral("2"));
        QVERIFY(Stat(folder, "2", "Player1").startsWith(QStringLiteral("P2\",\"Player2.qtp\",\"35\"")));
        QCOMPARE(Gamecount(folder), 3);
        TStatistics statistics(folder);
        statistics.LoadForPlayer(QStringLiteral("Player2.qtp"));
        QCOMPARE(statistics.Count(), 2);
        QCOMPARE(statistics.Items()[1].Points, 35);
        QVERIFY(ReportShowsNumber(second.Finished->ReportFileName(), 2));
    }

    // Sections above Gamecount (a Global.ini restored from a backup) are
    // kept: the game is filed above the highest, and its report says so.
    void aTakenNumberIsSkipped()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/");
        TIniFile stats(folder + QStringLiteral("Stats.ini"));
        stats.WriteString(QStringLiteral("1"), QStringLiteral("Player0"), QStringLiteral("kept"));
        stats.WriteString(QStringLiteral("5"), QStringLiteral("Player0"), QStringLiteral("kept too"));
        TIniFile(folder + QStringLiteral("Global.ini")).WriteInteger(QStringLiteral("GLOBAL"), QStringLiteral("Gamecount"), 1);
        Game game(folder, {40});
        game.Finished->WriteMissingReport();
        QVERIFY(ReportShowsNumber(game.Finished->ReportFileName(), 6));
        Record(*game.Finished, folder);
        QCOMPARE(Stat(folder, "1", "Player0"), QStringLiteral("kept"));
        QCOMPARE(Stat(folder, "5", "Player0"), QStringLiteral("kept too"));
        QVERIFY(Stat(folder, "6", "Player0").startsWith(QStringLiteral("P1")));
        QCOMPARE(Gamecount(folder), 7);
    }

    // The ceremony writes the report with the number ahead; another game
    // filed meanwhile takes it, and the report is written again, under its
    // own name, with the number it is filed under.
    void aNumberTakenMeanwhileRewritesTheOwnReport()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/");
        Game slow(folder, {40});
        slow.Finished->WriteMissingReport();
        const QString name = slow.Finished->ReportFileName();
        QVERIFY(ReportShowsNumber(name, 1));
        Game quick(folder, {30});
        Record(*quick.Finished, folder);
        Record(*slow.Finished, folder);
        QCOMPARE(slow.Finished->ReportFileName(), name);
        QVERIFY(ReportShowsNumber(name, 2));
        QCOMPARE(Stat(folder, "2", "GameReport"), QFileInfo(name).fileName());
        QCOMPARE(QDir(folder).entryList({QStringLiteral("Spiel_*")}).size(), 2);
    }

    // Two games ending in one minute keep a report each, and asking for a
    // report again writes nothing while it exists; a removed one comes back.
    void aGameHasOneReport()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/");
        Game first(folder, {40});
        first.Finished->WriteMissingReport();
        const QByteArray firstReport = Bytes(first.Finished->ReportFileName());
        Record(*first.Finished, folder);
        Game second(folder, {30});
        second.Finished->WriteMissingReport();
        second.Finished->WriteMissingReport();
        Record(*second.Finished, folder);
        QCOMPARE(Stat(folder, "1", "GameReport"), QStringLiteral("Spiel_20070314_1952.html"));
        QCOMPARE(Stat(folder, "2", "GameReport"), QStringLiteral("Spiel_20070314_1952_2.html"));
        QCOMPARE(Bytes(folder + QStringLiteral("Spiel_20070314_1952.html")), firstReport);
        QCOMPARE(QDir(folder).entryList({QStringLiteral("Spiel_*")}).size(), 2);

        QVERIFY(QFile::remove(second.Finished->ReportFileName()));
        QVERIFY(second.Finished->ReportMissing());
        second.Finished->WriteMissingReport();
        QVERIFY(!second.Finished->ReportMissing());
        QVERIFY(ReportShowsNumber(second.Finished->ReportFileName(), 2));
    }

    // A program ended between filing a game and removing its save leaves a
    // save that names the game's report: continued, it is not filed again.
    void aContinuedGameFiledAlreadyIsNotFiledAgain()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/");
        Game game(folder, {40});
        game.Finished->WriteMissingReport();
        Record(*game.Finished, folder);
        const QByteArray report = Bytes(game.Finished->ReportFileName());

        TFinishedGame continued(*game.Engine, folder, [] { return Minute; });
        continued.RestoreReport(game.Finished->ReportFileName(), game.Finished->ReportWritten(), 1);
        continued.End();
        Record(continued, folder);
        QCOMPARE(TIniFile(folder + QStringLiteral("Stats.ini")).ReadSections(), QStringList{"1"});
        QCOMPARE(Gamecount(folder), 2);
        QCOMPARE(Bytes(game.Finished->ReportFileName()), report);

        // One whose report no section names yet is filed.
        QVERIFY(QFile::remove(folder + QStringLiteral("Stats.ini")));
        Record(continued, folder);
        QCOMPARE(TIniFile(folder + QStringLiteral("Stats.ini")).ReadSections(), QStringList{"2"});
    }

    // A Stats.ini that cannot be written files nothing; once it can, the
    // game is filed once, under the number its report shows.
    void aWriteFailureFilesNothingUntilItSucceeds()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/");
        Game game(folder, {40});
        QVERIFY(QDir(folder).mkdir(QStringLiteral("Stats.ini")));
        QVERIFY_THROWS_EXCEPTION(EWriteError, Record(*game.Finished, folder));
        QCOMPARE(Gamecount(folder), 0);
        QVERIFY(QDir(folder).rmdir(QStringLiteral("Stats.ini")));
        Record(*game.Finished, folder);
        Record(*game.Finished, folder);
        QCOMPARE(TIniFile(folder + QStringLiteral("Stats.ini")).ReadSections(), QStringList{"1"});
        QVERIFY(ReportShowsNumber(game.Finished->ReportFileName(), 1));
        QCOMPARE(Gamecount(folder), 2);
    }
};

QTEST_GUILESS_MAIN(TestFinishedGame)
#include "tst_finishedgame.moc"
