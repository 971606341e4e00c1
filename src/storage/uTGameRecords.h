// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "rules/uTTavolex.h"
#include "storage/uTStatistics.h"

#include <QList>
#include <QSet>
#include <QString>

#include <array>
#include <optional>

// One player's entry of a recorded game.
struct RRecordedPlayer {
    static constexpr int SheetRows = 25;  // rows 0-24 of the recorded column

    QString Name;
    QString ProfileFile;  // the profile's file name without folder
    int Points = 0;
    std::array<int, SheetRows> Sheet{};
    bool HasSheet = false;  // all 25 values were whole numbers
    // The game report names the player among those who gave up: the entry
    // itself cannot tell an open field (written as 0) from a struck one.
    bool GaveUp = false;
    int Rank = -1;  // place as the ceremony gives it; -1 for a player who gave up
    // Points given away against optimal play; none for games without analysis.
    std::optional<double> GivenAway;

    [[nodiscard]] bool Won(int playersInGame) const noexcept { return Rank == 1 && playersInGame > 1; }
};

// One section of Stats.ini.
struct RGameRecord {
    int GameNumber = 0;
    int DiceCount = 0;
    int GameCount = 0;
    QString DateText;  // "dd.mm.yyyy", or "??.??.????"
    QString GameReport;
    // Rule values of the game's "Scores".
    int BonusThreshold = DefaultRuleValue(Row::UpperPoints);
    int StruckValue = DefaultRuleValue(Row::StruckField);
    QList<RRecordedPlayer> Players;

    // The player whose entry names exactly this profile file, or null.
    [[nodiscard]] const RRecordedPlayer *PlayerOf(const QString &profileFile) const;
    [[nodiscard]] QString GameType() const;
    // The score columns of each player (1 to 4; 1 when the file says nothing usable).
    [[nodiscard]] int Columns() const noexcept;
};

// "3 Würfe, 1 Spalte", the game type of the edit player dialog's filter.
[[nodiscard]] QString GameTypeText(int diceCount, int gameCount);

// A player of the records: one profile file, shown with the name it carried
// in its latest game.
struct RRecordedProfile {
    QString ProfileFile;
    QString Name;  // made unique with the file name when two profiles share it
};

// The sections of a Stats.ini, for the number of a game to be filed.
struct RRecordedSections {
    QSet<QString> Names;  // as lookups compare them (TIniFile::FoldedName)
    int Highest = 0;      // the highest whole-number name; 0 when there is none

    [[nodiscard]] bool Contains(int gameNumber) const { return Names.contains(QString::number(gameNumber)); }
};

// Stats.ini read into per-game records, for the figures below. Sections
// whose name or whose entries' points are no whole numbers are skipped, as
// are later sections repeating a game number already read.
class TGameRecords {
public:
    // `dataFolder` ends with "/"; nothing is read yet.
    explicit TGameRecords(const QString &dataFolder);

    // Reads Stats.ini once, and for games of several players the give-up
    // lines of their reports; ranks every game. A missing file gives no games.
    void Load();
    // Ranks the games as the ceremony does; for records built by hand.
    static void RankPlayers(RGameRecord &game);

    [[nodiscard]] const QList<RGameRecord> &Games() const noexcept { return m_Games; }
    void SetGames(const QList<RGameRecord> &games) { m_Games = games; }
    // Game types in the order they first occur; with a profile file only
    // those of that player's games.
    [[nodiscard]] QStringList GameTypes(const QString &profileFile = QString()) const;
    // Every profile of the records in the order of first appearance.
    [[nodiscard]] QList<RRecordedProfile> Profiles() const;

    // The games of `profileFileName` as TStatistics::LoadForPlayer lists
    // them: every first section of a name with an entry containing the name.
    // One pass over the file that keeps only those games, as the edit player
    // dialog reads it at every opening.
    [[nodiscard]] static QList<RPlayerStatistics> GamesOf(const QString &statsFile, const QString &profileFileName);
    // The section names of the file, in the same one pass, without their keys.
    [[nodiscard]] static RRecordedSections Sections(const QString &statsFile);
    // True when a game's section names the report `reportName` (a file name
    // without folder, letter case ignored): that game is filed.
    [[nodiscard]] static bool NamesReport(const QString &statsFile, const QString &reportName);

private:
    void MarkGiveUps(RGameRecord &game) const;

    QString m_DataFolder;
    QList<RGameRecord> m_Games;
};

