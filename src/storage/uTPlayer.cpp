// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "storage/uTPlayer.h"

#include "play/uRandom.h"
#include "rules/uTTavolex.h"
#include "storage/uIniFields.h"
#include "storage/uIniFile.h"
#include "storage/uTools.h"

#include <QFileInfo>

#include <algorithm>

namespace {
const QString Section = QStringLiteral("PLAYER");

QString WithSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}
}  // namespace

template <class Self, class Visit>
void TPlayer::Fields(Self &self, Visit &&visit)
{
    visit("MatchesWon", self.m_MatchesWon, 0);
    visit("Name", self.m_Name, "");
    visit("Plays", self.m_Plays, false);
    visit("Background", self.m_Background, "");
    visit("BackgroundType", self.m_BackgroundType, 0);
    visit("DiceType", self.m_DiceType, 0);
    // Profiles from before computer players lack the key: a person.
    visit("Computer", self.m_Computer, 0);
    // Written once the trainer was switched on: other profiles stay as they were.
    visit("Trainer", self.m_Trainer, IniFields::TOmittedDefault{0});
}

TPlayer::TPlayer()
{
    Fields(*this, IniFields::TDefaults());
}

void TPlayer::LoadFromFile(const QString &fileName, QString &error)
{
    error.clear();
    const TIniFile ini(fileName);
    if (!ini.Exists())
        return;
    Fields(*this, IniFields::TReader(ini, Section));
    // Callers take an empty error for a sound file, so a tampered profile
    // without a name reports its file name instead.
    if (!VerifyKey(ini, Section))
        error = m_Name.isEmpty() ? QFileInfo(fileName).fileName() : m_Name;
}

void TPlayer::SaveToFile(const QString &fileName) const
{
    TIniFile ini(fileName);
    ini.BeginUpdate();
    Fields(*this, IniFields::TWriter(ini, Section));
    WriteKey(ini, Section);
    ini.EndUpdate();
}

void TPlayerFiles::Scan(const QString &folder)
{
    Files = ListFolder(WithSlash(folder) + QStringLiteral("*.qtp"));
}

QString TPlayerFiles::NewFileName() const
{
    QString name;
    do {
        name = QStringLiteral("Player%1.qtp").arg(Random(100000));
    } while (Files.contains(name, Qt::CaseInsensitive));
    return name;
}

void TPlayerFiles::SortByName(const QString &folder)
{
    const QString base = WithSlash(folder);
    QStringList keys;
    TPlayer scratch;
    for (const QString &file : Files) {
        QString ignored;
        scratch.LoadFromFile(base + file, ignored);
        keys.append(scratch.Name() + QLatin1Char('|') + file);
    }
    std::stable_sort(keys.begin(), keys.end(), [](const QString &a, const QString &b) {
        return CompareTextIgnoringCase(a, b) < 0;
    });
    for (qsizetype i = 0; i < keys.size(); ++i)
        Files[i] = keys[i].mid(keys[i].lastIndexOf(QLatin1Char('|')) + 1);
}

QList<TPlayer> LoadGamePlayers(const QString &dataFolder)
{
    const QString base = WithSlash(dataFolder);
    TPlayerFiles files;
    files.Scan(base);
    files.SortByName(base);
    QList<TPlayer> players;
    for (const QString &file : files.Files) {
        // A fresh profile each time: a file gone since the scan must not
        // inherit the previous player's "Plays".
        TPlayer player;
        QString ignored;
        player.LoadFromFile(base + file, ignored);
        if (!player.Plays())
            continue;
        player.SetFileName(base + file);
        player.SetPoints(0);
        player.SetInGame(true);
        players.append(player);
        if (players.size() == MaxPlayers)
            break;
    }
    return players;
}
