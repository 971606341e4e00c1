// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "storage/uIniFile.h"
#include "storage/uTGameRecords.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <numeric>

namespace {

// The 25 values of a column with these six upper and seven lower fields and
// its sums, each followed by a bar, as the game writes them (bonus 35 from 63).
QString Sheet(const QList<int> &upper, const QList<int> &lower)
{
    // Fills a 25-value column by index: 1 to 6 hold the upper fields, 8 their sum, 9 the bonus, 10
    // the upper total, 12 to 18 the lower fields, 20 their sum, 21 a copy of the upper total and
    // 23 the grand total, while 0, 7, 11, 19, 22 and 24 stay 0. For a1 the upper sum is
    // 3+6+9+12+15+18 = 63, the bonus 35 and the upper total 98; the lower sum is 137, so the grand
    // total is 235.
    QList<int> rows(25, 0);
    for (int i = 0; i < 6; ++i)
        rows[1 + i] = upper[i];
    for (int i = 0; i < 7; ++i)
        rows[12 + i] = lower[i];
    rows[8] = std::accumulate(upper.cbegin(), upper.cend(), 0);
    // The bonus starts at exactly 63, so a sheet like a1 with an upper sum of 63 already gets it,
    // and one with 62 gets 0.
    rows[9] = rows[8] >= 63 ? 35 : 0;
    rows[10] = rows[8] + rows[9];
    rows[20] = std::accumulate(lower.cbegin(), lower.cend(), 0);
    rows[21] = rows[10];
    rows[23] = rows[20] + rows[21];
    QString text;
    for (int value : rows)
        text += QString::number(value) + '|';
    return text;
}

QString Entry(const QString &name, const QString &file, int points, const QString &sheet)
{
    // Every field is quoted, so the comma in "Meier, Hans" stays inside the first of the four
    // fields. The points are quoted text as well, which lets game 7 swap its "0" for a word that
    // is no number.
    return QStringLiteral("\"%1\",\"%2\",\"%3\",\"%4\"").arg(name, file).arg(points).arg(sheet);
}

QString Section(const QString &name, int dice, int columns, const QString &date, const QString &report,
                const QStringList &entries)
{
    // Writes every line with CRLF endings. DiceCount and GameCount (the column count) together
    // give the game type that the records report, for example 3 and 1 for OneColumn.
    QString text = QStringLiteral("[%1]\r\nDiceCount=%2\r\nGameCount=%3\r\n").arg(name).arg(dice).arg(columns);
    if (!date.isEmpty())
        text += QStringLiteral("GameDate=%1\r\n").arg(date);
    // The Scores line is the same fixed text in every section. Only GameReport varies, and it
    // names the HTML report that is looked up in the data folder.
    text += QStringLiteral("Scores=08|63,09|35,14|25,15|30,16|40,17|50,24|100,25|0,\r\nGameReport=%1\r\n").arg(report);
    // Always writes the four keys Player0 to Player3, and fills each slot past the given entries
    // with NIL.
    for (int n = 0; n < 4; ++n)
        text += QStringLiteral("Player%1=%2\r\n").arg(n).arg(n < entries.size() ? entries[n] : QStringLiteral("NIL"));
    return text;
}

// Players are identified by their profile file, not their name: two different profiles below are
// both called "Bert", and Anna's name changes in game 6.
const QString Anna = QStringLiteral("Player1.qtp");
const QString Hans = QStringLiteral("Player2.qtp");
const QString Bert = QStringLiteral("Player3.qtp");
// The two game-type names must match what GameTypes() builds from DiceCount and GameCount: 3 dice
// and 1 column for this one, 2 dice and 4 columns for the next.
const QString OneColumn = QStringLiteral("3 Würfe, 1 Spalte");
const QString FourColumns = QStringLiteral("2 Würfe, 4 Spalten");

// Nine recorded games and three sections the reader skips. Game 1 ends in a
// shared first place, in game 2 Anna gives up ahead of Bert (her report says
// so), game 3 has four columns, game 4 has no date, Bert's sheet of game 5
// lacks a value, and the name "Meier, Hans" holds a comma.
QString FixtureStats()
{
    const QString a1 = Sheet({3, 6, 9, 12, 15, 18}, {20, 0, 25, 30, 40, 0, 22});   // 235
    // The upper sum of 63 brings a total of 98, and 25+20+25+30+40 = 140 in the lower part gives
    // 238. The two trailing zeros are fields left open, because Anna gives up this game.
    const QString a2 = Sheet({3, 6, 9, 12, 15, 18}, {25, 20, 25, 30, 40, 0, 0});   // 238, open fields
    // The upper sum of 67 earns the bonus, and the Quintor field (row 17) holds 50. The figures
    // therefore see this sheet as the one finished four-column game with a struck-free Quintor.
    const QString a3 = Sheet({3, 6, 9, 16, 15, 18}, {24, 18, 25, 30, 40, 50, 23}); // first of four columns
    const QString a4 = Sheet({2, 4, 6, 8, 10, 12}, {18, 0, 25, 30, 0, 0, 20});     // 135
    const QString a5 = Sheet({3, 6, 9, 12, 15, 24}, {25, 20, 25, 30, 40, 50, 25}); // 319
    const QString a6 = Sheet({1, 4, 9, 12, 20, 18}, {22, 0, 25, 0, 40, 0, 21});    // 207
    const QString h1 = Sheet({3, 6, 9, 12, 15, 18}, {22, 0, 25, 30, 40, 0, 20});   // 235
    const QString h3 = Sheet({4, 8, 12, 16, 20, 24}, {25, 20, 25, 30, 40, 50, 26});
    // The upper sum of 42 gets no bonus, and 20+25+30+40+20 = 135 in the lower part gives 177.
    const QString h6 = Sheet({2, 4, 6, 8, 10, 12}, {20, 0, 25, 30, 40, 0, 20});    // 177
    const QString b1 = Sheet({2, 4, 6, 8, 10, 12}, {15, 0, 25, 30, 0, 0, 20});     // 132
    const QString b2 = Sheet({1, 4, 9, 12, 15, 18}, {20, 0, 25, 30, 0, 0, 18});    // 152
    // The upper sum is 21 and the lower sum 25, for a total of 46. This is Bert's worst game.
    const QString b6 = Sheet({1, 2, 3, 4, 5, 6}, {10, 0, 0, 0, 0, 0, 15});         // 46
    const QString hans = QStringLiteral("Meier, Hans");
    QString stats;
    // Anna and Hans both have 235, so they share first place and Bert with 132 is third.
    stats += Section("1", 3, 1, "200703141952", "Spiel_1.html",
                     {Entry("Anna", Anna, 235, a1), Entry(hans, Hans, 235, h1), Entry("Bert", Bert, 132, b1)});
    stats += Section("2", 3, 1, "200703152010", "Spiel_2.html", {Entry("Anna", Anna, 238, a2), Entry("Bert", Bert, 152, b2)});
    // The section name is no number, so the reader drops it together with its 999 points.
    stats += Section("Notiz", 3, 1, "200703152100", "Spiel_9.html", {Entry("Anna", Anna, 999, a1)});
    // Game 3 is the only four-column game. Hans's 1300 beats Anna's 1150, and compared per column
    // they are 325 and 287.5.
    stats += Section("3", 2, 4, "200703201800", "Spiel_3.html", {Entry(hans, Hans, 1300, h3), Entry("Anna", Anna, 1150, a3)});
    stats += Section("4", 3, 1, "", "Spiel_4.html", {Entry("Anna", Anna, 135, a4)});
    // Bert's sheet here has only three values, so it is not read: his 135 points still count in
    // the figures, but his fields do not.
    stats += Section("5", 3, 1, "200704011200", "Spiel_5.html",
                     {Entry("Anna", Anna, 319, a5), Entry("Bert", Bert, 135, "1|2|3|")});
    // Anna's entry is now named "Anna K."; as her latest name, it becomes her profile's name.
    stats += Section("6", 3, 1, "200704021230", "Spiel_6.html",
                     {Entry("Anna K.", Anna, 207, a6), Entry(hans, Hans, 177, h6), Entry("Bert", Bert, 46, b6)});
    stats += Section("7", 3, 1, "200704031230", "Spiel_7.html", {Entry("Anna", Anna, 0, a1).replace("\"0\"", "\"viel\""),
                                                                  Entry("Bert", Bert, 100, b1)});
    // A second section named 5 repeats a game number. The first one (319 points, 01.04.2007) is
    // the one kept, as the figures of Anna show.
    stats += Section("5", 3, 1, "200704041230", "Spiel_5.html", {Entry("Anna", Anna, 999, a5)});
    // Another Bert, and a name that contains Anna's file name.
    stats += Section("8", 3, 1, "200704051230", "Spiel_8.html", {Entry("Player1.qtp-Fan", "Player7.qtp", 100, b1)});
    // Spiel_10.html is never written, so game 9 has no report. Its "Bert" uses a different profile
    // file than game 1's Bert.
    stats += Section("9", 3, 1, "200704061230", "Spiel_10.html", {Entry("Bert", "Player9.qtp", 120, b1)});
    return stats;
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // If the file cannot be opened, QVERIFY records the failure and returns from this helper only;
    // the calling test goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// This text names Anna and the 238 points of her game 2 entry. Serving it as Spiel_2.html is what
// lets the reader mark her as having given up.
const QByteArray GaveUpReport = "<html>\r\n<body>\r\n<H4>Spieleinstellungen:</H4>\r\n<H4>Bericht:</H4>\r\n"
                                "Anna hat das Spiel mit 238 Punkten in der 11. Runde abgebrochen.<br>\r\n"
                                "<H4>Endstand:</H4>\r\n</body>\r\n</html>\r\n";

}  // namespace

class TestGameRecords : public QObject {
    Q_OBJECT

private slots:
    void init();

