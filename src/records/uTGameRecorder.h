// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once


#include "storage/uTDataFiles.h"
#include "storage/uTStatistics.h"
#include "storage/uWriteError.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class TMainApplication;
class TPlayer;
class TTavolex;
class TTavolexSettings;

// What a finished game hands to the recorder.
struct RFinishedGame {
    const QList<TPlayer> &Players;  // with their points, in seat order
    const TTavolexSettings &Rules;
    // The first column of a player (by seat).
    std::function<const TTavolex &(int player)> FirstColumn;
    // Writes the game's report when `number` calls for it and returns the
    // report's file name. Throws EWriteError; the game is not recorded
    // without its report.
    std::function<QString(int number)> Report;
    std::function<QDateTime()> Now;
    // The points a player (by seat) gave away against optimal play; none
    // without an analysis. Null: no analysis at all.
    std::function<std::optional<double>(int player)> GivenAway = {};
};

// Another program held the data folder's lock for longer than the recorder
// waits; Message() says so in German and asks to try again.
class EDataFolderBusy : public EWriteError {
public:
    explicit EDataFolderBusy(const QString &lockFileName);
};

// Files finished games in a data folder that several running programs may
// share. The game number is taken from what Stats.ini and Global.ini hold at
// the moment of recording, and the number, the Stats.ini section and
// Global.ini are written while a lock file in the folder keeps every other
// recorder out, so two games finished at once get sections of their own.
class TGameRecorder {
public:
    static constexpr int DefaultWaitMilliseconds = 5000;
    // Recording takes milliseconds: a lock this old was left by a program
    // that was killed on another machine sharing the folder (a killed program
    // on this machine is recognised at once by its process number).
    static constexpr int StaleLockMilliseconds = 20000;

    // `dataFolder` ends with "/"; nothing is read or written.
    explicit TGameRecorder(const QString &dataFolder, int waitMilliseconds = DefaultWaitMilliseconds);

    // data folder + "Quintor.lock"; it exists only while a game is recorded.
    [[nodiscard]] QString LockFileName() const;

    // The number the game is filed under once its section is written.
    // Before, the number it would get now: Gamecount of Global.ini (at least
    // 1), or one above the highest section of Stats.ini when a section of
    // that number exists, so no other game is overwritten. Reads without the
    // lock: the report of the ceremony shows the number ahead.
    [[nodiscard]] int NextGameNumber() const;
    // A continued game keeps the number it expected at its start while no
    // section of Stats.ini holds it; 0 for none.
    void SetPreferredNumber(int number) noexcept { m_PreferredNumber = number; }
    // True when a section of Stats.ini names the report `reportName` (a
    // file name without folder): its game is filed already.
    [[nodiscard]] bool IsFiled(const QString &reportName) const;

    // Under the lock: takes NextGameNumber(), runs `prepare` with it (the
    // caller writes what belongs with the section, such as the report and
    // the profiles, and fills `statistics`' values), writes `statistics` as
    // that section, then `settings` to Global.ini with a Gamecount above the
    // number and never below the one on disk. Returns the number. Throws
    // EWriteError from any of these writes, or EDataFolderBusy when the lock
    // is not free within the wait; the lock is given back in every case. A
    // retry after a failure keeps a section already written: one recorder
    // files one game once.
    int Record(TStatistics &statistics, TMainApplication &settings, const std::function<void(int)> &prepare);
    // Record() for a finished game: under the lock the report is written,
    // each player's profile saved and the section filled from the game.
    int RecordGame(const RFinishedGame &game, TMainApplication &settings);

private:
    [[nodiscard]] int GamecountOnDisk() const;
    // The number a game gets with this Gamecount and the sections on disk.
    [[nodiscard]] int NumberAfter(int gamecount) const;

    TDataFiles m_Data;
    int m_WaitMilliseconds;
    TStatistics m_Statistics;  // the section of the game, kept for a retry
    int m_FiledNumber = 0;  // 0 until the section is written
    int m_PreferredNumber = 0;
};
