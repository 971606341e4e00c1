// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HostileFiles.h"
#include "storage/uReportNames.h"

#include "rules/uTTavolex.h"
#include "storage/uIniFile.h"
#include "storage/uTGameRecords.h"
#include "storage/uTMainApplication.h"
#include "storage/uTPlayer.h"
#include "storage/uTStatistics.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// Hand-edited and hostile values in every stored record: each reads as its
// default or round-trips intact, and no value can open a line of its own.
namespace {

// Returns the directory's path with a trailing slash, because every reader and writer below builds
// file names by plain concatenation, as in folder + "Player1.qtp".
QString FolderOf(const QTemporaryDir &dir)
{
    return dir.path() + QLatin1Char('/');
}

// Replaces the value of `key` in a file the program wrote.
void SetRawValue(const QString &path, const QByteArray &key, const QByteArray &value)
{
    // Lines match by the byte prefix "key=", case-sensitive, so "DiceCount" never hits a line such
    // as "DiceCountX=1". Every matching line is overwritten, so a key that appears twice gets the
    // new value in both places.
    QList<QByteArray> lines = HostileFiles::Lines(HostileFiles::Read(path));
    bool found = false;
    for (QByteArray &line : lines) {
        if (line.startsWith(key + '=')) {
            line = key + '=' + value;
            found = true;
        }
    }
    // A key the file lacks is inserted at index 1, directly after the file's first line, rather
    // than appended at the end.
    if (!found)
        lines.insert(1, key + '=' + value);
    HostileFiles::Write(path, HostileFiles::Joined(lines));
}

// Writes a record with non-default values, so that a default read back is
// the reader's doing; then reads back the one field named by the row.
using TReadBack = std::function<int(const QString &folder)>;

// The error text is not checked. Whatever state LoadFromFile leaves in the player, even after a
// failed load, is what the row's accessor reads.
int ProfileField(const QString &folder, const std::function<int(const TPlayer &)> &field)
{
    TPlayer player;
    QString error;
    player.LoadFromFile(folder + QStringLiteral("Player1.qtp"), error);
    return field(player);
}

// Same shape as ProfileField, for the rule template read from the "Settings" section of
// Quintor.ini.
int TemplateField(const QString &folder, const std::function<int(const TTavolexSettings &)> &field)
{
    TTavolexSettings rules;
    QString error;
    rules.LoadFromFile(folder + QStringLiteral("Quintor.ini"), QStringLiteral("Settings"), error);
    return field(rules);
}

// Same shape, for Global.ini. This LoadFromFile takes no error argument.
int GlobalField(const QString &folder, const std::function<int(const TMainApplication &)> &field)
{
    TMainApplication application;
    application.LoadFromFile(folder + QStringLiteral("Global.ini"));
    return field(application);
}

int StatsField(const QString &folder, const std::function<int(const RPlayerStatistics &)> &field)
{
    TStatistics stats(folder);
    stats.LoadForPlayer(QStringLiteral("Player1.qtp"));
    // Anything other than exactly one game for Player1.qtp yields -1000. That value equals none of
    // the defaults in the key table, which lie between 0 and 4. So a dropped or duplicated game
    // fails the comparison instead of passing as a default.
    return stats.Count() == 1 ? field(stats.Items().first()) : -1000;
}

void WriteEveryRecord(const QString &folder)
{
    // Each value set here differs from the default the key table expects for it. For example,
    // MatchesWon is 7 against 0, AnimateCup is 3 against 2, and ShowHint is false against 1.
    TPlayer player;
    player.SetName(QStringLiteral("Anna"));
    player.SetMatchesWon(7);
    player.SetPlays(true);
    player.SetBackgroundType(1);
    player.SetDiceType(3);
    player.SaveToFile(folder + QStringLiteral("Player1.qtp"));

    TTavolexSettings rules;
    rules.SetMultTavolex(false);
    rules.SetDiceCount(5);
    rules.SetGameCount(2);
    rules.SetAllowRedo(true);
    rules.SetShowHint(false);
    rules.SetExtOptions(TTavolexSettings::DefaultExtOptions);
    rules.SaveToFile(folder + QStringLiteral("Quintor.ini"), QStringLiteral("Settings"));

    TMainApplication application;
    application.SetGamecount(9);
    application.SetSound(1);
    application.SetAnimateCup(3);
    application.SetAnimateDice(5);
    application.SetShowSplash(false);
    application.SaveToFile(folder + QStringLiteral("Global.ini"));

    // The game is saved as number 4, with Player1.qtp as the profile in seat 0's entry. So
    // StatsField's LoadForPlayer finds exactly this one game.
    TStatistics stats(folder);
    stats.SetGameNumber(4);
    stats.SetDiceCount(5);
    stats.SetGameCount(2);
    // The entry is a quoted, comma-separated list: name, profile file, points and a sheet string.
    // The Stats.ini rows tamper with DiceCount and GameCount in this game's section.
    stats.SetPlayerEntries(0, QStringLiteral("\"Anna\",\"Player1.qtp\",\"231\",\"0|\""));
    stats.SaveGame();
}

}  // namespace