    void readsEveryGameAndSkipsWhatTheListSkips();
    void ranksAsTheCeremonyDoes();
    void playerFiguresOfTheFixture_data();
    void playerFiguresOfTheFixture();
    void summariesOfAllPlayersMatchTheirFigures_data();
    void summariesOfAllPlayersMatchTheirFigures();
    void fieldFiguresCountFinishedSheetsOnly_data();
    void fieldFiguresCountFinishedSheetsOnly();
    void playerInNoGameHasNoFigures();
    void withoutTheReportAGiveUpCannotBeSeen();
    void profilesCarryTheirLatestNameMadeUnique();
    void headToHeadCountsGamesTogetherAndEachOnesWins();
    void missingStatsFileGivesNoGames();
    void handEditedFileReadsAsTheIniLayerReadsIt();
    void reportsOutsideTheDataFolderAreNotRead_data();
    void reportsOutsideTheDataFolderAreNotRead();
    void sheetIsReadOnlyWhenWhole_data();
    void sheetIsReadOnlyWhenWhole();
    void pointsGivenAwayOnlyOfGamesWithAnalysis();

    void movingAverage_data();
    void movingAverage();
    void histogram_data();
    void histogram();
    void axisMarksAreWholeNumbersAroundTheValues_data();
    void axisMarksAreWholeNumbersAroundTheValues();

private:
    // One temporary directory lives as long as the test object; each test function and data row
    // gets its own subfolder in m_Folder.
    QTemporaryDir m_Dir;
    QString m_Folder;
    TGameRecords LoadedFixture(bool withGaveUpReport = true);
};

void TestGameRecords::init()
{
    // Qt runs init before every test function and data row. For the row "Anna, all games" the
    // folder becomes "playerFiguresOfTheFixture-Anna__all_games/", so no row sees files of
    // another. The trailing slash lets callers simply append file names.
    m_Folder = m_Dir.path() + QStringLiteral("/") + QString::fromLatin1(QTest::currentTestFunction()) + '-'
               + QString::fromUtf8(QTest::currentDataTag()).replace(' ', '_').replace(',', '_') + '/';
    QDir().mkpath(m_Folder);
}

TGameRecords TestGameRecords::LoadedFixture(bool withGaveUpReport)
{
    // The fixture is written as Latin-1 bytes.
    WriteFile(m_Folder + "Stats.ini", FixtureStats().toLatin1());
    // Empty reports exist for games 1 and 3 to 8, so none of them shows a give-up. Spiel_10.html
    // for game 9 stays missing.
    for (int n : {1, 3, 4, 5, 6, 7, 8})
        WriteFile(m_Folder + QStringLiteral("Spiel_%1.html").arg(n), "<html><body></body></html>\r\n");
    // Only this report carries Anna's give-up; leaving it out shows what the records make of game
    // 2 from Stats.ini alone.
    if (withGaveUpReport)
        WriteFile(m_Folder + "Spiel_2.html", GaveUpReport);
    // Records are read from the folder in Load(), not in the constructor, so Load() must run
    // before Games() or Profiles() are used.
    TGameRecords records(m_Folder);
    records.Load();
    return records;
}

void TestGameRecords::readsEveryGameAndSkipsWhatTheListSkips()
{
    const TGameRecords records = LoadedFixture();
    QList<int> numbers;
    for (const RGameRecord &game : records.Games())
        numbers << game.GameNumber;
    // "Notiz" is no number, game 7 has points that are no number, the second [5] repeats a game.
    QCOMPARE(numbers, (QList<int>{1, 2, 3, 4, 5, 6, 8, 9}));
    // Each type appears once, in the order the games bring it.
    QCOMPARE(records.GameTypes(), (QStringList{OneColumn, FourColumns}));
    // Bert never played the four-column game, so filtering by his profile leaves only one type.
    QCOMPARE(records.GameTypes(Bert), QStringList{OneColumn});
    const RGameRecord &first = records.Games().constFirst();
    // The stored date 200703141952 is read as year, month, day, hour and minute, and shown as
    // day.month.year.
    QCOMPARE(first.DateText, QStringLiteral("14.03.2007"));
    QCOMPARE(first.PlayerOf(Hans)->Name, QStringLiteral("Meier, Hans"));
    QCOMPARE(first.PlayerOf(Hans)->Points, 235);
    // Index 3 is game 4, whose section has no GameDate.
    QCOMPARE(records.Games()[3].DateText, QStringLiteral("??.??.????"));
    // Index 4 is game 5, where Bert's sheet has three values instead of 25.
    QVERIFY(!records.Games()[4].PlayerOf(Bert)->HasSheet);
}

void TestGameRecords::ranksAsTheCeremonyDoes()
{
    const TGameRecords records = LoadedFixture();
    const RGameRecord &shared = records.Games()[0];
    // Tied players share a rank and the next one skips it: 235, 235 and 132 give ranks 1, 1 and 3.
    QCOMPARE(shared.PlayerOf(Anna)->Rank, 1);
    QCOMPARE(shared.PlayerOf(Hans)->Rank, 1);
    QCOMPARE(shared.PlayerOf(Bert)->Rank, 3);
    // Anna gave up with more points than Bert finished with: she is not ranked.
    const RGameRecord &gaveUp = records.Games()[1];
    QVERIFY(gaveUp.PlayerOf(Anna)->GaveUp);
    // A player who gave up gets rank -1, and the others are ranked among themselves, so Bert's 152
    // is first.
    QCOMPARE(gaveUp.PlayerOf(Anna)->Rank, -1);
    QCOMPARE(gaveUp.PlayerOf(Bert)->Rank, 1);
    QVERIFY(!gaveUp.PlayerOf(Bert)->GaveUp);
}

void TestGameRecords::playerFiguresOfTheFixture_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("type");
    // Contested games have more than one player, and the win rate is wins over contested games.
    // For Anna these are games 1, 2, 3, 5 and 6; she wins 1 (shared), 5 and 6, so 3/5 = 0.6.
    QTest::addColumn<QList<int>>("counts");  // played, contested, won, gave up, finished, streak
    QTest::addColumn<double>("winRate");
    QTest::addColumn<double>("average");
    QTest::addColumn<QString>("best");  // "game compared-points (total/columns) date"
    QTest::addColumn<QString>("worst");
    QTest::addColumn<QList<double>>("series");

