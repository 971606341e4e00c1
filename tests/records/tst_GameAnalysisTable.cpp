// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "play/faketurnhost.h"
#include "play/uRandom.h"
#include "play/uTTurnEngine.h"
#include "records/uGameAnalysisTable.h"
#include "records/uGameReport.h"
#include "storage/uAnsiText.h"
#include "strategy/uTGameAnalysis.h"
#include "strategy/uTRulesScoring.h"
#include "strategy/uTStrategy.h"
#include "support/throwof.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// Tests for AppendGameAnalysis, which inserts a "Spielanalyse" section into a report's HTML lines
// just before the closing body and html tags. Most cases start from PageEnd, a minimal page tail,
// and check cell text, rounding, HTML escaping, notes for estimates, the skill-and-luck line and
// the per-person list of costly decisions. The last case plays a scripted game through TTurnEngine
// with TGameAnalysis as observer. It evaluates the game against a strategy and checks that the
// report from GameReportLines stays byte for byte the same up to the inserted section.
constexpr int W = 900;
constexpr int H = 600;

const QStringList PageEnd{QStringLiteral("<H4>Ergebnisse:</H4>"), QStringLiteral("</table>"),
                          QStringLiteral("</body>"), QStringLiteral("</html>")};

// Every character of the page can be written in the report's encoding.
bool WritesAsItReads(const QStringList &lines)
{
    // GameReportBytes ends every line with CRLF in the report's encoding. A character that
    // encoding cannot hold, such as the en dash or the ü in "Glück", would not come back unchanged
    // through FromAnsi.
    return FromAnsi(GameReportBytes(lines)) == lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// Sets only the fields the tests vary. Optimum, Final, Computer and Costly keep their defaults
// unless a test assigns them afterwards.
TPlayerAnalysis AnalysisOf(const QString &name, int decisions, double givenAway, bool approximate,
                    std::optional<TCostlyDecision> costliest)
{
    TPlayerAnalysis row;
    row.Name = name;
    row.Decisions = decisions;
    row.PointsGivenAway = givenAway;
    row.Approximate = approximate;
    row.Costliest = std::move(costliest);
    return row;
}

// One person's game, every throw laid down from a script: the rounds' throws
// and the rows entered, a keep in the second round.
struct TScriptedGame {
    // Counts finishing ceremonies, which Play checks as an alternative to GameOver.
    FakeTurnHost Host;
    std::unique_ptr<TTurnEngine> Engine;
    TGameAnalysis Analysis;

    // The player name contains angle brackets so the last test can check that they are escaped in
    // the report. The observer is attached before StartGame, so the analysis sees every turn from
    // the first one.
    explicit TScriptedGame(const TTavolexSettings &rules)
    {
        TPlayer anna;
        anna.SetName(QStringLiteral("Anna <A>"));
        anna.SetPlays(true);
        anna.SetInGame(true);
        Engine = std::make_unique<TTurnEngine>(Host, rules, QList<TPlayer>{anna});
        Engine->SetTableSize(W, H);
        Host.Watch(*Engine);
        Engine->SetObserver(&Analysis);
        Engine->StartGame();
    }

    // Rolls normally, then overwrites every die that is not held with the scripted faces. Held
    // dice keep the faces from the previous throw. EvaluateIfPending then scores the forced
    // result.
    void Throw(const QString &pips)
    {
        QVERIFY(Engine->ClickCup());
        Engine->RollToRest();
        const auto faces = throwOf(pips);
        for (std::size_t i = 0; i < faces.size(); ++i)
            if (Engine->Dice()[i].State() != TDice::dsHeld)
                Engine->Dice()[i].SetFace(faces[i]);
        Engine->EvaluateIfPending();
    }

    // Plays thirteen turns for player 0. Only the second turn has a second throw, so the analysis
    // records 13 entries plus one keep.
    void Play()
    {
        struct TTurn {
            const char *First;
            const char *Second;  // after keeping the first three dice; empty: no second throw
            int Row;
        };
        // Round 1 puts five sixes into the ones: a costly decision.
        const TTurn turns[] = {{"6 6 6 6 6", "", 1},       {"2 2 2 5 6", "2 2 2 2 3", 2}, {"3 3 3 1 2", "", 3},
                               {"4 4 4 4 1", "", 4},       {"5 5 5 1 2", "", 5},          {"6 6 6 1 2", "", 6},
                               {"3 3 3 5 6", "", 12},      {"2 2 2 2 6", "", 13},         {"2 2 3 3 3", "", 14},
                               {"1 2 3 4 6", "", 15},      {"2 3 4 5 6", "", 16},         {"1 1 1 1 1", "", 17},
                               {"6 5 4 6 5", "", 18}};
        for (const TTurn &turn : turns) {
            Throw(QLatin1String(turn.First));
            if (*turn.Second) {
                // Holds dice 0 to 2, so the second throw only replaces the last two faces. For "2
                // 2 2 5 6" followed by "2 2 2 2 3", the result is 2 2 2 2 3.
                for (int die = 0; die < 3; ++die)
                    QVERIFY(Engine->ClickDie(die));
                Throw(QLatin1String(turn.Second));
            }
            Engine->ChooseField(0, turn.Row);
        }
        // After the last entry the engine either reports the game as over or has made the host run
        // exactly one ceremony.
        QVERIFY(Engine->GameOver() || Host.Ceremonies == 1);
    }
};
}  // namespace