// Registers the std::function alias with Qt's meta-type system. QTest::addColumn<TReadBack> and
// QFETCH need this to carry a callable in a data row.
Q_DECLARE_METATYPE(TReadBack)

class TestHostileValues : public QObject {
    Q_OBJECT

private slots:
    // Runs once before any row. m_Records then holds all four records and is never changed,
    // because each row of badNumberReadsAsTheDefault tampers only with its own copies.
    void initTestCase() { WriteEveryRecord(FolderOf(m_Records)); }
    void badNumberReadsAsTheDefault_data();
    void badNumberReadsAsTheDefault();
    void statisticsWithBadNumbersSkipTheGame_data();
    void statisticsWithBadNumbersSkipTheGame();
    void hugeRuleCountsAreClampedForPlay();
    void hostileNameRoundTripsThroughProfileAndStatistics_data();
    void hostileNameRoundTripsThroughProfileAndStatistics();
    void lineBreaksNeverOpenALineOrSection_data();
    void lineBreaksNeverOpenALineOrSection();
    void loadedRuleValuesAreTheOnesInTheFile();
    void hugeStatisticsFileIsReadAndExtendedQuickly();
    void headToHeadOfManyProfilesCountsEveryPairThatMet();
    void reportIsListableOnlyAsPlainHtmlFileInTheFolder_data();
    void reportIsListableOnlyAsPlainHtmlFileInTheFolder();

private:
    // m_Dir outlives all rows of a test function. The report-listing test builds its folder here
    // on the first row and reuses it for the rest.
    QTemporaryDir m_Dir;
    QTemporaryDir m_Records;
};