    // Over all types the four-column game counts a quarter of its 1150 points:
    // its total would make it the best game by far.
    QTest::newRow("Anna, all games") << Anna << QString() << QList<int>{6, 5, 3, 1, 5, 2} << 0.6 << 1183.5 / 5
                                     << "5 319 (319/1) 01.04.2007" << "4 135 (135/1) ??.??.????"
                                     << QList<double>{235, 287.5, 135, 319, 207};
    // Without the four-column game, Anna has (235+135+319+207)/4 = 224 over her four finished
    // games; game 2, which she gave up, adds no points.
    QTest::newRow("Anna, one column") << Anna << OneColumn << QList<int>{5, 4, 3, 1, 4, 2} << 0.75 << 224.0
                                      << "5 319 (319/1) 01.04.2007" << "4 135 (135/1) ??.??.????"
                                      << QList<double>{235, 135, 319, 207};
    // With a type given, points are compared in full, not per column, so 1150 stays 1150.
    QTest::newRow("Anna, four columns") << Anna << FourColumns << QList<int>{1, 1, 0, 0, 1, 0} << 0.0 << 1150.0
                                        << "3 1150 (1150/4) 20.03.2007" << "3 1150 (1150/4) 20.03.2007"
                                        << QList<double>{1150};
    // Hans plays games 1, 3 and 6: 235 + 1300/4 + 177 = 737. He wins games 1 (shared) and 3, so
    // his rate is 2/3.
    QTest::newRow("Meier, Hans") << Hans << QString() << QList<int>{3, 3, 2, 0, 3, 2} << 2 / 3.0 << 737 / 3.0
                                 << "3 325 (1300/4) 20.03.2007" << "6 177 (177/1) 02.04.2007"
                                 << QList<double>{235, 325, 177};
    // Bert wins only game 2, where Anna gave up. His game 5 points of 135 count even though that
    // sheet is not whole: 132+152+135+46 = 465.
    QTest::newRow("Bert") << Bert << QString() << QList<int>{4, 4, 1, 0, 4, 1} << 0.25 << 465 / 4.0
                          << "2 152 (152/1) 15.03.2007" << "6 46 (46/1) 02.04.2007" << QList<double>{132, 152, 135, 46};
    // A player of a single one-player game has no contested game, so the win rate is 0 rather than
    // a division by zero.
    QTest::newRow("single games only") << QStringLiteral("Player9.qtp") << QString() << QList<int>{1, 0, 0, 0, 1, 0}
                                       << 0.0 << 120.0 << "9 120 (120/1) 06.04.2007" << "9 120 (120/1) 06.04.2007"
                                       << QList<double>{120};
}

