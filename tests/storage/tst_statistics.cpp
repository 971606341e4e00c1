// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rules/uTTavolex.h"
#include "storage/uTGameRecords.h"
#include "storage/uTStatistics.h"
#include "support/filebytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A column whose row r holds r, except the rows listed as open.
TTavolex ColumnWithOpenRows(const QList<int> &open)
{
    TTavolex column;
    for (int row = 0; row < Row::Count; ++row) {
        // Open rows carry -1 with Filled false. PlayerEntry must tell them apart by Filled, since
        // a filled row may also hold -1.
        column.Rows(row).Value = open.contains(row) ? -1 : row;
        column.Rows(row).Filled = !open.contains(row);
    }
    return column;
}

QString FolderOf(const QTemporaryDir &dir)
{
    return dir.path() + "/";
}

// Stores one game as a section in Stats.ini in the folder. The header values are fixed, and there
// is one entry per seat given.
void RecordGame(const QString &folder, int number, const QStringList &entries)
{
    TStatistics stats(folder);
    stats.SetGameNumber(number);
    stats.SetDiceCount(3);
    stats.SetGameCount(1);
    stats.SetGameDate("200703141952");
    stats.SetScores(TTavolexSettings::DefaultExtOptions);
    stats.SetGameReport("Spiel_1.html");
    for (int i = 0; i < entries.size(); ++i)
        stats.SetPlayerEntries(i, entries[i]);
    stats.SaveGame();
}

}  // namespace

class TestStatistics : public QObject {
    Q_OBJECT

private slots:
    void playerEntryQuotesFieldsAndWritesOpenRowsAsZero();
    void sumsOfMinusOneAreWrittenAsTheyAre();
    void savedGameHoldsKeysInOrderAndNilForEmptySeats();
    void savingAgainOverwritesTheSection();
    void loadForPlayerReadsBackPointsWhateverTheName_data();
    void loadForPlayerReadsBackPointsWhateverTheName();
    void loadForPlayerTakesTheFirstEntryContainingTheFile();
    void missingKeysGiveTheDefaults();
    void brokenSectionsAreSkipped();
    void highestGameNumberIgnoresOtherSections();
    void commaFieldSplitsLikeACommaList_data();
    void commaFieldSplitsLikeACommaList();
};

// Rows 0, 3 and 24 are open and written as 0, and the path is cut to its file name. Every field is
// quoted, and each row value is followed by '|'.
void TestStatistics::playerEntryQuotesFieldsAndWritesOpenRowsAsZero()
{
    TTavolex column = ColumnWithOpenRows({0, 3, 24});
    column.Rows(17).Value = -1;  // a struck field worth -1 is an entry, not an open field
    QString rows;
    for (int row = 0; row < 25; ++row)
        rows += QString::number(row == 0 || row == 3 || row == 24 ? 0 : row == 17 ? -1 : row) + "|";
    QCOMPARE(PlayerEntry("Anna", "/home/a/Documents/Quintor/Player4711.qtp", 231, column),
             "\"Anna\",\"Player4711.qtp\",\"231\",\"" + rows + "\"");
}

void TestStatistics::sumsOfMinusOneAreWrittenAsTheyAre()
{
    // "Gestrichenes Feld" worth -1: one struck lower field, everything else 0.
    TTavolex column;
    // Rows 1 to 6 and 12 to 17 are entered as 0, except row 13, which gets -1.
    for (int row : {1, 2, 3, 4, 5, 6, 12, 13, 14, 15, 16, 17})
        column.Enter(row, row == 13 ? -1 : 0);
    const QString untouched = PlayerEntry("Anna", "Player1.qtp", 0, column);
    column.UpdateSums();
    QString rows;
    for (int row = 0; row < 25; ++row)
        rows += QString::number(row == 13 || row == 20 || row == 23 ? -1 : 0) + "|";
    // After UpdateSums, rows 20 and 23 also hold -1, carried from the struck field, and they are
    // written as -1.
    QCOMPARE(PlayerEntry("Anna", "Player1.qtp", -1, column), "\"Anna\",\"Player1.qtp\",\"-1\",\"" + rows + "\"");
    // Before its sums are computed a column has none: they read 0.
    QVERIFY(untouched.endsWith("0|0|0|0|0|0|0|0|0|0|0|0|0|-1|0|0|0|0|0|0|0|0|0|0|0|\""));
}

