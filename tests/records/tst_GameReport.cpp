// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamewindow/uTurnQuestions.h"
#include "play/faketurnhost.h"
#include "records/uGameReport.h"
#include "storage/uAnsiText.h"
#include "storage/uTStatistics.h"
#include "storage/uWriteError.h"
#include "support/rules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// The thirteen fields of a column, rows 1-6 then 12-18; -1 leaves a field open.
using Fields = std::array<int, 13>;
// The six upper fields add to 63 and the seven lower ones to 187; the 285 noted beside it counts a
// bonus on top of these 250.
constexpr Fields Full{3, 6, 9, 12, 15, 18, 20, 0, 25, 30, 40, 50, 22};  // 285 with bonus
// The upper six add to 21 and the entered lower ones to 55, which gives the 76 with no bonus; the
// -1 at index 11, row 17, leaves that field unentered.
constexpr Fields Thin{1, 2, 3, 4, 5, 6, 10, 0, 0, 30, 0, -1, 15};       // 76, Quintor open
// Maps index i of a Fields array to the row Enter receives; rows 7 to 11 are never listed, so Fill
// and the -1 test enter nothing there.
constexpr std::array<int, 13> FieldRows{1, 2, 3, 4, 5, 6, 12, 13, 14, 15, 16, 17, 18};

// A started engine over a FakeTurnHost with one player per name. Host is declared before Engine,
// so it is built first and destroyed last, and the engine holding it never outlives it.
struct ReportGame {
    FakeTurnHost Host;
    std::unique_ptr<TTurnEngine> Engine;

    ReportGame(const QStringList &names, int columns, bool furtherQuintors)
    {
        // Only the column count and the further-Quintors switch are set; every other rule comes
        // from RulesWith.
        const TTavolexSettings rules = RulesWith({.Columns = columns, .FurtherQuintors = furtherQuintors});
        QList<TPlayer> players;
        for (const QString &name : names) {
            TPlayer player;
            player.SetName(name);
            players << player;
        }
        Engine = std::make_unique<TTurnEngine>(Host, rules, players);
        Engine->SetTableSize(600, 400);
        Engine->StartGame();
    }

    // Enters every field that is not -1 into one player's column. Sums are refreshed once after
    // the loop, so the column's totals include all of the entries.
    void Fill(int player, int column, const Fields &fields)
    {
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i] != -1)
                Engine->PlayerColumn(player, column).Enter(FieldRows[i], fields[i]);
        Engine->RefreshSums(player);
    }

    // The same three steps, in the same order, as the ranking test: collected records carry rank
    // -1 until RankWinners runs on the sorted list.
    [[nodiscard]] QList<RWinnerList> Winners() const
    {
        QList<RWinnerList> winners = CollectWinners(Engine->Players());
        SortWinners(winners);
        RankWinners(winners);
        return winners;
    }
};