void TestGameRecords::playerFiguresOfTheFixture()
{
    QFETCH(QString, profile);
    QFETCH(QString, type);
    QFETCH(QList<int>, counts);
    QFETCH(double, winRate);
    QFETCH(double, average);
    QFETCH(QString, best);
    QFETCH(QString, worst);
    QFETCH(QList<double>, series);
    const TGameRecords records = LoadedFixture();
    const RPlayerFigures f = PlayerFigures(records.Games(), profile, type);
    // Points are compared per column exactly when no type filter is given.
    QCOMPARE(f.PerColumn, type.isEmpty());
    QCOMPARE((QList<int>{f.Played, f.Contested, f.Won, f.GaveUp, f.Finished, f.LongestStreak}), counts);
    QCOMPARE(f.WinRate, winRate);
    QCOMPARE(f.AveragePoints, average);
    // Formats a mark as game number, compared points, raw points over columns, and the date text,
    // matching the best and worst strings of the data rows.
    const auto mark = [](const RGameMark &m) {
        return QStringLiteral("%1 %2 (%3/%4) %5").arg(m.GameNumber).arg(m.Compared).arg(m.Points).arg(m.Columns).arg(m.DateText);
    };
    QCOMPARE(mark(f.Best), best);
    QCOMPARE(mark(f.Worst), worst);
    QCOMPARE(f.PointsSeries, series);
}

// The comparison of all players counts as each player's own figures do.
void TestGameRecords::summariesOfAllPlayersMatchTheirFigures_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("all games") << QString();
    QTest::newRow("one column") << OneColumn;
    QTest::newRow("four columns") << FourColumns;
}

void TestGameRecords::summariesOfAllPlayersMatchTheirFigures()
{
    QFETCH(QString, type);
    const TGameRecords records = LoadedFixture();
    QStringList shown;
    // Each summary has to agree with PlayerFigures for the same profile and type, so the test only
    // needs the fixture figures checked above.
    for (const RPlayerSummary &s : PlayerSummaries(records.Games(), records.Profiles(), type)) {
        const RPlayerFigures f = PlayerFigures(records.Games(), s.ProfileFile, type);
        const QList<int> counts{s.Played, s.Contested, s.Won, s.Finished};
        QCOMPARE(counts, (QList<int>{f.Played, f.Contested, f.Won, f.Finished}));
        QCOMPARE(s.WinRate, f.WinRate);
        QCOMPARE(s.AveragePoints, f.AveragePoints);
        QCOMPARE(s.Best.GameNumber, f.Best.GameNumber);
        QCOMPARE(s.Best.Compared, f.Best.Compared);
        shown << s.ProfileFile;
    }
    // Only players with a game of the type, in the order of the profiles.
    const QStringList expected =
        type == FourColumns ? QStringList{Anna, Hans} : QStringList{Anna, Hans, Bert, "Player7.qtp", "Player9.qtp"};
    QCOMPARE(shown, expected);
}