// Seats without an entry are written as NIL, up to Player3.
void TestStatistics::savedGameHoldsKeysInOrderAndNilForEmptySeats()
{
    QTemporaryDir dir;
    RecordGame(FolderOf(dir), 12, {"\"A\",\"P1.qtp\",\"5\",\"0|\"", "\"B\",\"P2.qtp\",\"6\",\"0|\""});
    QCOMPARE(ReadBytes(dir.filePath("Stats.ini")),
             "[12]\r\nDiceCount=3\r\nGameCount=1\r\nGameDate=200703141952\r\nScores=" + TTavolexSettings::DefaultExtOptions.toLatin1()
                 + "\r\nGameReport=Spiel_1.html\r\nPlayer0=\"A\",\"P1.qtp\",\"5\",\"0|\"\r\nPlayer1=\"B\",\"P2.qtp\",\"6\",\"0|\"\r\n"
                   "Player2=NIL\r\nPlayer3=NIL\r\n");
}

// Game 1 is saved twice. The second save replaces its section, so the file holds one [1] and its
// points are the later 7.
void TestStatistics::savingAgainOverwritesTheSection()
{
    QTemporaryDir dir;
    RecordGame(FolderOf(dir), 1, {"\"A\",\"P1.qtp\",\"5\",\"\""});
    RecordGame(FolderOf(dir), 2, {"\"A\",\"P1.qtp\",\"6\",\"\""});
    RecordGame(FolderOf(dir), 1, {"\"A\",\"P1.qtp\",\"7\",\"\""});
    TStatistics stats(FolderOf(dir));
    stats.LoadForPlayer("P1.qtp");
    QCOMPARE(stats.Count(), 2);
    QCOMPARE(stats.Items()[0].GameNumber, 1);
    QCOMPARE(stats.Items()[0].Points, 7);
    QCOMPARE(ReadBytes(dir.filePath("Stats.ini")).count("[1]"), 1);
}

// Commas, quotes, a trailing "," and outer blanks in a name must not shift the fields after it.
void TestStatistics::loadForPlayerReadsBackPointsWhateverTheName_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "Anna";
    QTest::newRow("comma") << "Meier, Hans";
    QTest::newRow("quote") << "Hans \"der Wuerfler\" Meier";
    QTest::newRow("quote and comma at the end") << "Anna\",\"";
    QTest::newRow("umlauts and blanks") << QString::fromUtf8("  Jürgen  ");
}

void TestStatistics::loadForPlayerReadsBackPointsWhateverTheName()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    const TTavolex column = ColumnWithOpenRows({});
    RecordGame(FolderOf(dir), 5, {PlayerEntry("Other", "Player1.qtp", 99, column), PlayerEntry(name, "Player4711.qtp", 231, column)});
    TStatistics stats(FolderOf(dir));
    stats.LoadForPlayer("Player4711.qtp");
    QCOMPARE(stats.Count(), 1);
    const RPlayerStatistics &item = stats.Items().first();
    QCOMPARE(item.GameNumber, 5);
    QCOMPARE(item.Points, 231);
    QCOMPARE(item.DiceCount, 3);
    QCOMPARE(item.GameCount, 1);
    // The stored date and time 200703141952 is shown as 14.03.2007.
    QCOMPARE(item.DateText, QString("14.03.2007"));
    QCOMPARE(item.GameReport, QString("Spiel_1.html"));
}

// The file name is matched anywhere in the entry line, in the same case. In game 3 it already
// appears in Player0's name, so Player0's 10 points are taken instead of Bea's 20. Game 4's
// lower-case player7.qtp does not match.
void TestStatistics::loadForPlayerTakesTheFirstEntryContainingTheFile()
{
    QTemporaryDir dir;
    const TTavolex column = ColumnWithOpenRows({});
    // Player0's name holds the file name, so its points are listed.
    RecordGame(FolderOf(dir), 3, {PlayerEntry("Player7.qtp", "Player1.qtp", 10, column), PlayerEntry("Bea", "Player7.qtp", 20, column)});
    RecordGame(FolderOf(dir), 4, {PlayerEntry("Bea", "player7.qtp", 30, column)});
    TStatistics stats(FolderOf(dir));
    stats.LoadForPlayer("Player7.qtp");
    QCOMPARE(stats.Count(), 1);
    QCOMPARE(stats.Items().first().Points, 10);
}

