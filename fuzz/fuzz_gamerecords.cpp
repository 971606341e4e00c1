// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FuzzSupport.h"

#include "storage/uTGameRecords.h"

#include <QSet>

// Any bytes as Stats.ini, read as the statistics view reads it: every game
// has its own number, one to four players ranked from 1 (or given up), and
// the figures of every player and game type can be drawn from them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Fuzz::WriteInput(QStringLiteral("Stats.ini"), Fuzz::Bytes(data, size));
    TGameRecords records(Fuzz::Folder());
    records.Load();
    QSet<int> numbers;
    for (const RGameRecord &game : records.Games()) {
        FUZZ_CHECK(!numbers.contains(game.GameNumber));
        numbers.insert(game.GameNumber);
        FUZZ_CHECK(!game.Players.isEmpty() && game.Players.size() <= 4);
        for (const RRecordedPlayer &player : game.Players)
            FUZZ_CHECK(player.GaveUp ? player.Rank == -1 : player.Rank >= 1 && player.Rank <= game.Players.size());
    }
    for (const RRecordedProfile &profile : records.Profiles()) {
        QStringList types = records.GameTypes(profile.ProfileFile);
        types << QString();  // all game types together
        for (const QString &type : types) {
            const RPlayerFigures figures = PlayerFigures(records.Games(), profile.ProfileFile, type);
            FUZZ_CHECK(figures.Played >= 0 && figures.Contested <= figures.Played);
        }
    }
    return 0;
}