void TestGameRecords::fieldFiguresCountFinishedSheetsOnly_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("sheets");
    QTest::addColumn<double>("bonusRate");
    // Average and struck share of the ones, the four of a kind and the Quintor field.
    QTest::addColumn<QList<double>>("fields");

    // Anna's given-up sheet of game 2 would count its open fields as struck.
    QTest::newRow("Anna, all games") << Anna << QString() << 5 << 0.8 << QList<double>{2.4, 0.0, 7.6, 0.6, 20.0, 0.6};
    QTest::newRow("Anna, one column") << Anna << OneColumn << 4 << 0.75 << QList<double>{2.25, 0.0, 5.0, 0.75, 12.5, 0.75};
    // Game 5's sheet of Bert lacks values: his points count, his fields do not.
    QTest::newRow("Bert") << Bert << QString() << 3 << 0.0 << QList<double>{4 / 3.0, 0.0, 0.0, 1.0, 0.0, 1.0};
}

void TestGameRecords::fieldFiguresCountFinishedSheetsOnly()
{
    QFETCH(QString, profile);
    QFETCH(QString, type);
    QFETCH(int, sheets);
    QFETCH(double, bonusRate);
    QFETCH(QList<double>, fields);
    const TGameRecords records = LoadedFixture();
    const RPlayerFigures f = PlayerFigures(records.Games(), profile, type);
    QCOMPARE(f.Sheets, sheets);
    QCOMPARE(f.BonusRate, bonusRate);
    // Fields lists the six upper rows and then the lower rows 12 to 18, so index 7 is row 13 (four
    // of a kind) and index 11 is row 17 (Quintor).
    QCOMPARE(f.Fields[0].Row, 1);
    QCOMPARE(f.Fields[7].Row, 13);
    QCOMPARE(f.Fields[11].Row, 17);
    QCOMPARE((QList<double>{f.Fields[0].Average, f.Fields[0].StruckRate, f.Fields[7].Average, f.Fields[7].StruckRate,
                            f.Fields[11].Average, f.Fields[11].StruckRate}),
             fields);
}

void TestGameRecords::playerInNoGameHasNoFigures()
{
    const TGameRecords records = LoadedFixture();
    // Player1.qtp inside another player's name is not Anna's game, and no game is nobody's.
    QCOMPARE(PlayerFigures(records.Games(), Anna).Played, 6);
    // A profile in no game gets zero counts and an empty series, not an error.
    const RPlayerFigures none = PlayerFigures(records.Games(), QStringLiteral("Player5.qtp"));
    QCOMPARE(none.Played, 0);
    QCOMPARE(none.Sheets, 0);
    QVERIFY(none.PointsSeries.isEmpty());
    QCOMPARE(PlayerFigures(records.Games(), Bert, FourColumns).Played, 0);
}

void TestGameRecords::withoutTheReportAGiveUpCannotBeSeen()
{
    // Stats.ini writes an open field as 0 like a struck one; only the report tells.
    const TGameRecords records = LoadedFixture(false);
    // Without the report, Anna's 238 in game 2 beats Bert's 152, so she is ranked first instead of
    // being marked as given up.
    const RGameRecord &game = records.Games()[1];
    QVERIFY(!game.PlayerOf(Anna)->GaveUp);
    QCOMPARE(game.PlayerOf(Anna)->Rank, 1);
}

void TestGameRecords::profilesCarryTheirLatestNameMadeUnique()
{
    const TGameRecords records = LoadedFixture();
    QStringList shown;
    for (const RRecordedProfile &profile : records.Profiles())
        shown << profile.ProfileFile + '=' + profile.Name;
    // Anna's profile takes the name of her latest game, 6. The two profiles named Bert are told
    // apart by their file in parentheses, while "Meier, Hans" is unique and stays as written.
    QCOMPARE(shown, (QStringList{"Player1.qtp=Anna K.", "Player2.qtp=Meier, Hans", "Player3.qtp=Bert (Player3.qtp)",
                                 "Player7.qtp=Player1.qtp-Fan", "Player9.qtp=Bert (Player9.qtp)"}));
}

void TestGameRecords::headToHeadCountsGamesTogetherAndEachOnesWins()
{
    const TGameRecords records = LoadedFixture();
    // Each row is the pair of profile files, their games together, each one's wins and the draws.
    // Anna and Bert meet in games 1, 2, 5 and 6: she wins 1, 5 and 6, and he wins 2, where she
    // gave up, which gives 4 3:1 0.
    const auto rows = [&records](const QString &type) {
        QStringList text;
        for (const RHeadToHead &h : HeadToHead(records.Games(), records.Profiles(), type))
            text << QStringLiteral("%1-%2 %3 %4:%5 %6")
                        .arg(h.ProfileA, h.ProfileB)
                        .arg(h.Together)
                        .arg(h.WinsA)
                        .arg(h.WinsB)
                        .arg(h.Draws);
        return text;
    };
    // A shared first place is a draw of the pair, also beside a third player;
    // a third player's win is nobody's of the pair.
    QCOMPARE(rows(QString()), (QStringList{"Player1.qtp-Player2.qtp 3 1:1 1", "Player1.qtp-Player3.qtp 4 3:1 0",
                                           "Player2.qtp-Player3.qtp 2 1:0 0"}));
    // Filtered to four columns, only game 3 is left, where Hans beat Anna.
    QCOMPARE(rows(FourColumns), QStringList{"Player1.qtp-Player2.qtp 1 0:1 0"});
}

void TestGameRecords::missingStatsFileGivesNoGames()
{
    // Without a Stats.ini in the folder, Load leaves both lists empty.
    TGameRecords records(m_Folder);
    records.Load();
    QVERIFY(records.Games().isEmpty());
    QVERIFY(records.Profiles().isEmpty());
}

