// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "rules/uTTavolex.h"

#include <QList>
#include <QString>

#include <array>

// One recorded game of one player, as the edit player dialog lists it.
struct RPlayerStatistics {
    int DiceCount = 0;
    int GameNumber = 0;
    int GameCount = 0;
    QString DateText;    // "dd.mm.yyyy", or "??.??.????"
    QString GameReport;  // report file name without folder, or "n.V."
    int Points = 0;
};

// The keys of a Stats.ini section, for the writer and the readers alike.
namespace StatsKey {
inline constexpr char DiceCount[] = "DiceCount";
inline constexpr char GameCount[] = "GameCount";
inline constexpr char GameDate[] = "GameDate";
inline constexpr char Scores[] = "Scores";
inline constexpr char GameReport[] = "GameReport";
inline constexpr char PlayerPrefix[] = "Player";  // followed by the seat, 0 to MaxPlayers - 1
// After the players, only in games with an analysis: per seat, comma-separated,
// the points given away against optimal play ("12.3"), empty for a seat without.
inline constexpr char GivenAway[] = "GivenAway";
}  // namespace StatsKey

// Stats.ini in the data folder: one section per recorded game (no signature).
class TStatistics {
public:
    static constexpr int MaxPlayers = ::MaxPlayers;  // an entry per seat

    // `dataFolder` ends with "/"; nothing is read.
    explicit TStatistics(const QString &dataFolder);

    [[nodiscard]] const QString &FileName() const noexcept { return m_FileName; }
    [[nodiscard]] int DiceCount() const noexcept { return m_DiceCount; }
    [[nodiscard]] int GameNumber() const noexcept { return m_GameNumber; }
    [[nodiscard]] int GameCount() const noexcept { return m_GameCount; }
    [[nodiscard]] const QString &GameDate() const noexcept { return m_GameDate; }
    [[nodiscard]] const QString &Scores() const noexcept { return m_Scores; }
    [[nodiscard]] const QString &GameReport() const noexcept { return m_GameReport; }
    // 0 <= index < MaxPlayers.
    [[nodiscard]] const QString &PlayerEntries(int index) const;
    [[nodiscard]] const QList<RPlayerStatistics> &Items() const noexcept { return m_Items; }
    [[nodiscard]] int Count() const noexcept { return static_cast<int>(m_Items.size()); }

    void SetDiceCount(int v) noexcept { m_DiceCount = v; }
    void SetGameNumber(int v) noexcept { m_GameNumber = v; }
    void SetGameCount(int v) noexcept { m_GameCount = v; }
    void SetGameDate(const QString &v) { m_GameDate = v; }
    void SetScores(const QString &v) { m_Scores = v; }
    void SetGameReport(const QString &v) { m_GameReport = v; }
    // 0 <= index < MaxPlayers; an empty entry is written as "NIL".
    void SetPlayerEntries(int index, const QString &entry);
    // GivenAway's value; empty writes no key.
    void SetGivenAway(const QString &v) { m_GivenAway = v; }
    [[nodiscard]] const QString &GivenAway() const noexcept { return m_GivenAway; }

    // Writes the section GameNumber (existing keys are overwritten) in one
    // write of the file. Throws EWriteError.
    void SaveGame() const;
    // Items := the games whose entries contain `profileFileName` (case
    // counts), in file order. Sections whose name or points are no whole
    // numbers are skipped.
    void LoadForPlayer(const QString &profileFileName);

    // Field `index` (from 0) of a comma-separated list; quoted fields may
    // hold commas and blanks, "" inside them is one quote. Empty when absent.
    [[nodiscard]] static QString CommaField(const QString &text, int index);
    // Every field of such a list, in order.
    [[nodiscard]] static QStringList CommaFields(const QString &text);

private:
    QString m_FileName;
    int m_DiceCount = 0;
    int m_GameNumber = 0;
    int m_GameCount = 0;
    QString m_GameDate;
    QString m_Scores;
    QString m_GameReport;
    std::array<QString, MaxPlayers> m_PlayerEntries;
    QString m_GivenAway;
    QList<RPlayerStatistics> m_Items;
};

// "GameDate" ("yyyymmddhhmm") as "dd.mm.yyyy"; "??.??.????" when too short.
[[nodiscard]] QString GameDateText(const QString &gameDate);

// A player's entry: name, profile file name (any folder is dropped) and
// points as quoted fields, then rows 0-24 of `column` as "value|" (as
// RecordedValue gives them: an open row as "0|", an entry of -1 as "-1|"). Quotes inside a field are doubled so the entry reads back.
[[nodiscard]] QString PlayerEntry(const QString &name, const QString &profileFileName, int points, const TTavolex &column);
