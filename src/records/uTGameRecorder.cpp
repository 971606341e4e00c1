// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/uTGameRecorder.h"

#include "rules/uTTavolex.h"
#include "storage/uTGameRecords.h"
#include "storage/uTMainApplication.h"
#include "storage/uTPlayer.h"
#include "storage/uWriteError.h"

#include <QFileInfo>
#include <QLockFile>

#include <algorithm>
#include <climits>

EDataFolderBusy::EDataFolderBusy(const QString &lockFileName)
    : EWriteError(lockFileName,
                  QStringLiteral("Ein anderes Quintor trägt gerade ein Spiel in %1 ein.\n"
                                 "Dieses Spiel ist noch nicht eingetragen. Bitte versuchen Sie es "
                                 "in einigen Sekunden noch einmal.")
                      .arg(QFileInfo(lockFileName).path()))
{
}

TGameRecorder::TGameRecorder(const QString &dataFolder, int waitMilliseconds)
    : m_Data(dataFolder), m_WaitMilliseconds(waitMilliseconds), m_Statistics(dataFolder)
{
}

QString TGameRecorder::LockFileName() const
{
    return m_Data.LockFile();
}

int TGameRecorder::GamecountOnDisk() const
{
    TMainApplication settings;
    m_Data.LoadApplication(settings);
    return settings.Gamecount();
}

bool TGameRecorder::IsFiled(const QString &reportName) const
{
    return TGameRecords::NamesReport(m_Statistics.FileName(), reportName);
}

int TGameRecorder::NextGameNumber() const
{
    return m_FiledNumber > 0 ? m_FiledNumber : NumberAfter(GamecountOnDisk());
}

int TGameRecorder::NumberAfter(int gamecount) const
{
    // A hand-edited Gamecount near the limit must still leave room for the next number.
    const int number = std::clamp(gamecount, 1, INT_MAX - 1);
    const RRecordedSections sections = TGameRecords::Sections(m_Statistics.FileName());
    if (m_PreferredNumber > 0 && m_PreferredNumber < INT_MAX && !sections.Contains(m_PreferredNumber))
        return m_PreferredNumber;
    if (!sections.Contains(number))
        return number;
    return std::min(sections.Highest, INT_MAX - 1) + 1;
}

int TGameRecorder::Record(TStatistics &statistics, TMainApplication &settings,
                          const std::function<void(int)> &prepare)
{
    QLockFile lock(LockFileName());
    lock.setStaleLockTime(StaleLockMilliseconds);
    if (!lock.tryLock(m_WaitMilliseconds)) {
        // Anything but a holder (a full disk, a folder without write access)
        // is a lock file that cannot be written.
        if (lock.error() == QLockFile::LockFailedError)
            throw EDataFolderBusy(LockFileName());
        throw EWriteError(LockFileName());
    }
    // Read once: under the lock no other recorder changes it.
    const int gamecount = GamecountOnDisk();
    const int number = m_FiledNumber > 0 ? m_FiledNumber : NumberAfter(gamecount);
    prepare(number);
    statistics.SetGameNumber(number);
    statistics.SaveGame();
    m_FiledNumber = number;
    settings.SetGamecount(std::max(number + 1, gamecount));
    m_Data.SaveApplication(settings);
    return number;
}

namespace {
// "12.3,,4.0": per seat, empty when nothing is known; empty for no analysis.
QString GivenAwayValue(const RFinishedGame &game)
{
    if (!game.GivenAway)
        return {};
    QStringList seats;
    bool any = false;
    for (int i = 0; i < game.Players.size() && i < TStatistics::MaxPlayers; ++i) {
        const std::optional<double> points = game.GivenAway(i);
        any = any || points.has_value();
        seats << (points ? QString::number(*points, 'f', 1) : QString());
    }
    return any ? seats.join(QLatin1Char(',')) : QString();
}
}  // namespace

int TGameRecorder::RecordGame(const RFinishedGame &game, TMainApplication &settings)
{
    return Record(m_Statistics, settings, [this, &game](int number) {
        const QString report = game.Report(number);
        m_Statistics.SetGameDate(game.Now().toString(QStringLiteral("yyyyMMddHHmm")));
        m_Statistics.SetDiceCount(game.Rules.DiceCount());
        m_Statistics.SetGameCount(game.Rules.GameCount());
        m_Statistics.SetGameReport(QFileInfo(report).fileName());
        m_Statistics.SetScores(game.Rules.ExtOptions());
        m_Statistics.SetGivenAway(GivenAwayValue(game));
        for (int i = 0; i < game.Players.size() && i < TStatistics::MaxPlayers; ++i) {
            const TPlayer &player = game.Players[i];
            player.SaveToFile(player.FileName());
            // The 25 values describe the player's first column: with one
            // column per player that is the player's only one, with several
            // it is a column the player filled (never an unused one).
            m_Statistics.SetPlayerEntries(
                i, PlayerEntry(player.Name(), player.FileName(), player.Points(), game.FirstColumn(i)));
        }
    });
}