// The reader walks the bytes itself; what it takes must be what every other
// reader of the file takes through the INI layer.
void TestGameRecords::handEditedFileReadsAsTheIniLayerReadsIt()
{
    const QString sheet = Sheet({3, 6, 9, 12, 15, 18}, {20, 10, 25, 30, 40, 50, 22});
    // A Player0 key before any section belongs to no game.
    const QByteArray stats = (QStringLiteral("Player0=") + Entry("Vorweg", "Player8.qtp", 1, sheet) + "\r\n"
                              "[10]\r\n"
                              " diceCOUNT = 2\r\n"
                              "DiceCount=3\r\n"
                              "GameCount=\"1\"\r\n"
                              ";Player1=" + Entry("Kommentar", "Player9.qtp", 5, sheet) + "\r\n"
                              "PLAYER0 =" + Entry("Anna", Anna, 301, sheet) + "\r\n"
                              "Player0=" + Entry("Zweite", Bert, 50, sheet) + "\r\n"
                              "Player1=nil\r\n"
                              "Player2=" + Entry("Bert", Bert, 200, sheet) + "\r\n"
                              "[ 10 ]\r\n"
                              "Player3=" + Entry("Spät", Hans, 999, sheet) + "\r\n"
                              "[11]\n"
                              "GameCount=2\r"
                              "Player0=" + Entry("Hans", Hans, 77, sheet) + "\n")
                                 .toLatin1();
    WriteFile(m_Folder + "Stats.ini", stats);
    TGameRecords records(m_Folder);
    records.Load();

    const TIniFile ini(m_Folder + "Stats.ini");
    QCOMPARE(records.Games().size(), 2);
    const RGameRecord &first = records.Games()[0];
    QCOMPARE(first.DiceCount, ini.ReadInteger("10", "DiceCount", 0));
    QCOMPARE(first.DiceCount, 2);
    QCOMPARE(first.GameCount, 1);
    QCOMPARE(first.Players.size(), 2);
    QCOMPARE(first.Players[0].Name, QStringLiteral("Anna"));
    QCOMPARE(first.Players[1].Name, QStringLiteral("Bert"));
    QCOMPARE(ini.ReadString("10", "Player3", "keiner"), QStringLiteral("keiner"));
    const RGameRecord &second = records.Games()[1];
    QCOMPARE(second.GameNumber, 11);
    QCOMPARE(second.GameCount, 2);
    QCOMPARE(second.Players.size(), 1);
    QCOMPARE(second.Players[0].Points, 77);
    QVERIFY(second.Players[0].HasSheet);

    // The edit player dialog's list, read in one pass, takes the same.
    for (const QString &profile : {Anna, Bert, Hans, QStringLiteral("Player8.qtp"), QStringLiteral("Player9.qtp")}) {
        QStringList throughIni;
        for (const QString &section : ini.ReadSections()) {
            for (int n = 0; n < 4; ++n) {
                const QString entry = ini.ReadString(section, QStringLiteral("Player%1").arg(n), QString());
                // Matches the profile as a substring of the raw entry and takes only the first
                // such slot per section. GamesOf has to give the same game, points and column
                // count.
                if (entry.contains(profile)) {
                    throughIni << QStringLiteral("%1:%2:%3")
                                      .arg(section.trimmed(), TStatistics::CommaField('"' + entry + '"', 2))
                                      .arg(ini.ReadInteger(section, "GameCount", 0));
                    break;
                }
            }
        }
        QStringList read;
        // GamesOf is static and reads the file directly, without Load().
        for (const RPlayerStatistics &game : TGameRecords::GamesOf(m_Folder + "Stats.ini", profile))
            read << QStringLiteral("%1:%2:%3").arg(game.GameNumber).arg(game.Points).arg(game.GameCount);
        QCOMPARE(read, throughIni);
    }
}

void TestGameRecords::reportsOutsideTheDataFolderAreNotRead_data()
{
    QTest::addColumn<QString>("reportName");
    QTest::addColumn<bool>("link");
    QTest::addColumn<bool>("gaveUp");
    QTest::newRow("plain report") << "Spiel_2.html" << false << true;
    // A symbolic link in the data folder that points to a report outside it is not followed, so no
    // give-up is seen.
    QTest::newRow("link to a report elsewhere") << "Spiel_2.html" << true << false;
    QTest::newRow("name pointing outside") << "../aussen/Spiel_2.html" << false << false;
}

void TestGameRecords::reportsOutsideTheDataFolderAreNotRead()
{
    QFETCH(QString, reportName);
    QFETCH(bool, link);
    QFETCH(bool, gaveUp);
    // The outside folder lies next to the row's data folder, inside the same temporary directory.
    const QString outside = m_Folder + "../aussen/";
    QDir().mkpath(outside);
    WriteFile(outside + "Spiel_2.html", GaveUpReport);
    if (link)
        QVERIFY(QFile::link(outside + "Spiel_2.html", m_Folder + "Spiel_2.html"));
    else if (!reportName.contains('/'))
        WriteFile(m_Folder + "Spiel_2.html", GaveUpReport);
    const QString sheet = Sheet({3, 6, 9, 12, 15, 18}, {25, 20, 25, 30, 40, 0, 0});
    WriteFile(m_Folder + "Stats.ini", Section("2", 3, 1, "200703152010", reportName,
                                              {Entry("Anna", Anna, 238, sheet), Entry("Bert", Bert, 152, sheet)})
                                          .toLatin1());
    TGameRecords records(m_Folder);
    records.Load();
    QCOMPARE(records.Games().constFirst().PlayerOf(Anna)->GaveUp, gaveUp);
}