void TestHostileValues::badNumberReadsAsTheDefault_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<TReadBack>("read");
    QTest::addColumn<int>("def");
    QTest::addColumn<QByteArray>("value");
    // Each factory wraps a typed accessor into a TReadBack, so keys of four record types fit one
    // data column. The generic lambda's field converts to the std::function that ProfileField,
    // TemplateField, GlobalField or StatsField takes.
    const auto profile = [](auto field) { return TReadBack([field](const QString &f) { return ProfileField(f, field); }); };
    const auto rules = [](auto field) { return TReadBack([field](const QString &f) { return TemplateField(f, field); }); };
    const auto global = [](auto field) { return TReadBack([field](const QString &f) { return GlobalField(f, field); }); };
    const auto stats = [](auto field) { return TReadBack([field](const QString &f) { return StatsField(f, field); }); };
    const struct {
        const char *File;
        const char *Key;
        TReadBack Read;
        int Default;
    } keys[] = {
        {"Player1.qtp", "MatchesWon", profile([](const TPlayer &p) { return p.MatchesWon(); }), 0},
        {"Player1.qtp", "Plays", profile([](const TPlayer &p) { return int(p.Plays()); }), 0},
        {"Player1.qtp", "BackgroundType", profile([](const TPlayer &p) { return p.BackgroundType(); }), 0},
        {"Player1.qtp", "DiceType", profile([](const TPlayer &p) { return p.DiceType(); }), 0},
        {"Quintor.ini", "MultTavolex", rules([](const TTavolexSettings &r) { return int(r.MultTavolex()); }), 1},
        {"Quintor.ini", "DiceCount", rules([](const TTavolexSettings &r) { return r.DiceCount(); }), 3},
        {"Quintor.ini", "GameCount", rules([](const TTavolexSettings &r) { return r.GameCount(); }), 1},
        {"Quintor.ini", "AllowRedo", rules([](const TTavolexSettings &r) { return int(r.AllowRedo()); }), 0},
        {"Quintor.ini", "ShowHint", rules([](const TTavolexSettings &r) { return int(r.ShowHint()); }), 1},
        {"Global.ini", "Gamecount", global([](const TMainApplication &a) { return a.Gamecount(); }), 0},
        {"Global.ini", "Sound", global([](const TMainApplication &a) { return a.Sound(); }), 0},
        {"Global.ini", "AnimateCup", global([](const TMainApplication &a) { return a.AnimateCup(); }), 2},
        {"Global.ini", "AnimateDice", global([](const TMainApplication &a) { return a.AnimateDice(); }), 4},
        {"Global.ini", "ShowSplash", global([](const TMainApplication &a) { return int(a.ShowSplash()); }), 1},
        {"Stats.ini", "DiceCount", stats([](const RPlayerStatistics &s) { return s.DiceCount; }), 0},
        {"Stats.ini", "GameCount", stats([](const RPlayerStatistics &s) { return s.GameCount; }), 0},
    };
    // Every value fails as a whole decimal int. "12abc" has a valid prefix only.
    // "99999999999999999999" and "-2147483649" lie outside int, the latter one below -2147483648.
    // "0x10" and "1e3" must not be read as 16 or 1000.
    const struct {
        const char *Name;
        QByteArray Bytes;
    } values[] = {{"letters", "abc"}, {"trailing letters", "12abc"}, {"huge", "99999999999999999999"},
                  {"below int", "-2147483649"}, {"hexadecimal", "0x10"}, {"empty", ""},
                  {"exponent", "1e3"}, {"high bytes", "\xff\xfe"}};
    // Keys run in the outer loop and values in the inner one, so rows come out file by file.
    for (const auto &k : keys) {
        for (const auto &v : values) {
            QTest::addRow("%s %s %s", k.File, k.Key, v.Name)
                << QString::fromLatin1(k.File) << QByteArray(k.Key) << k.Read << k.Default << v.Bytes;
        }
    }
}

void TestHostileValues::badNumberReadsAsTheDefault()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, key);
    QFETCH(TReadBack, read);
    QFETCH(int, def);
    QFETCH(QByteArray, value);
    // A fresh directory per row keeps one row's edit from leaking into the next.
    QTemporaryDir dir;
    // Copies of records written once: each save waits for the disk.
    for (const QString &name : QDir(m_Records.path()).entryList(QDir::Files))
        QVERIFY(HostileFiles::Write(dir.filePath(name), HostileFiles::Read(m_Records.filePath(name))));
    // Before the edit, the copy must read a non-default value. Without this check, a reader that
    // always returned the default would pass every row.
    QVERIFY(read(FolderOf(dir)) != def);
    // Only the raw text of one key changes; the rest of the file stays as the program wrote it.
    SetRawValue(dir.filePath(file), key, value);
    QCOMPARE(read(FolderOf(dir)), def);
}

