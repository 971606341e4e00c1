// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <optional>

// A player who gave up, as the game's report tells it.
struct RGiveUp {
    QString Name;
    int Points = 0;
    int Round = 1;  // counted from 1
};

// "Anna hat das Spiel mit 238 Punkten in der 11. Runde abgebrochen."
[[nodiscard]] QString GiveUpSentence(const RGiveUp &giveUp);
// What a sentence of GiveUpSentence tells; nothing for any other text. A
// number beyond int reads as 0.
[[nodiscard]] std::optional<RGiveUp> ParseGiveUpSentence(const QString &sentence);

// The fixed end of every such sentence: readers of many reports look for it
// in the bytes before decoding a line.
inline constexpr char GiveUpSentenceEnd[] = " Runde abgebrochen.";