// Needed so TPlayerAnalysis can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(TPlayerAnalysis)

class TestGameAnalysisTable : public QObject {
    Q_OBJECT

private slots:
    void tableFollowsTheSheetsAndShowsEachPerson_data();
    void tableFollowsTheSheetsAndShowsEachPerson();
    void withoutRowsTheReportStaysAsItWas();
    void skillAndLuckSplitTheFinalScore_data();
    void skillAndLuckSplitTheFinalScore();
    void costlyDecisionsAreListedPerPerson();
    void scriptedGameGainsTheAnalysisAndKeepsEverythingBefore();
};

void TestGameAnalysisTable::tableFollowsTheSheetsAndShowsEachPerson_data()
{
    QTest::addColumn<TPlayerAnalysis>("row");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<bool>("note");
    // The cost of 43.25 is shown rounded half up with a decimal comma as "43,3". Likewise, 61.04
    // given away becomes "61,0".
    const TCostlyDecision ones{1, QStringLiteral("1er: 0 Punkte"), QStringLiteral("Quintor: 50 Punkte"), 43.25};
    QTest::newRow("one column: exact figures")
        << AnalysisOf("Anna", 14, 61.04, false, ones)
        << QStringList{"      <td align = left>Anna</td>", "      <td align = center>14</td>",
                       "      <td align = center>61,0</td>", "      <td align = center>1</td>",
                       "      <td align = left>1er: 0 Punkte</td>", "      <td align = left>Quintor: 50 Punkte</td>",
                       "      <td align = center>43,3</td>"}
        << false;
    // An approximate row puts "ca. " before both point figures and adds one note line mentioning
    // "Näherungen".
    QTest::newRow("several columns: estimates")
        << AnalysisOf("Bert", 30, 12.5, true, ones)
        << QStringList{"      <td align = center>ca. 12,5</td>", "      <td align = center>ca. 43,3</td>"} << true;
    // Without a costliest decision, one cell spanning four columns replaces the round, done, best
    // and cost cells.
    QTest::newRow("every decision optimal")
        << AnalysisOf("Carla", 13, 0, false, std::nullopt)
        << QStringList{"      <td align = center>0,0</td>",
                       "      <td align = center colspan = 4>keine: jede Entscheidung war optimal</td>"}
        << false;
    QTest::newRow("a name cannot break the page")
        << AnalysisOf("<b>Dora</b>", 13, 1, false, std::nullopt)
        << QStringList{"      <td align = left>&lt;b&gt;Dora&lt;/b&gt;</td>"} << false;
}

// PageEnd has four lines. The analysis goes after the results heading and "</table>", so its
// heading lands at index 2 and the last two lines stay "</body>" and "</html>". Only two "
// <tr>" lines are expected because Costly is empty and no decision rows are written.
void TestGameAnalysisTable::tableFollowsTheSheetsAndShowsEachPerson()
{
    QFETCH(TPlayerAnalysis, row);
    QFETCH(QStringList, cells);
    QFETCH(bool, note);
    QStringList lines = PageEnd;
    AppendGameAnalysis(lines, {row});
    const qsizetype heading = lines.indexOf(QStringLiteral("<H4>Spielanalyse:</H4>"));
    QCOMPARE(heading, 2);  // after the last table, before the end of the page
    QCOMPARE(lines.mid(lines.size() - 2), (QStringList{"</body>", "</html>"}));
    for (const QString &cell : cells)
        QVERIFY2(lines.contains(cell), qPrintable(cell));
    QCOMPARE(lines.filter(QStringLiteral("Näherungen")).size(), note ? 1 : 0);
    QCOMPARE(lines.count(QStringLiteral("    <tr>")), 2);  // the head and the person
}

