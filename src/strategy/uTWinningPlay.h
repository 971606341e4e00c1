// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "strategy/uTAdvisor.h"
#include "strategy/uTFinalTotals.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

// Playing for the win once the totals to beat are known, on a one-column
// sheet: the probability of ending above the best of the others (a tie
// counts half) under the best play, by a dynamic program over the fields
// still open. Until then playing for points is as good; at the end a safe
// Chance can beat a hopeful Quintor, or the other way round.
class TWinningPlay {
public:
    // `strategy` must be solved and outlive this. `beat`: the best total of
    // the others, counted as the player's sheet counts (entries, extras and
    // the bonus), known or as a distribution.
    TWinningPlay(const TStrategy &strategy, const TTotals &beat);

    // Probability of winning from the start of a turn on `sheet`.
    [[nodiscard]] double AtTurnStart(const TSheetState &sheet);
    // The choices of a one-column situation valued as probabilities of
    // winning instead of points, best first; among equal chances the
    // points decide, as before.
    void Revalue(const TTurnSituation &situation, TAdvice &advice);

    // The best total of the others in the terms of the player's sheet, when
    // the player fills one column and every other player still in the game
    // has finished or has one turn left on one column (then their last turn
    // is taken as played for points); null otherwise, also alone.
    [[nodiscard]] static std::optional<TTotals> ToBeat(const TStrategy &strategy, const TTurnSituation &situation);

private:
    [[nodiscard]] double Outcome(const TSheetState &full) const;
    [[nodiscard]] TRollValues Final(const TSheetState &sheet);
    [[nodiscard]] double AfterField(const TSheetState &sheet, int field, const TFieldScore &score);

    const TStrategy &m_Strategy;
    TTotals m_Beat;
    std::vector<double> m_Below;  // P(beat < x) for x = its first total, ..., its last + 1
    std::unordered_map<std::uint64_t, double> m_AtTurnStart;  // by sheet
};

// Wins of a "Profi" playing to win over a "Profi" playing for points in
// `games` headless two-player games on one column, each starting every
// other game; a tie counts half.
struct TDuelResult {
    int Games = 0;
    double WinShare = 0;
    double StandardError = 0;
};
[[nodiscard]] TDuelResult SimulateDuels(const TStrategy &strategy, int games, std::uint64_t seed);