// Only Player2 is present and there are no header keys. The entry is still found, with placeholder
// date and report texts and counts of 0.
void TestStatistics::missingKeysGiveTheDefaults()
{
    QTemporaryDir dir;
    WriteBytes(dir.filePath("Stats.ini"), "[8]\r\nPlayer2=\"A\",\"P1.qtp\",\"42\",\"0|\"\r\n");
    TStatistics stats(FolderOf(dir));
    stats.LoadForPlayer("P1.qtp");
    QCOMPARE(stats.Count(), 1);
    const RPlayerStatistics &item = stats.Items().first();
    QCOMPARE(item.DateText, QString("??.??.????"));
    QCOMPARE(item.GameReport, QString("n.V."));
    QCOMPARE(item.DiceCount, 0);
    QCOMPARE(item.GameCount, 0);
    QCOMPARE(item.Points, 42);

    // A folder with no Stats.ini gives no items.
    TStatistics none(FolderOf(dir) + "nowhere/");
    none.LoadForPlayer("P1.qtp");
    QCOMPARE(none.Count(), 0);
}

// A section whose name is not a number is skipped. So are points that are not a number and an
// entry cut off after the file name.
void TestStatistics::brokenSectionsAreSkipped()
{
    QTemporaryDir dir;
    WriteBytes(dir.filePath("Stats.ini"),
               "[abc]\r\nPlayer0=\"A\",\"P1.qtp\",\"1\",\"\"\r\n"
               "[2]\r\nPlayer0=\"A\",\"P1.qtp\",\"many\",\"\"\r\n"
               "[3]\r\nPlayer0=\"A\",\"P1.qtp\r\n"
               "[4]\r\nPlayer0=\"A\",\"P1.qtp\",\"4\",\"\"\r\n");
    TStatistics stats(FolderOf(dir));
    stats.LoadForPlayer("P1.qtp");
    QCOMPARE(stats.Count(), 1);
    QCOMPARE(stats.Items().first().GameNumber, 4);
    QCOMPARE(stats.Items().first().Points, 4);
}

// Without a file, the highest game number is 0.
void TestStatistics::highestGameNumberIgnoresOtherSections()
{
    QTemporaryDir dir;
    const QString file = TStatistics(FolderOf(dir)).FileName();
    QCOMPARE(TGameRecords::Sections(file).Highest, 0);
    // [x9] is not a number and [40] sits inside a value, so neither counts, while [ 5 ] counts as
    // 5.
    WriteBytes(file, "[3]\r\n[17]\r\n[x9]\r\n[ 5 ]\r\nPlayer0=\"[40]\"\r\n");
    const RRecordedSections sections = TGameRecords::Sections(file);
    QCOMPARE(sections.Highest, 17);
    // Names compare as the INI file's lookups do: blanks around them do not count.
    QVERIFY(sections.Contains(5));
    QVERIFY(!sections.Contains(9));
    QVERIFY(!sections.Contains(40));
}

// Fields split at commas, and a quoted field may hold commas, with a doubled quote standing for
// one. An unquoted field ends at a blank, blanks before a field are skipped and an empty field
// still counts. An index past the end gives empty text, and an unclosed quote runs to the end.
void TestStatistics::commaFieldSplitsLikeACommaList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("field");
    QTest::newRow("quoted with comma") << "\"Meier, Hans\",\"P1.qtp\",\"231\"" << 2 << "231";
    QTest::newRow("doubled quote") << "\"a\"\"b\",c" << 0 << "a\"b";
    QTest::newRow("plain ends at blank") << "a b,c" << 1 << "b";
    QTest::newRow("blanks between fields") << "  a ,  b" << 1 << "b";
    QTest::newRow("empty field") << "a,,c" << 2 << "c";
    QTest::newRow("beyond the end") << "a,b" << 5 << "";
    QTest::newRow("unclosed quote runs to the end") << "\"a,b" << 0 << "a,b";
}

void TestStatistics::commaFieldSplitsLikeACommaList()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(QString, field);
    QCOMPARE(TStatistics::CommaField(text, index), field);
}

QTEST_GUILESS_MAIN(TestStatistics)
#include "tst_statistics.moc"