// With no rows nothing is inserted, not even the heading.
void TestGameAnalysisTable::withoutRowsTheReportStaysAsItWas()
{
    QStringList lines = PageEnd;
    AppendGameAnalysis(lines, {});
    QCOMPARE(lines, PageEnd);
}

// The luck figure is Final minus (Optimum minus PointsGivenAway). For Anna: 250 - (254.58 - 12.3)
// = 7.72, shown as "+ 7,7". For a final of 200 it is -42.28, shown as "- 42,3". For the bot: 520 -
// (509.16 - 0) = 10.84, shown as "+ 10,8".
void TestGameAnalysisTable::skillAndLuckSplitTheFinalScore_data()
{
    QTest::addColumn<TPlayerAnalysis>("row");
    QTest::addColumn<QString>("line");
    TPlayerAnalysis lucky = AnalysisOf("Anna", 14, 12.3, false, std::nullopt);
    lucky.Optimum = 254.58;
    lucky.Final = 250;
    QTest::newRow("luck makes up for the slips")
        << lucky << "<p>Anna: 254,6 bei bestem Spiel im Mittel - 12,3 verschenkt + 7,7 Glück = 250 Punkte</p>";
    TPlayerAnalysis unlucky = lucky;
    unlucky.Final = 200;
    QTest::newRow("bad luck is subtracted")
        << unlucky << "<p>Anna: 254,6 bei bestem Spiel im Mittel - 12,3 verschenkt - 42,3 Glück = 200 Punkte</p>";
    TPlayerAnalysis bot = AnalysisOf("Bot", 40, 0, true, std::nullopt);
    bot.Computer = true;
    bot.Optimum = 509.16;
    bot.Final = 520;
    QTest::newRow("a computer, several columns")
        << bot << "<p>Bot (Computer): ca. 509,2 bei bestem Spiel im Mittel - 0,0 verschenkt + 10,8 Glück = 520 Punkte</p>";
}

void TestGameAnalysisTable::skillAndLuckSplitTheFinalScore()
{
    QFETCH(TPlayerAnalysis, row);
    QFETCH(QString, line);
    // A computer plays beside a person who gave up.
    QList<TPlayerAnalysis> rows{row};
    // The prepended person has no Final, so only the computer's line may contain "Glück = ".
    if (row.Computer)
        rows.prepend(AnalysisOf("Anna", 5, 1, false, std::nullopt));
    QStringList lines = PageEnd;
    AppendGameAnalysis(lines, rows);
    QVERIFY2(lines.contains(line), qPrintable(lines.join(QLatin1Char('\n'))));
    QVERIFY(WritesAsItReads(lines));
    QCOMPARE(lines.filter(QStringLiteral("Glück = ")).size(), 1);
    QCOMPARE(lines.mid(lines.size() - 2), (QStringList{"</body>", "</html>"}));
    // A computer has no row in the people's table nor a list of decisions.
    QCOMPARE(lines.count(QStringLiteral("    <tr>")), 2);
    // The costly-decisions heading appears once per report, even when no person has any costly
    // entries.
    QCOMPARE(lines.filter(QStringLiteral("Entscheidungen, die mehr als 0,2 Punkte kosteten")).size(), 1);
    QCOMPARE(lines.filter(QStringLiteral("<p>Bot")).size(), row.Computer ? 1 : 0);
    // Without a final score (the player gave up) there is nothing to split.
    rows.back().Final.reset();
    lines = PageEnd;
    AppendGameAnalysis(lines, rows);
    QCOMPARE(lines.filter(QStringLiteral("Glück")).size(), 0);
}