void TestGameRecords::sheetIsReadOnlyWhenWhole_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<int>("ones");
    // 23 values of "0|" plus the two written before them make the 25 a whole sheet needs.
    const QString tail = QString("0|").repeated(23);
    QTest::newRow("as written") << "0|3|" + tail << true << 3;
    // Blanks around a value and a plus sign are accepted, so " +3 " reads as 3.
    QTest::newRow("blanks and signs") << "0| +3 |" + tail << true << 3;
    QTest::newRow("negative") << "0|-5000|" + tail << true << -5000;
    // A single value beyond int range rejects the whole sheet, not just that field.
    QTest::newRow("beyond int") << "0|2147483648|" + tail << false << 0;
    QTest::newRow("not a number") << "0|3x|" + tail << false << 0;
    QTest::newRow("empty value") << "0||" + tail << false << 0;
    QTest::newRow("24 values") << "0|3|" + QString("0|").repeated(22) << false << 0;
    QTest::newRow("26 values") << "0|3|" + tail + "0|" << false << 0;
    // Chopping the last bar leaves the final value without its closing bar, which also rejects the
    // sheet.
    QTest::newRow("no closing bar") << "0|3|" + tail.chopped(1) << false << 0;
}

void TestGameRecords::sheetIsReadOnlyWhenWhole()
{
    QFETCH(QString, sheet);
    QFETCH(bool, whole);
    QFETCH(int, ones);
    WriteFile(m_Folder + "Stats.ini",
              Section("1", 3, 1, "200703152010", "Spiel_1.html", {Entry("Anna", Anna, 10, sheet)}).toLatin1());
    TGameRecords records(m_Folder);
    records.Load();
    const RRecordedPlayer *anna = records.Games().constFirst().PlayerOf(Anna);
    QCOMPARE(anna->HasSheet, whole);
    // Index 1 is the ones field.
    if (whole)
        QCOMPARE(anna->Sheet[1], ones);
}

// Games without the key (all games of today's files) are left out of the
// series; a value that is no sensible number counts as none; over all game
// types the points are compared per column.
void TestGameRecords::pointsGivenAwayOnlyOfGamesWithAnalysis()
{
    const QString sheet = Sheet({3, 6, 9, 12, 15, 18}, {20, 0, 25, 30, 40, 0, 22});
    // Appended after the Player lines, GivenAway is a key of that section. Its comma-separated
    // values follow the player order: Anna 12.5, Bert 3.0.
    QString stats = Section("1", 3, 1, "200703141952", "Spiel_1.html",
                            {Entry("Anna", Anna, 235, sheet), Entry("Bert", Bert, 235, sheet)})
        + "GivenAway=12.5,3.0\r\n";
    stats += Section("2", 3, 1, "200703152010", "Spiel_2.html", {Entry("Anna", Anna, 235, sheet)});
    // In game 3, Bert's -1 counts as no value. Anna's 20.0 over four columns is 5.0 per column
    // when all types are mixed.
    stats += Section("3", 2, 4, "200703201800", "Spiel_3.html", {Entry("Bert", Bert, 900, sheet), Entry("Anna", Anna, 950, sheet)})
        + "GivenAway=-1,20.0\r\n";
    // A value that is no number counts as none, so game 4 adds points to the series but nothing
    // given away.
    stats += Section("4", 3, 1, "200703211800", "Spiel_4.html", {Entry("Anna", Anna, 235, sheet)}) + "GivenAway=viel\r\n";
    WriteFile(m_Folder + "Stats.ini", stats.toLatin1());
    TGameRecords records(m_Folder);
    records.Load();
    QCOMPARE(records.Games().size(), 4);

    const RPlayerFigures all = PlayerFigures(records.Games(), Anna);
    QCOMPARE(all.PointsSeries.size(), 4);
    // Game 2 has no GivenAway key and game 4's value is not a number, so only 12.5 and 20/4 = 5
    // remain, averaging 8.75.
    QCOMPARE(all.GivenAwaySeries, (QList<double>{12.5, 5.0}));
    QCOMPARE(all.AverageGivenAway, 8.75);
    const RPlayerFigures fourColumns = PlayerFigures(records.Games(), Anna, FourColumns);
    QCOMPARE(fourColumns.GivenAwaySeries, (QList<double>{20.0}));
    const RPlayerFigures bert = PlayerFigures(records.Games(), Bert, OneColumn);
    QCOMPARE(bert.GivenAwaySeries, (QList<double>{3.0}));
    QCOMPARE(PlayerFigures(records.Games(), Bert, FourColumns).GivenAwaySeries, QList<double>{});
}

void TestGameRecords::movingAverage_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<int>("window");
    QTest::addColumn<QList<double>>("expected");
    // Early values average over what exists so far: 10, then (10+20)/2 = 15, then (20+30)/2 = 25.
    QTest::newRow("window of two") << QList<double>{10, 20, 30, 40} << 2 << QList<double>{10, 15, 25, 35};
    // A window longer than the list gives the running mean: 10, 15, 20, 25.
    QTest::newRow("window longer than the games") << QList<double>{10, 20, 30, 40} << 10 << QList<double>{10, 15, 20, 25};
    QTest::newRow("no games") << QList<double>{} << 10 << QList<double>{};
    // A window of 0 behaves like a window of 1 and returns the values unchanged.
    QTest::newRow("window of none counts one") << QList<double>{10, 20} << 0 << QList<double>{10, 20};
}

void TestGameRecords::movingAverage()
{
    QFETCH(QList<double>, values);
    QFETCH(int, window);
    QFETCH(QList<double>, expected);
    QCOMPARE(MovingAverage(values, window), expected);
}

