// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The game's named samples, in the catalogue's load order; the sound
// catalogue names the sample of each.
enum class TGameSound : int {
    Hit1, Hit2, Hit3, Hit4, Hit5, Hit6, Hit7,  // the first to seventh five of a kind of a column
    Strike,
    KlickDice,
    Choose,
    Cancel,
    Hero,
    FalseGame,
    FalseSet,
    Boni,
    Wait,
    Count
};
inline constexpr int GameSoundCount = static_cast<int>(TGameSound::Count);

// The sample of a column's n-th five of a kind, 1 <= n <= 7.
[[nodiscard]] constexpr TGameSound HitSound(int n) noexcept
{
    return static_cast<TGameSound>(static_cast<int>(TGameSound::Hit1) + n - 1);
}

// The throw samples, each chosen at random among those for the dice in the cup.
enum class TThrowSound : int { Shake, In, Roll };
