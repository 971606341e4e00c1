// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FuzzSupport.h"

#include "storage/uTGameRecords.h"

// Any bytes as the report of a recorded game of three players, read as the
// statistics view does to find who gave up: a player is marked only by a
// line with their name and points, and who gave up is ranked last.
namespace {

QByteArray Entry(const char *name, int number, int points)
{
    QByteArray sheet;
    for (int row = 0; row < 26; ++row)
        sheet += "0|";
    return "Player" + QByteArray::number(number) + "=\"" + name + "\",\"Player" + QByteArray::number(number + 1)
        + ".qtp\",\"" + QByteArray::number(points) + "\",\"" + sheet + "\"\r\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const QByteArray stats = "[1]\r\nDiceCount=3\r\nGameCount=1\r\nGameDate=202612131200\r\n"
                                    "Scores=08|63,09|35,14|25,15|30,16|40,17|50,24|100,25|0,\r\n"
                                    "GameReport=Spiel_1.html\r\n"
        + Entry("Anna", 0, 238) + Entry("Bert", 1, 152) + Entry("Anna", 2, 238) + "Player3=NIL\r\n";
    Fuzz::WriteInput(QStringLiteral("Stats.ini"), stats);
    Fuzz::WriteInput(QStringLiteral("Spiel_1.html"), Fuzz::Bytes(data, size));
    TGameRecords records(Fuzz::Folder());
    records.Load();
    FUZZ_CHECK(records.Games().size() == 1);
    const RGameRecord &game = records.Games().front();
    FUZZ_CHECK(game.Players.size() == 3);
    FUZZ_CHECK(!game.Players[1].GaveUp || game.Players[1].Points == 152);
    for (const RRecordedPlayer &player : game.Players)
        FUZZ_CHECK(player.GaveUp == (player.Rank == -1));
    return 0;
}