// Each row breaks one number in the middle game. The section name is either no integer or beyond
// 2147483647, or the points field has the same faults.
void TestHostileValues::statisticsWithBadNumbersSkipTheGame_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("points");
    QTest::newRow("section name no number") << QByteArray("[vier]") << QByteArray("231");
    QTest::newRow("section name beyond int") << QByteArray("[99999999999]") << QByteArray("231");
    QTest::newRow("points no number") << QByteArray("[4]") << QByteArray("viel");
    QTest::newRow("points beyond int") << QByteArray("[4]") << QByteArray("99999999999");
}

// The file holds game 1, the damaged game, then game 2 with the same content as game 1. Exactly
// games 1 and 2 must load, in that order. This shows the damaged section is dropped on its own and
// reading goes on after it.
void TestHostileValues::statisticsWithBadNumbersSkipTheGame()
{
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, points);
    QTemporaryDir dir;
    const QByteArray good = "[1]\r\nGameReport=a.html\r\nPlayer0=\"Anna\",\"Player1.qtp\",\"5\",\"0|\"\r\n";
    const QByteArray bad = section + "\r\nPlayer0=\"Anna\",\"Player1.qtp\",\"" + points + "\",\"0|\"\r\n";
    // replace works in place and good is const, so a copy is renamed to section [2].
    QVERIFY(HostileFiles::Write(dir.filePath("Stats.ini"), good + bad + QByteArray(good).replace("[1]", "[2]")));
    TStatistics stats(FolderOf(dir));
    stats.LoadForPlayer(QStringLiteral("Player1.qtp"));
    QCOMPARE(stats.Count(), 2);
    QCOMPARE(stats.Items().at(0).GameNumber, 1);
    QCOMPARE(stats.Items().at(1).GameNumber, 2);
}

void TestHostileValues::hugeRuleCountsAreClampedForPlay()
{
    // A hand-edited "Settings.ini" only draws "Schummler": the game plays with
    // what was read, so the counts must be brought into range first.
    QTemporaryDir dir;
    const QString path = dir.filePath("Settings.ini");
    TTavolexSettings written;
    // A default template is saved first so the file has the layout the program writes. The two
    // counts are then set by hand.
    written.SaveToFile(path, QStringLiteral("Settings"));
    // 2147483647 and -2147483648 are the int limits themselves. Unlike the bad values elsewhere,
    // they parse, so the clamp below has to act on them.
    SetRawValue(path, "DiceCount", "2147483647");
    SetRawValue(path, "GameCount", "-2147483648");
    TTavolexSettings rules;
    QString error;
    rules.LoadFromFile(path, QStringLiteral("Settings"), error);
    // The load reports the file's path in error for these counts.
    QCOMPARE(error, path);
    // ClampForPlay brings 2147483647 dice down to 6 and -2147483648 games up to 1, the two bounds
    // checked below.
    rules.ClampForPlay();
    QCOMPARE(rules.DiceCount(), 6);
    QCOMPARE(rules.GameCount(), 1);
}

void TestHostileValues::hostileNameRoundTripsThroughProfileAndStatistics_data()
{
    QTest::addColumn<QString>("name");
    // The long names check length: 10000 ASCII letters, and 10000 copies of U+00FC, a character
    // outside ASCII.
    QTest::newRow("10000 characters") << QString(10000, QLatin1Char('A'));
    QTest::newRow("10000 umlauts") << QString(10000, QChar(0x00FC));
    QString controls;
    // Codes 1 to 31 except CR and LF, then DEL and NUL. CR and LF stay out because
    // lineBreaksNeverOpenALineOrSection expects them removed from a name, not kept.
    for (char16_t c = 1; c < 32; ++c) {
        if (c != '\r' && c != '\n')
            controls.append(QChar(c));
    }
    QTest::newRow("control characters") << controls + QChar(0x7F) + QChar(0);
    // Quotes and commas delimit a statistics player entry; brackets and equals signs delimit an
    // ini section and key.
    QTest::newRow("quotes and commas") << QStringLiteral("\"Meier, \"\"Hans\"\"\",");
    QTest::newRow("brackets and equals") << QStringLiteral("[PLAYER]=Key=");
    QTest::newRow("blanks only") << QStringLiteral("   ");
}

