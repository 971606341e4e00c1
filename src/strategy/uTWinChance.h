// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "strategy/uTAdvisor.h"
#include "strategy/uTFinalTotals.h"

#include <QString>

#include <cstdint>
#include <unordered_map>
#include <vector>

// A chance as players read it: "47 %", "ca. 47 %" for an estimate; "< 1 %"
// and "> 99 %" while it is not yet decided.
[[nodiscard]] QString WinChanceText(double chance, bool estimate);

// Per player, the share of the win: the probability of ending above all
// others, a tie shared equally among those tied. `finals[i]` is player i's
// final total; an empty one has no chance.
[[nodiscard]] std::vector<double> WinShares(const std::vector<TTotals> &finals);

// The distribution of the largest of independent totals.
[[nodiscard]] TTotals MaxOf(const std::vector<TTotals> &totals);

// Every player's chance to win from the sheets as they stand, everybody
// playing on for points as the "Profi" does. With several columns each
// column is played on as if alone: an estimate. Keeps the final totals of
// the sheets it last saw, so that after an entry only the player who made
// it costs time. Not for several threads at once.
class TWinChance {
public:
    // `strategy` must be solved and outlive this.
    explicit TWinChance(const TStrategy &strategy);

    struct TResult {
        std::vector<double> Chances;  // per player; 0 for those out of the game
        bool Estimate = false;        // several columns
    };
    [[nodiscard]] TResult Compute(const std::vector<TPlayerOutlook> &players);
    // A player's final total (empty when out of the game).
    [[nodiscard]] TTotals FinalOf(const TPlayerOutlook &player);

private:
    [[nodiscard]] const TTotals &ColumnFinal(const TSheetState &sheet);

    const TStrategy &m_Strategy;
    std::unordered_map<std::uint64_t, TTotals> m_Columns;  // final totals by sheet
};