// The figures of one field (rows 1-6, 12-18) over a player's sheets.
struct RFieldFigure {
    int Row = 0;
    double Average = 0;
    double StruckRate = 0;  // share of sheets with the game's struck value (0 above)
};

struct RGameMark {
    int GameNumber = 0;
    QString DateText;
    int Points = 0;        // the game's total
    int Columns = 1;       // of the game
    double Compared = 0;   // the points compared: per column when the figures are
};

// A player's record for one game type (empty type: all games). Over all
// games the points are compared per score column, since a game of two
// columns scores about twice one of one column; within one type per game.
struct RPlayerFigures {
    bool PerColumn = false;  // the points figures are per column
    int Played = 0;      // games with an entry of the player
    int Contested = 0;   // of them, games with more than one player
    int Won = 0;         // first place, shared places included
    int GaveUp = 0;
    int Finished = 0;    // games not given up: the base of every points figure
    double WinRate = 0;  // Won / Contested; 0 without contested games
    double AveragePoints = 0;  // compared points, as below
    RGameMark Best;
    RGameMark Worst;
    int Sheets = 0;  // finished games whose recorded column is read
    std::array<RFieldFigure, 13> Fields{};
    double BonusRate = 0;   // share of sheets whose upper sum reached the threshold
    int LongestStreak = 0;  // contested games won in a row
    QList<double> PointsSeries;  // compared points of the finished games in recording order
    // Points given away in the finished games with an analysis, in recording
    // order, compared as the points are (per column over all game types).
    QList<double> GivenAwaySeries;
    double AverageGivenAway = 0;  // their mean; 0 without such games
    QString FirstDate;        // dates of the first and last finished game
    QString LastDate;
};

[[nodiscard]] RPlayerFigures PlayerFigures(const QList<RGameRecord> &games, const QString &profileFile,
                                           const QString &gameType = QString());

// The mean of each value and the `window` - 1 before it (fewer at the start);
// a window below 1 counts as 1.
[[nodiscard]] QList<double> MovingAverage(const QList<double> &values, int window);

struct RHistogramBin {
    qint64 From = 0;  // points From to To, both included
    qint64 To = 0;
    int Count = 0;
};

// Bins of a round width (1, 2, 5, 10, 20, 25, 50, ...) so that at most
// `maxBins` cover all values (two when they lie on both sides of 0 and one
// bin was asked for); empty for no values. A value with a fraction counts in
// the bin of its whole part.
[[nodiscard]] QList<RHistogramBin> PointsHistogram(const QList<double> &points, int maxBins);

// The marks of an axis over whole numbers: the smallest round step (1, 2 or
// 5 times a power of ten) of which at most `maxMarks` multiples reach from
// below `low` to above `high`; Low and High are the outermost of them. In 64
// bits: a hand-edited file may hold points at the ends of the int range.
struct RAxisScale {
    qint64 Low = 0;
    qint64 High = 0;
    qint64 Step = 1;
    // The multiples of Step from `from` to `to`, both included.
    [[nodiscard]] QList<qint64> Marks(qint64 from, qint64 to) const;
};
[[nodiscard]] RAxisScale AxisScale(qint64 low, qint64 high, int maxMarks);

// Two players' games together: those one of them won and the other did not,
// and the draws, where both shared the first place.
struct RHeadToHead {
    QString ProfileA;
    QString ProfileB;
    int Together = 0;
    int WinsA = 0;
    int WinsB = 0;
    int Draws = 0;
};

// Every pair of `profiles` (in their order) that played together at least
// once; the work grows with the games, not with the square of the profiles.
[[nodiscard]] QList<RHeadToHead> HeadToHead(const QList<RGameRecord> &games, const QList<RRecordedProfile> &profiles,
                                            const QString &gameType = QString());

// One player's line in the comparison of all players.
struct RPlayerSummary {
    QString ProfileFile;
    int Played = 0;
    int Contested = 0;
    int Won = 0;
    int Finished = 0;
    double WinRate = 0;        // Won / Contested
    double AveragePoints = 0;  // compared points, as in RPlayerFigures
    RGameMark Best;
};

// The line of every profile with a game of the type, in the order of
// `profiles`; one pass over the games.
[[nodiscard]] QList<RPlayerSummary> PlayerSummaries(const QList<RGameRecord> &games,
                                                    const QList<RRecordedProfile> &profiles,
                                                    const QString &gameType = QString());