// The macro is joined to the name directly, so it must end in a separator. A fixture that cannot
// be opened yields an empty array, which the caller's isEmpty check turns into a failure.
QByteArray Fixture(const QString &name)
{
    QFile file(QStringLiteral(QUINTOR_FIXTURES) + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// An unreadable or missing file reads as empty, so a comparison fails instead of the test
// stopping.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lines of Windows-1252 bytes, so that a mismatch names its line.
QStringList LinesOf(const QByteArray &bytes)
{
    // A trailing CR LF leaves an empty last element, and both sides get it alike.
    return FromAnsi(bytes).split(QStringLiteral("\r\n"));
}
}  // namespace

class TestGameReport : public QObject {
    Q_OBJECT

private slots:
    void reportIsWrittenLineForLine_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("one column: give-up, tie, escaped names, no further Quintors")
            << QStringLiteral("report_one_column.html");
        QTest::newRow("two columns: one sheet per player, further Quintors")
            << QStringLiteral("report_two_columns.html");
    }

    void reportIsWrittenLineForLine()
    {
        QFETCH(QString, fixture);
        // The setup is chosen by the substring, so any later fixture whose name contains "one"
        // would get the one-column game.
        const bool oneColumn = fixture.contains(QStringLiteral("one"));
        std::unique_ptr<ReportGame> game;
        RGameReport report;
        if (oneColumn) {
            // The names carry &, < and quotes for escaping. Player 0 gives up before any entry,
            // players 1 and 2 tie on Full, and player 3 has Thin with Quintor open.
            game = std::make_unique<ReportGame>(QStringList{"Carl & Co", "Anna", "<i>Tom & \"Jerry\"</i>", "Bert"}, 1, false);
            game->Engine->GiveUp(0);
            game->Fill(1, 0, Full);
            game->Fill(2, 0, Full);
            game->Fill(3, 0, Thin);
            // Winners stays empty here and is filled after the branch from the game that was
            // built.
            report = {QDateTime(QDate(2007, 3, 14), QTime(19, 52)), 7, "20:10", "21:15", {}};
        } else {
            game = std::make_unique<ReportGame>(QStringList{"Dora", "Emil"}, 2, true);
            game->Fill(0, 0, Full);
            game->Fill(0, 1, Thin);
            game->Fill(1, 0, Thin);
            game->Fill(1, 1, Thin);
            // The end time lies past midnight, after the start.
            report = {QDateTime(QDate(2024, 12, 1), QTime(9, 5)), 1, "23:50", "00:10", {}};
        }
        report.Winners = game->Winners();
        const QByteArray expected = Fixture(fixture);
        QVERIFY(!expected.isEmpty());
        // The lines are built first and then encoded, as a saved report would be.
        const QByteArray written = GameReportBytes(GameReportLines(*game->Engine, report));
        // Comparing line by line first makes a mismatch name the one line that differs.
        QCOMPARE(LinesOf(written), LinesOf(expected));
        QCOMPARE(written, expected);  // the same, down to CR LF and the Windows-1252 umlauts
    }

    void fileNameAndHeadingDate_data()
    {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("heading");
        QTest::newRow("evening in March") << QDateTime(QDate(2007, 3, 14), QTime(19, 52))
                                          << "/d/Spiel_20070314_1952.html" << QStringLiteral("14. März 2007");
        QTest::newRow("leading zeros") << QDateTime(QDate(2024, 1, 5), QTime(7, 3))
                                       << "/d/Spiel_20240105_0703.html" << QStringLiteral("05. Januar 2024");
    }

    void fileNameAndHeadingDate()
    {
        QFETCH(QDateTime, when);
        QFETCH(QString, file);
        QFETCH(QString, heading);
        // The folder already ends in a slash, and the name is appended to it as it stands, with
        // the minute zero-padded.
        QCOMPARE(ReportFileName(QStringLiteral("/d/"), when), file);
        QCOMPARE(ReportHeadingDate(when.date()), heading);
    }

    void minusOneIsWrittenAsItIsAndOnlyOpenFieldsAsZero()
    {
        // "Gestrichenes Feld" worth -1: a strike of -1 is an entry, and a
        // sum that comes to -1 is a value; only the open Quintor reads 0.
        ReportGame game({"Anna"}, 1, false);
        TTavolex &column = game.Engine->PlayerColumn(0, 0);
        // Every row but Quintor gets 0 and Three of a Kind gets -1, so the lower sum and the total
        // come to -1 and the upper sum to 0.
        for (const int row : FieldRows)
            if (row != Row::Quintor)
                column.Enter(row, row == Row::ThreeOfAKind ? -1 : 0);
        game.Engine->RefreshSums(0);
        const RGameReport report{QDateTime(QDate(2007, 3, 14), QTime(19, 52)), 1, "20:10", "20:20", game.Winners()};
        // Joined with newlines so contains can search the whole sheet; each expected piece lies
        // within one line.
        const QString sheet = GameReportLines(*game.Engine, report).join(QLatin1Char('\n'));
        const QString field = QStringLiteral("<td align = left width = 200 >%1</td><td align = center width = 150 >%2</td>");
        const QString sum = QStringLiteral("<td align = left width = 200 bgcolor = #FFFFFF><b>%1</td>"
                                           "<td align = center width = 150 bgcolor = #FFFFFF><b>%2</td>");
        QVERIFY(sheet.contains(field.arg("Dreierpasch", "-1")));
        QVERIFY(sheet.contains(field.arg("Quintor", "0")));
        QVERIFY(sheet.contains(sum.arg("Summe unten", "-1")));
        QVERIFY(sheet.contains(sum.arg("= Gesamt", "-1")));
        QVERIFY(sheet.contains(sum.arg("Summe oben", "0")));
        // The ranking cell shows the total of -1, not an open 0.
        QVERIFY(sheet.contains(QStringLiteral("<td align=right>-1</td>")));  // the ranking
    }

    void namesWithPercentSignsAreShownAsTyped_data()
    {
        QTest::addColumn<QString>("name");
        // Each name holds %-sequences that QString::arg would replace if the name were used as a
        // template or passed to an arg placed after another.
        QTest::newRow("a place after the name's own") << QStringLiteral("Max%2");
        QTest::newRow("the first place") << QStringLiteral("%1");
        QTest::newRow("a doubled percent sign") << QStringLiteral("100%%");
        QTest::newRow("places in any order") << QStringLiteral("%3 und %1");
    }

    // Every text that shows a player's name: the give-up question and line,
    // the report's lines, the winner label and the statistics entry.
    void namesWithPercentSignsAreShownAsTyped()
    {
        QFETCH(QString, name);
        ReportGame quitting({name, "Bert", "Carl"}, 1, false);
        quitting.Engine->GiveUp(0);
        // Built by concatenation, not arg, so the expectation keeps the name's %-sequences as
        // typed.
        const QString line = name + " hat das Spiel mit 0 Punkten in der 1. Runde abgebrochen.";
        // Giving up asks the host exactly one question.
        QCOMPARE(quitting.Host.Asked.size(), 1);
        QCOMPARE(QuestionText(quitting.Host.Asked.first(), quitting.Engine->Players()), "Will " + name + " wirklich aufhören ?");
        const RGameReport when{QDateTime(QDate(2007, 3, 14), QTime(19, 52)), 1, "20:10", "20:20", {}};
        QVERIFY(GameReportLines(*quitting.Engine, when).contains(line + "<br>"));

        // Full in the first column and Thin in the second give 285 + 76 = 361, the points in the
        // heading.
        ReportGame playing({name, "Bert"}, 2, false);
        playing.Fill(0, 0, Full);
        playing.Fill(0, 1, Thin);
        RGameReport report = when;
        report.Winners = playing.Winners();
        const QStringList lines = GameReportLines(*playing.Engine, report);
        QVERIFY(lines.contains("      <td align=left>" + name + "</td>"));
        QVERIFY(lines.contains("<H4>Ergebnisse von: " + name + " (361 Punkte)</H4>"));
        // A single-column game shows the name in the column head.
        ReportGame oneColumn({name}, 1, false);
        QVERIFY(GameReportLines(*oneColumn.Engine, when)
                    .join(QString())
                    .contains("<th align = center width = 150 bgcolor = #FFFFFF>" + name + "</th>"));

        // Starting from "." yields a fresh label for place 1.
        const QString first = WinnerLabelText(".", 1, 250, name);
        QCOMPARE(first, "1. mit 250 Punkten \r\n" + name);
        // Passing the previous label with the same place adds "jeweils" and appends the name after
        // a comma.
        QCOMPARE(WinnerLabelText(first, 1, 250, name), "1. mit jeweils 250 Punkten \r\n" + name + ", " + name);
        QVERIFY(PlayerEntry(name, "Player1.qtp", 250, playing.Engine->PlayerColumn(0, 0))
                    .startsWith("\"" + name + "\",\"Player1.qtp\",\"250\","));
    }

    // A continued game counts the time played, not the clock from its start.
    void aContinuedGameLastsItsTimePlayed()
    {
        ReportGame game({"Anna"}, 1, false);
        RGameReport report{QDateTime(QDate(2007, 3, 14), QTime(19, 52)), 1, "20:10", "09:15", {}};
        // Captures by reference, so each call sees the report as it stands at that moment.
        const auto duration = [&] { return GameReportLines(*game.Engine, report).join(QString()); };
        // Without played minutes, 20:10 to 09:15 across midnight gives 13 h and 5 min.
        QVERIFY(duration().contains("13 Stunde(n) 5 Minute(n)"));
        report.PlayedMinutes = 95;
        // With 95 played minutes set, the clock times are ignored: 95 = 1 h and 35 min.
        QVERIFY(duration().contains("1 Stunde(n) 35 Minute(n)"));
        QVERIFY(!duration().contains("13 Stunde(n)"));
    }

    void theHeadDeclaresItsEncoding()
    {
        ReportGame game({"Anna"}, 1, false);
        const RGameReport report{QDateTime(QDate(2007, 3, 14), QTime(19, 52)), 1, "20:10", "20:20", {}};
        const QStringList lines = GameReportLines(*game.Engine, report);
        // The title carries the same timestamp as the file name.
        QCOMPARE(lines.mid(0, 4), (QStringList{"<html>", "<head>",
                                                "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">",
                                                "<title>Quintor 20070314_1952</title>"}));
    }

    void savingCreatesTheFolderAndOverwritesOnlyTheGamesOwnReport()
    {
        QTemporaryDir dir;
        // Neither folder level exists yet, so SaveGameReport must create both.
        const QString folder = dir.path() + QStringLiteral("/new/folder/");
        const QDateTime when(QDate(2007, 3, 14), QTime(19, 52));
        // An empty third argument means the game has no report of its own yet, so a fresh name is
        // chosen.
        const QString first = SaveGameReport(folder, when, QString(), {"<html>", "Straße", "</html>"});
        QCOMPARE(first, folder + "Spiel_20070314_1952.html");
        // Every line, the last one included, ends in CR LF, and the ß becomes one byte, not two as
        // in UTF-8.
        QCOMPARE(ReadFile(first), QByteArray("<html>\r\nStra\xdf" "e\r\n</html>\r\n"));
        // The same game again in the same minute replaces its own report.
        QCOMPARE(SaveGameReport(folder, when, first, {"ä"}), first);
        // The old content is replaced, not appended to.
        QCOMPARE(ReadFile(first), QByteArray("\xe4\r\n"));

        // Other games finished in that minute take the next free names.
        const QString second = SaveGameReport(folder, when, QString(), {"second"});
        // The taken name gets the suffix _2, then _3, in order.
        QCOMPARE(second, folder + "Spiel_20070314_1952_2.html");
        QCOMPARE(SaveGameReport(folder, when, QString(), {"third"}), folder + "Spiel_20070314_1952_3.html");
        // Passing the second report's own name writes that file and leaves the first one
        // untouched.
        QCOMPARE(SaveGameReport(folder, when, second, {"second again"}), second);
        QCOMPARE(ReadFile(first), QByteArray("\xe4\r\n"));
        QCOMPARE(ReadFile(second), QByteArray("second again\r\n"));
        QCOMPARE(ReadFile(folder + "Spiel_20070314_1952_3.html"), QByteArray("third\r\n"));
    }

    void aReportThatCannotBeWrittenAddsNoFile()
    {
        QTemporaryDir dir;
        // A plain file where the report folder should be makes creating the folder fail.
        QFile blocker(dir.path() + QStringLiteral("/plain"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QDateTime when(QDate(2007, 3, 14), QTime(19, 52));
        QVERIFY_THROWS_EXCEPTION(EWriteError, (void)SaveGameReport(dir.path() + QStringLiteral("/plain/"), when, QString(), {"x"}));
        // After the failure only the blocking file remains: no report and no folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList{"plain"});
    }
};

QTEST_MAIN(TestGameReport)
#include "tst_GameReport.moc"
