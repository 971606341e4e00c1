// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "storage/uTGameRecorder.h"

#include "storage/uTGameRecords.h"
#include "storage/uTMainApplication.h"
#include "storage/uTStatistics.h"

#include <QFileInfo>
#include <QLockFile>

#include <algorithm>
#include <climits>

// The message names the folder that holds the lock file, not the lock file.
EDataFolderBusy::EDataFolderBusy(const QString &lockFileName)
    : EWriteError(lockFileName,
                  QStringLiteral("Ein anderes Quintor trägt gerade ein Spiel in %1 ein.\n"
                                 "Dieses Spiel ist noch nicht eingetragen. Bitte versuchen Sie es "
                                 "in einigen Sekunden noch einmal.")
                      .arg(QFileInfo(lockFileName).path()))
{
}

TGameRecorder::TGameRecorder(const QString &dataFolder, int waitMilliseconds)
    : m_DataFolder(dataFolder), m_WaitMilliseconds(waitMilliseconds)
{
}

QString TGameRecorder::LockFileName() const
{
    // m_DataFolder is joined without a separator, so it must end in "/".
    return m_DataFolder + QStringLiteral("Quintor.lock");
}

int TGameRecorder::GamecountOnDisk() const
{
    TMainApplication settings;
    settings.LoadFromFile(m_DataFolder + QStringLiteral("Global.ini"));
    return settings.Gamecount();
}

int TGameRecorder::NextGameNumber() const
{
    // After a Record this number is answered again, so a repeated Record files under the number
    // already used.
    if (m_FiledNumber > 0)
        return m_FiledNumber;
    // A hand-edited Gamecount near the limit must still leave room for the next number.
    const int number = std::clamp(GamecountOnDisk(), 1, INT_MAX - 1);
    // When Stats.ini already holds a section for that number, the number after the highest
    // numbered section is taken: Gamecount 5 with sections up to 7 gives 8.
    const RRecordedSections sections = TGameRecords::Sections(TStatistics(m_DataFolder).FileName());
    if (!sections.Contains(number))
        return number;
    return std::min(sections.Highest, INT_MAX - 1) + 1;
}

int TGameRecorder::Record(TStatistics &statistics, TMainApplication &settings,
                          const std::function<void(int)> &prepare)
{
    // The lock lasts for this call: QLockFile releases it on return and on a throw alike.
    QLockFile lock(LockFileName());
    lock.setStaleLockTime(StaleLockMilliseconds);
    // tryLock waits up to m_WaitMilliseconds; a lock older than StaleLockMilliseconds counts as
    // stale and may be taken over.
    if (!lock.tryLock(m_WaitMilliseconds)) {
        // Anything but a holder (a full disk, a folder without write access)
        // is a lock file that cannot be written.
        if (lock.error() == QLockFile::LockFailedError)
            throw EDataFolderBusy(LockFileName());
        throw EWriteError(LockFileName());
    }
    // The number is chosen only while the lock is held, so two programs cannot pick the same one.
    const int number = NextGameNumber();
    prepare(number);
    statistics.SetGameNumber(number);
    statistics.SaveGame();
    m_FiledNumber = number;
    // Gamecount never goes back: with number 8 and 5 on disk it becomes 9, and a higher count on
    // disk stays.
    settings.SetGamecount(std::max(number + 1, GamecountOnDisk()));
    settings.SaveToFile(m_DataFolder + QStringLiteral("Global.ini"));
    return number;
}
