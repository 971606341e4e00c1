// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "records/uTGameRecorder.h"
#include "records/uWinners.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TMainApplication;
class TTurnEngine;

// A game from its start to its record: the ranking the ceremony shows, the
// one report of the game (written when the ceremony begins, or later when it
// is missing) and the filing of its section, profiles and Global.ini. The
// windows show what it ranks and the errors it throws.
class TFinishedGame {
public:
    // Adds the analysis to the report's lines; nothing without one.
    using TAnalysis = std::function<void(QStringList &lines)>;
    // The points each player (by seat) gave away against optimal play; empty
    // without an analysis.
    using TGivenAway = std::function<QList<std::optional<double>>()>;

    // `dataFolder` ends with "/"; `now` is the local clock of the report and
    // the statistics. Nothing is read or written.
    TFinishedGame(const TTurnEngine &engine, const QString &dataFolder, std::function<QDateTime()> now,
                  int waitMilliseconds = TGameRecorder::DefaultWaitMilliseconds);

    void SetAnalysis(TAnalysis analysis) { m_Analysis = std::move(analysis); }
    void SetGivenAway(TGivenAway givenAway) { m_GivenAway = std::move(givenAway); }
    void SetClock(std::function<QDateTime()> now) { m_Now = std::move(now); }
    // "HH:MM"
    void SetStartTime(const QString &startTime) { m_StartTime = startTime; }
    [[nodiscard]] const QString &StartTime() const noexcept { return m_StartTime; }
    // "HH:MM" taken by End(); empty before.
    [[nodiscard]] const QString &EndTime() const noexcept { return m_EndTime; }

    // Ranks the players by their points and takes the end time: now, or
    // `end` for a game that ended before it was continued.
    void End();
    void End(const QDateTime &end);
    // A continued game's report shows the time played instead of its end.
    void SetPlayedMinutes(int minutes) { m_PlayedMinutes = minutes; }
    // The ranking of End(); before it one unranked record per player.
    [[nodiscard]] const QList<RWinnerList> &Winners() const noexcept { return m_Winners; }

    // Full path of the latest report; empty until the first is written.
    [[nodiscard]] const QString &ReportFileName() const noexcept { return m_ReportFileName; }
    [[nodiscard]] bool ReportMissing() const;
    // The stamp in the report's name and the number it shows (0 before the
    // first report), kept by the save of a game in progress.
    [[nodiscard]] const QDateTime &ReportWritten() const noexcept { return m_ReportWritten; }
    [[nodiscard]] int ReportNumber() const noexcept { return m_GameNumber; }
    // A continued game's report as its save kept it.
    void RestoreReport(const QString &fileName, const QDateTime &written, int number);
    // The number the game would be filed under now.
    [[nodiscard]] int NextGameNumber() const { return m_Recorder.NextGameNumber(); }
    // A continued game keeps the number it expected at its start while free.
    void SetPreferredNumber(int number) { m_Recorder.SetPreferredNumber(number); }
    // Writes the report under the number the game would be filed under now,
    // unless it exists. Throws EWriteError.
    void WriteMissingReport();
    // Files the game once: its report (written again when another program
    // took the number it shows, or when it went missing), each player's
    // profile, its section of Stats.ini and Global.ini. Throws EWriteError.
    void Record(TMainApplication &settings);

private:
    void WriteReport(int number);

    const TTurnEngine &m_Engine;
    QString m_DataFolder;
    std::function<QDateTime()> m_Now;
    TAnalysis m_Analysis;
    TGivenAway m_GivenAway;
    TGameRecorder m_Recorder;
    QString m_StartTime;
    QString m_EndTime;
    QList<RWinnerList> m_Winners;
    QString m_ReportFileName;
    QDateTime m_ReportWritten;  // the stamp in its name
    int m_GameNumber = 0;  // the number the report shows; 0 before the first
    int m_PlayedMinutes = -1;  // -1: the report shows the end time
    bool m_Restored = false;  // the report came from a save
};
