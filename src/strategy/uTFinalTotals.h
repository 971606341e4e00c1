// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "strategy/uTStrategy.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class IRandomSource;

// A distribution over whole-number totals.
class TTotals {
public:
    [[nodiscard]] static TTotals Certain(int total);
    void Add(int total, double probability);
    [[nodiscard]] double At(int total) const;
    [[nodiscard]] int First() const noexcept { return m_First; }
    [[nodiscard]] int Last() const noexcept { return m_First + static_cast<int>(m_P.size()) - 1; }
    [[nodiscard]] bool Empty() const noexcept { return m_P.empty(); }
    [[nodiscard]] double Mean() const;
    // The distribution of the sum of this and an independent `other`.
    [[nodiscard]] TTotals Plus(const TTotals &other) const;
    [[nodiscard]] TTotals Shifted(int by) const;

private:
    int m_First = 0;
    std::vector<double> m_P;  // of the totals m_First, m_First + 1, ...
};

// How a player playing for points plays one turn of a one-column sheet, as
// the "Profi" and the coach do: a strike before the throw when it is best,
// then per throw lying the best keep or the end, and the best field.
class TPointsTurn {
public:
    // `strategy` must be solved and outlive this; `sheet` has a field open.
    TPointsTurn(const TStrategy &strategy, const TSheetState &sheet);

    // The sheet after the turn, with its dice from `random`.
    [[nodiscard]] TSheetState Play(IRandomSource &random) const;
    // Every sheet the turn can end with, with its probability.
    struct TOutcome {
        TSheetState Sheet;
        double Probability = 0;
    };
    [[nodiscard]] std::vector<TOutcome> Outcomes() const;

private:
    // The dice to keep of throw `roll` (an index of Strategy::RollIndex)
    // with `throwsLeft` throws to come, or null to end the turn on it.
    [[nodiscard]] std::optional<TFaceCounts> Keep(int roll, int throwsLeft) const;
    [[nodiscard]] TSheetState After(int roll) const;

    const TStrategy &m_Strategy;
    TSheetState m_Sheet;
    TRollValues m_Final{};
    TTurnValues m_Turn;
    std::optional<TFieldChoice> m_Strike;  // struck before the first throw
    mutable std::array<int, Strategy::Rolls> m_Field{};  // the best field per throw once asked; -1 before
};

// The bonus a sheet's upper points have already won.
[[nodiscard]] int BonusWon(const TStrategy &strategy, const TSheetState &sheet);
// A sheet as a number, for tables of sheets.
[[nodiscard]] std::uint64_t SheetKey(const TSheetState &sheet) noexcept;
[[nodiscard]] bool SheetFull(const TSheetState &sheet) noexcept;
[[nodiscard]] int OpenFields(const TSheetState &sheet) noexcept;

// The final totals of a one-column sheet (entries, extras and bonus) when
// it is played on for points: exact while at most `ExactFields` fields are
// open, else from `Samples` games played on (the same sheet always gives
// the same sample).
struct TFinalTotals {
    static constexpr int ExactFields = 2;
    static constexpr int Samples = 256;
    [[nodiscard]] static TTotals Of(const TStrategy &strategy, const TSheetState &sheet);
    [[nodiscard]] static bool IsExact(const TSheetState &sheet) noexcept { return OpenFields(sheet) <= ExactFields; }
};