void TestGameAnalysisTable::costlyDecisionsAreListedPerPerson()
{
    TPlayerAnalysis anna = AnalysisOf("Anna", 14, 9.5, false, std::nullopt);
    // Two entries in list order. The first has 0 in its fifth field and empty dice, and both show
    // as en dash cells. The second shows 2 and its dice. Costs 0.25 and 9.25 are shown as "0,3"
    // and "9,3".
    anna.Costly = {{1, QStringLiteral("Chance streichen"), QStringLiteral("1er streichen"), 0.25, 0, QString()},
                   {4, QStringLiteral("2 2 halten"), QStringLiteral("2 2 2 halten"), 9.25, 2, QStringLiteral("1 2 2 2 6")}};
    anna.Costliest = anna.Costly.back();
    // Carla has given away 0.1 points and has no Costly entries, so she gets the "keine." line.
    const TPlayerAnalysis carla = AnalysisOf("Carla", 13, 0.1, false, std::nullopt);
    QStringList lines = PageEnd;
    AppendGameAnalysis(lines, {anna, carla});
    const qsizetype heading = lines.indexOf(QStringLiteral("<H4>Entscheidungen, die mehr als 0,2 Punkte kosteten:</H4>"));
    QVERIFY(heading > 0);
    const QStringList strike{"    <tr>", "      <td align = center>1</td>", "      <td align = center>–</td>",
                             "      <td align = center>–</td>", "      <td align = left>Chance streichen</td>",
                             "      <td align = left>1er streichen</td>", "      <td align = center>0,3</td>", "    </tr>"};
    const QStringList keep{"    <tr>", "      <td align = center>4</td>", "      <td align = center>2</td>",
                           "      <td align = center>1 2 2 2 6</td>", "      <td align = left>2 2 halten</td>",
                           "      <td align = left>2 2 2 halten</td>", "      <td align = center>9,3</td>", "    </tr>"};
    // Finds the first table body after Anna's paragraph below the heading; her decision rows start
    // on the following line.
    const qsizetype first = lines.indexOf(QStringLiteral("  <tbody>"), lines.indexOf(QStringLiteral("<p>Anna:</p>"), heading)) + 1;
    QCOMPARE(lines.mid(first, strike.size()), strike);
    QCOMPARE(lines.mid(first + strike.size(), keep.size()), keep);
    QVERIFY(lines.indexOf(QStringLiteral("<p>Carla: keine.</p>")) > first);
    QVERIFY(WritesAsItReads(lines));
}

void TestGameAnalysisTable::scriptedGameGainsTheAnalysisAndKeepsEverythingBefore()
{
    // Seeds the shared random generator, so the rolls before the faces are overwritten do not vary
    // from run to run.
    RandSeed(5);
    const TTavolexSettings rules;
    QTemporaryDir cache;
    // The strategy is built or loaded with the temporary directory as cache, which is removed when
    // the test ends.
    const std::shared_ptr<const TStrategy> strategy = ObtainStrategy(rules, cache.path());
    QVERIFY(strategy);
    TScriptedGame game(rules);
    game.Play();
    const QList<TPlayerAnalysis> rows = game.Analysis.Evaluate(*strategy, {QStringLiteral("Anna <A>")});
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].Decisions, 14);  // 13 entries and the keep of round 2
    QVERIFY(rows[0].Costliest);
    QCOMPARE(rows[0].Costliest->Round, 1);

    // The report header values only need to produce a complete page; the analysis is then appended
    // to a copy of it.
    const RGameReport report{QDateTime(QDate(2026, 12, 10), QTime(15, 30)), 7, "14:05", "15:30", {}};
    const QStringList before = GameReportLines(*game.Engine, report);
    QStringList lines = before;
    AppendGameAnalysis(lines, rows);
    // Everything up to the end of the page is byte for byte the report without the analysis.
    QCOMPARE(GameReportBytes(lines.mid(0, before.size() - 2)), GameReportBytes(before.mid(0, before.size() - 2)));
    QCOMPARE(lines.at(before.size() - 2), QStringLiteral("<H4>Spielanalyse:</H4>"));
    QCOMPARE(lines.mid(lines.size() - 2), before.mid(before.size() - 2));
    const TCostlyDecision &worst = *rows[0].Costliest;
    QVERIFY(lines.contains(QStringLiteral("      <td align = left>Anna &lt;A&gt;</td>")));
    QVERIFY(lines.contains(QStringLiteral("      <td align = center>14</td>")));
    // Expected cells are built with HtmlEscaped and AnalysisPoints, so they match the formatting
    // AppendGameAnalysis applies.
    QVERIFY(lines.contains(QStringLiteral("      <td align = left>") + HtmlEscaped(worst.Done) + QStringLiteral("</td>")));
    QVERIFY(lines.contains(QStringLiteral("      <td align = center>") + AnalysisPoints(worst.Cost) + QStringLiteral("</td>")));
    QVERIFY(worst.Cost > 10);  // five of a kind given away in the ones
    // That decision heads the list of costly ones, with its throw.
    QVERIFY(!rows[0].Costly.empty());
    // The costliest decision, putting five sixes into the ones in round 1, heads the list and
    // shows the throw it was made on.
    QCOMPARE(rows[0].Costly.front().Round, 1);
    QCOMPARE(rows[0].Costly.front().Dice, QStringLiteral("6 6 6 6 6"));
    QVERIFY(lines.contains(QStringLiteral("      <td align = center>6 6 6 6 6</td>")));
}

QTEST_MAIN(TestGameAnalysisTable)
#include "tst_GameAnalysisTable.moc"