void TestGameRecords::histogram_data()
{
    QTest::addColumn<QList<double>>("points");
    QTest::addColumn<int>("maxBins");
    QTest::addColumn<QString>("expected");
    // The points span 135 to 319. With at most ten bins the width is 20, and bins start at
    // multiples of it, from 120-139 up to 300-319; empty bins in between are kept.
    QTest::newRow("width 20 for ten bins") << QList<double>{235, 135, 319, 207} << 10
                                           << "120-139:1 140-159:0 160-179:0 180-199:0 200-219:1 220-239:1 "
                                              "240-259:0 260-279:0 280-299:0 300-319:1";
    // A single value gives one bin of width one.
    QTest::newRow("one value") << QList<double>{50} << 12 << "50-50:1";
    // Points per column of games with two columns.
    QTest::newRow("fractions count in their whole part") << QList<double>{-0.5, 117.5, 118, 119.5} << 3
                                                         << "-100--1:1 0-99:0 100-199:3";
    // Bins below 0 also start at multiples of the width: -10 and -6 share -10..-6, and 5 is in
    // 5..9.
    QTest::newRow("negative points") << QList<double>{-10, 5, -6} << 4 << "-10--6:2 -5--1:0 0-4:0 5-9:1";
    QTest::newRow("no games") << QList<double>{} << 12 << "";
    QTest::newRow("one bin asked across 0") << QList<double>{-1, 0} << 1 << "-10000000000--1:1 0-9999999999:1";
    // A hand-edited file may hold any whole number: the bins must not overflow.
    QTest::newRow("the whole int range") << QList<double>{INT_MIN, INT_MAX} << 12
                                         << "-2500000000--2000000001:1 -2000000000--1500000001:0 -1500000000--1000000001:0 "
                                            "-1000000000--500000001:0 -500000000--1:0 0-499999999:0 500000000-999999999:0 "
                                            "1000000000-1499999999:0 1500000000-1999999999:0 2000000000-2499999999:1";
}

void TestGameRecords::histogram()
{
    QFETCH(QList<double>, points);
    QFETCH(int, maxBins);
    QFETCH(QString, expected);
    QStringList bins;
    for (const RHistogramBin &bin : PointsHistogram(points, maxBins))
        bins << QStringLiteral("%1-%2:%3").arg(bin.From).arg(bin.To).arg(bin.Count);
    // With no bins the joined text is empty, matching the "no games" row.
    QCOMPARE(bins.join(' '), expected);
}

void TestGameRecords::axisMarksAreWholeNumbersAroundTheValues_data()
{
    QTest::addColumn<qint64>("low");
    QTest::addColumn<qint64>("high");
    QTest::addColumn<int>("maxMarks");
    QTest::addColumn<QString>("expected");  // "low..high step"
    // Few enough values give a step of 1, and the range stays exactly low to high.
    QTest::newRow("eight games, every game") << qint64(1) << qint64(8) << 12 << "1..8 1";
    QTest::newRow("one game") << qint64(1) << qint64(1) << 12 << "1..1 1";
    // With at most 12 marks, 1 to 25 takes a step of 5, and the low end is rounded down to the
    // multiple 0.
    QTest::newRow("25 games, every fifth") << qint64(1) << qint64(25) << 12 << "0..25 5";
    QTest::newRow("one game counted") << qint64(0) << qint64(1) << 6 << "0..1 1";
    // A step of 1 would make eight marks, more than six, so the step becomes 2 and the high end is
    // rounded up to 8.
    QTest::newRow("seven games counted") << qint64(0) << qint64(7) << 6 << "0..8 2";
    QTest::newRow("points of a column") << qint64(0) << qint64(319) << 8 << "0..350 50";
    // -37 rounds down to -50 and 120 rounds up to 150, giving five marks with a step of 50.
    QTest::newRow("negative points") << qint64(-37) << qint64(120) << 8 << "-50..150 50";
    // Beyond the int range the marks stay right: "%d" wrapped 3e9 to -1294967296.
    QTest::newRow("the whole int range") << qint64(INT_MIN) << qint64(INT_MAX) << 8 << "-3000000000..3000000000 1000000000";
    // The high end 2500000000 lies past INT_MAX, so the scale needs qint64.
    QTest::newRow("near the top of int") << qint64(0) << qint64(INT_MAX) << 8 << "0..2500000000 500000000";
}

void TestGameRecords::axisMarksAreWholeNumbersAroundTheValues()
{
    QFETCH(qint64, low);
    QFETCH(qint64, high);
    QFETCH(int, maxMarks);
    QFETCH(QString, expected);
    const RAxisScale scale = AxisScale(low, high, maxMarks);
    QCOMPARE(QStringLiteral("%1..%2 %3").arg(scale.Low).arg(scale.High).arg(scale.Step), expected);
    // The checks below hold for every row: no more marks than asked for, the first and last marks
    // equal the ends, and the scale covers low and high.
    const QList<qint64> marks = scale.Marks(scale.Low, scale.High);
    QVERIFY(marks.size() <= maxMarks);
    QCOMPARE(marks.constFirst(), scale.Low);
    QCOMPARE(marks.constLast(), scale.High);
    QVERIFY(scale.Low <= low && high <= scale.High);
    // Marks inside a range start at the first multiple in it.
    QCOMPARE(AxisScale(1, 25, 12).Marks(1, 25), (QList<qint64>{5, 10, 15, 20, 25}));
}

// Runs the tests with a QCoreApplication. The moc include is needed because the Q_OBJECT class is
// declared in this file.
QTEST_GUILESS_MAIN(TestGameRecords)
#include "tst_gamerecords.moc"