void TestHostileValues::hostileNameRoundTripsThroughProfileAndStatistics()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString path = dir.filePath("Player1.qtp");
    TPlayer player;
    player.SetName(name);
    player.SetMatchesWon(3);
    player.SetDiceType(4);
    player.SaveToFile(path);
    TPlayer read;
    QString error;
    read.LoadFromFile(path, error);
    // An empty error string means the load saw nothing wrong.
    QCOMPARE(error, QString());
    QCOMPARE(read.Name(), name);
    // A second field must still read back, so the name did not swallow or displace it.
    QCOMPARE(read.DiceType(), 4);

    TTavolex column;
    TStatistics stats(FolderOf(dir));
    stats.SetGameNumber(1);
    stats.SetGameReport(QStringLiteral("Spiel.html"));
    // PlayerEntry builds the stored entry from the name, the profile path, 187 points and a
    // default TTavolex column.
    stats.SetPlayerEntries(0, PlayerEntry(name, path, 187, column));
    stats.SaveGame();
    stats.LoadForPlayer(QStringLiteral("Player1.qtp"));
    QCOMPARE(stats.Count(), 1);
    // Reading 187 points back shows the quoting kept the hostile name inside its own field.
    QCOMPARE(stats.Items().first().Points, 187);
}

// Each value tries to follow a break with a section header and a key line. U+2028 and U+2029 are
// the Unicode line and paragraph separators.
void TestHostileValues::lineBreaksNeverOpenALineOrSection_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("CR LF") << QStringLiteral("Anna\r\n[PLAYER]\r\nMatchesWon=99");
    QTest::newRow("LF") << QStringLiteral("Anna\n[Settings]\nDiceCount=6");
    QTest::newRow("CR") << QStringLiteral("Anna\rKey=\rGamecount=42");
    QTest::newRow("line separators") << QStringLiteral("Anna\u2028[1]\u2029Player0=x");
}

void TestHostileValues::lineBreaksNeverOpenALineOrSection()
{
    // The value goes into every string field of all four records the program keeps.
    QFETCH(QString, value);
    QTemporaryDir dir;
    const QString folder = FolderOf(dir);
    TPlayer player;
    player.SetName(value);
    player.SetBackground(value);
    player.SaveToFile(folder + QStringLiteral("Player1.qtp"));
    TTavolexSettings rules;
    rules.SetDescription(value);
    rules.SetDesignName(value);
    rules.SetExtOptions(value);
    rules.SaveToFile(folder + QStringLiteral("Quintor.ini"), QStringLiteral("Settings"));
    TMainApplication application;
    application.SetName(value);
    application.SaveToFile(folder + QStringLiteral("Global.ini"));
    TStatistics stats(folder);
    stats.SetGameNumber(1);
    stats.SetGameDate(value);
    stats.SetScores(value);
    stats.SetGameReport(value);
    stats.SetPlayerEntries(0, value);
    stats.SaveGame();

    const struct {
        const char *File;
        int Lines;
    } expected[] = {{"Player1.qtp", 9}, {"Quintor.ini", 10}, {"Global.ini", 7}, {"Stats.ini", 10}};
    for (const auto &e : expected) {
        const TIniFile ini(folder + QLatin1String(e.File));
        QCOMPARE(ini.RawLines().size(), e.Lines);
        QCOMPARE(ini.ReadSections().size(), 1);
    }
    TPlayer read;
    QString error;
    read.LoadFromFile(folder + QStringLiteral("Player1.qtp"), error);
    QCOMPARE(error, QString());
    // The CR LF row injects MatchesWon=99 and the CR row injects Gamecount=42. Reading 0 for both
    // shows the injected keys were not taken.
    QCOMPARE(read.MatchesWon(), 0);
    QVERIFY(!read.Name().contains(QLatin1Char('\n')) && !read.Name().contains(QLatin1Char('\r')));
    TMainApplication readApplication;
    readApplication.LoadFromFile(folder + QStringLiteral("Global.ini"));
    QCOMPARE(readApplication.Gamecount(), 0);
}

