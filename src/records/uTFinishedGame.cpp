// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/uTFinishedGame.h"

#include "play/uTTurnEngine.h"
#include "records/uGameReport.h"

#include <QFileInfo>

TFinishedGame::TFinishedGame(const TTurnEngine &engine, const QString &dataFolder, std::function<QDateTime()> now,
                             int waitMilliseconds)
    : m_Engine(engine), m_DataFolder(dataFolder), m_Now(std::move(now)), m_Recorder(dataFolder, waitMilliseconds)
{
    for (const TPlayer &player : m_Engine.Players())
        m_Winners.append(RWinnerList{0, player.Name(), -1, 0});
}

void TFinishedGame::End()
{
    End(m_Now());
}

void TFinishedGame::End(const QDateTime &end)
{
    m_Winners = CollectWinners(m_Engine.Players());
    SortWinners(m_Winners);
    RankWinners(m_Winners);
    m_EndTime = end.time().toString(QStringLiteral("HH:mm"));
}

void TFinishedGame::RestoreReport(const QString &fileName, const QDateTime &written, int number)
{
    m_ReportFileName = fileName;
    m_ReportWritten = written;
    m_GameNumber = number;
    m_Restored = true;
}

bool TFinishedGame::ReportMissing() const
{
    return m_ReportFileName.isEmpty() || !QFileInfo(m_ReportFileName).isFile();
}

void TFinishedGame::WriteReport(int number)
{
    // The game's own report keeps its name; a missing one is named for now.
    const QDateTime when = ReportMissing() ? m_Now() : m_ReportWritten;
    RGameReport report{when, number, m_StartTime, m_EndTime, m_Winners};
    report.PlayedMinutes = m_PlayedMinutes;
    QStringList lines = GameReportLines(m_Engine, report);
    if (m_Analysis)
        m_Analysis(lines);
    // Named only once written: the statistics must never name a missing file.
    m_ReportFileName = SaveGameReport(m_DataFolder, when, m_ReportFileName, lines);
    m_ReportWritten = when;
    m_GameNumber = number;
}

void TFinishedGame::WriteMissingReport()
{
    if (ReportMissing())
        WriteReport(m_GameNumber > 0 ? m_GameNumber : m_Recorder.NextGameNumber());
}

void TFinishedGame::Record(TMainApplication &settings)
{
    // A continued game whose program ended between filing it and removing
    // its save is filed already: a section names its report.
    if (m_Restored && !m_ReportFileName.isEmpty() && m_Recorder.IsFiled(QFileInfo(m_ReportFileName).fileName()))
        return;
    const QList<std::optional<double>> givenAway = m_GivenAway ? m_GivenAway() : QList<std::optional<double>>();
    const RFinishedGame game{
        m_Engine.Players(), m_Engine.Rules(),
        [this](int player) -> const TTavolex & { return m_Engine.PlayerColumn(player, 0); },
        [this](int number) {
            // The report shows the game's number: written again under its
            // own name when another program took the number it shows since,
            // and anew when missing.
            if (number != m_GameNumber || ReportMissing())
                WriteReport(number);
            return m_ReportFileName;
        },
        m_Now,
        givenAway.isEmpty() ? std::function<std::optional<double>(int)>()
                            : [&givenAway](int player) { return givenAway.value(player); }};
    (void)m_Recorder.RecordGame(game, settings);
}