void TestHostileValues::loadedRuleValuesAreTheOnesInTheFile()
{
    // The rule values answer from a cache; loading must refresh it.
    QTemporaryDir dir;
    const QString path = dir.filePath("Quintor.ini");
    TTavolexSettings written;
    written.SetExtOptions(QStringLiteral("08|70,09|40,14|99,"));
    written.SaveToFile(path, QStringLiteral("Settings"));
    TTavolexSettings rules;
    // rules starts from DefaultExtOptions, so a cache filled before loading would still answer
    // with default rule values.
    rules.SetExtOptions(TTavolexSettings::DefaultExtOptions);
    QString error;
    rules.LoadFromFile(path, QStringLiteral("Settings"), error);
    QCOMPARE(error, QString());
    // FullHouse and UpperBonus must read 99 and 40 from the loaded options, while SmallStraight
    // must read its DefaultRuleValue.
    QCOMPARE(rules.RuleValue(Row::FullHouse), 99);
    QCOMPARE(rules.RuleValue(Row::UpperBonus), 40);
    QCOMPARE(rules.RuleValue(Row::SmallStraight), DefaultRuleValue(Row::SmallStraight));
}

void TestHostileValues::hugeStatisticsFileIsReadAndExtendedQuickly()
{
    QTemporaryDir dir;
    const QString folder = FolderOf(dir);
    // Each game carries a 1200-byte name, so a section takes over 1.2 KB and 50 MiB needs tens of
    // thousands of games.
    const QByteArray filler(1200, 'z');
    QByteArray bytes;
    // The loop stops at the first section past 50 MiB, so reserving 52 MiB leaves room for that
    // last section without reallocating.
    bytes.reserve(52 * 1024 * 1024);
    int games = 0;
    while (bytes.size() < 50 * 1024 * 1024) {
        ++games;
        const QByteArray n = QByteArray::number(games);
        // Only every tenth game belongs to Player1.qtp, and its points equal the game number. If
        // the loop ends at game 39,413, that profile has 3,941 games, the last with 39,410 points.
        const QByteArray who = games % 10 == 0 ? "Player1.qtp" : "Player2.qtp";
        bytes += "[" + n + "]\r\nDiceCount=3\r\nGameCount=1\r\nGameDate=200703141952\r\nGameReport=Spiel_" + n
                 + ".html\r\nPlayer0=\"" + filler + "\",\"" + who + "\",\"" + n + "\",\"0|\"\r\nPlayer1=NIL\r\n";
    }
    QVERIFY(HostileFiles::Write(folder + QStringLiteral("Stats.ini"), bytes));

    QElapsedTimer clock;
    clock.start();
    TStatistics stats(folder);
    stats.LoadForPlayer(QStringLiteral("Player1.qtp"));
    QCOMPARE(stats.Count(), games / 10);
    QCOMPARE(stats.Items().last().Points, games / 10 * 10);

    // The new game is numbered one past the last, so its section follows all existing ones.
    stats.SetGameNumber(games + 1);
    stats.SetPlayerEntries(0, QStringLiteral("\"Anna\",\"Player1.qtp\",\"1\",\"0|\""));
    stats.SaveGame();
    stats.LoadForPlayer(QStringLiteral("Player1.qtp"));
    QCOMPARE(stats.Count(), games / 10 + 1);
    // After the save, the file must still start with the first MiB of the old content.
    QVERIFY(HostileFiles::Read(folder + QStringLiteral("Stats.ini")).startsWith(bytes.left(1 << 20)));
    // The bound covers the load, the save and the second load together. The elapsed milliseconds
    // appear in the failure message.
    QVERIFY2(clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed())));
}

// 120,000 profiles in pairs: a walk over every pair of profiles took minutes
// here (and hours with the 190,000 of a real file); the pairs that met are
// few, and only they may cost.
void TestHostileValues::headToHeadOfManyProfilesCountsEveryPairThatMet()
{
    QTemporaryDir dir;
    const QString folder = FolderOf(dir);
    // 60,000 games with two seats each give the profiles P0 to P119999.
    constexpr int Games = 60000;
    QByteArray bytes;
    int section = 0;
    // Sections are numbered from 1 in the order games are added. Seats beyond the given list are
    // written as NIL, so every game has four player lines.
    const auto game = [&](const QList<std::pair<int, int>> &seats) {
        bytes += "[" + QByteArray::number(++section) + "]\r\nDiceCount=3\r\nGameCount=1\r\n";
        for (int seat = 0; seat < 4; ++seat) {
            bytes += "Player" + QByteArray::number(seat) + '=';
            if (seat < seats.size()) {
                const QByteArray n = QByteArray::number(seats[seat].first);
                bytes += "\"Spieler " + n + "\",\"P" + n + ".qtp\",\"" + QByteArray::number(seats[seat].second) + "\",\"0|\"";
            } else {
                bytes += "NIL";
            }
            bytes += "\r\n";
        }
    };
    // Pair i: a draw, a win of the first, a win of the second, in turn.
    for (int i = 0; i < Games; ++i)
        game({{2 * i, 100}, {2 * i + 1, i % 3 == 0 ? 100 : i % 3 == 1 ? 90 : 110}});
    // The three extra games reuse P0 to P6, adding meetings but no profiles.
    game({{0, 120}, {1, 100}});
    game({{0, 100}, {1, 100}, {2, 90}});
    game({{0, 100}, {2, 100}, {4, 100}, {6, 150}});
    QVERIFY(HostileFiles::Write(folder + QStringLiteral("Stats.ini"), bytes));

    TGameRecords records(folder);
    records.Load();
    // The 60,000 pair games plus the three extra games.
    QCOMPARE(records.Games().size(), Games + 3);
    const QList<RRecordedProfile> profiles = records.Profiles();
    QCOMPARE(profiles.size(), 2 * Games);
    const QList<RHeadToHead> pairs = HeadToHead(records.Games(), profiles);
    // Format: profile A, profile B, games together, wins of A : wins of B, then draws, as in
    // "P0.qtp-P1.qtp 3 1:0 2".
    const auto text = [](const RHeadToHead &h) {
        return QStringLiteral("%1-%2 %3 %4:%5 %6").arg(h.ProfileA, h.ProfileB).arg(h.Together).arg(h.WinsA).arg(h.WinsB).arg(h.Draws);
    };
    // There are 60,000 base pairs. The three-player game adds P0-P2 and P1-P2. The four-player
    // game adds P0-P4, P0-P6, P2-P4, P2-P6 and P4-P6. That makes Games + 7.
    QCOMPARE(pairs.size(), Games + 7);
    QStringList first;
    for (const RHeadToHead &h : pairs.first(8))
        first << text(h);
    // In the order of the profiles; nobody of a pair won when a third player did.
    QCOMPARE(first, (QStringList{"P0.qtp-P1.qtp 3 1:0 2", "P0.qtp-P2.qtp 2 1:0 0", "P0.qtp-P4.qtp 1 0:0 0",
                                 "P0.qtp-P6.qtp 1 0:1 0", "P1.qtp-P2.qtp 1 1:0 0", "P2.qtp-P3.qtp 1 1:0 0",
                                 "P2.qtp-P4.qtp 1 0:0 0", "P2.qtp-P6.qtp 1 0:1 0"}));
    // Pair 59999 has i % 3 == 2, so the second profile won 110 to 100.
    QCOMPARE(text(pairs.last()), QStringLiteral("P119998.qtp-P119999.qtp 1 0:1 0"));
    int together = 0;
    int draws = 0;
    for (const RHeadToHead &h : pairs) {
        together += h.Together;
        draws += h.Draws;
    }
    // The base games give 60,000 meetings. The extra P0-P1 game gives 1, the three-player game 3
    // pairs, and the four-player game 6.
    QCOMPARE(together, Games + 1 + 3 + 6);
    // There is one draw per base pair with i % 3 == 0, which is 20,000, plus P0 and P1 tied at 100
    // in the three-player game. The ties at 100 among P0, P2 and P4 are no draws, because P6 won
    // that game.
    QCOMPARE(draws, Games / 3 + 1);
}

void TestHostileValues::reportIsListableOnlyAsPlainHtmlFileInTheFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("listable");
    QTest::newRow("report in the folder") << QStringLiteral("Spiel_200703141952.html") << true;
    QTest::newRow("extension in capitals") << QStringLiteral("Spiel_2.HTML") << true;
    QTest::newRow("missing report") << QStringLiteral("Spiel_3.html") << false;
    QTest::newRow("up and out") << QStringLiteral("../outside.html") << false;
    QTest::newRow("absolute path") << QStringLiteral("/etc/passwd") << false;
    // An absolute path to outside.html, a real HTML file beside the report folder.
    QTest::newRow("absolute html") << (m_Dir.path() + QStringLiteral("/outside.html")) << false;
    QTest::newRow("backslash path") << QStringLiteral("..\\outside.html") << false;
    QTest::newRow("in a subfolder") << QStringLiteral("sub/inner.html") << false;
    // folder.html is created as a directory, not a file.
    QTest::newRow("folder named like a report") << QStringLiteral("folder.html") << false;
    QTest::newRow("other extension") << QStringLiteral("script.sh") << false;
    QTest::newRow("html inside the name") << QStringLiteral("Spiel.html.desktop") << false;
    // link.html and passwd.html are symbolic links planted below: one to a report inside the
    // folder, one to a file outside it.
    QTest::newRow("link to a report") << QStringLiteral("link.html") << false;
    QTest::newRow("link to outside") << QStringLiteral("passwd.html") << false;
    QTest::newRow("dot name") << QStringLiteral(".html") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("n.V.") << QStringLiteral("n.V.") << false;
    QTest::newRow("control character") << QStringLiteral("Spiel_200703141952.html\n") << false;
}

void TestHostileValues::reportIsListableOnlyAsPlainHtmlFileInTheFolder()
{
    QFETCH(QString, name);
    QFETCH(bool, listable);
    // m_Dir persists across rows, so the folder is built on the first row only and the existence
    // check skips it afterwards.
    const QString data = m_Dir.filePath("Quintor");
    if (!QFileInfo::exists(data)) {
        QDir(m_Dir.path()).mkpath(QStringLiteral("Quintor/sub"));
        QDir(data).mkdir(QStringLiteral("folder.html"));
        // This writes two real reports, one with a capital extension, and decoys: a non-HTML name,
        // a name with .html inside it, and a file in the subfolder.
        for (const char *file : {"Spiel_200703141952.html", "Spiel_2.HTML", "script.sh", "Spiel.html.desktop", "sub/inner.html"})
            HostileFiles::Write(data + QLatin1Char('/') + QLatin1String(file), "<html/>");
        HostileFiles::Write(m_Dir.filePath("outside.html"), "<html/>");
        // QFile::link takes the target first and the link name second.
        QFile::link(data + QStringLiteral("/Spiel_200703141952.html"), data + QStringLiteral("/link.html"));
        QFile::link(QStringLiteral("/etc/passwd"), data + QStringLiteral("/passwd.html"));
    }
    QCOMPARE(IsListableReport(data, name), listable);
    // The answer must be the same with a trailing slash on the folder.
    QCOMPARE(IsListableReport(data + QLatin1Char('/'), name), listable);
    // The one-listing form used for long game lists must agree.
    QCOMPARE(ListableReports(data).contains(name), listable);
}

QTEST_GUILESS_MAIN(TestHostileValues)
#include "tst_hostilevalues.moc"
