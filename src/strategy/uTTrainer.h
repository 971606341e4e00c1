// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "strategy/uTAdvisor.h"

#include <array>
#include <optional>

class TStrategy;
class TTurnEngine;

// The trainer of a person: before a throw or a field choice is carried out,
// whether a better choice gains more than the person's threshold. The
// profile stores the threshold in tenths of a point ("Trainer", 0 for off).
class TTrainer {
public:
    // The thresholds offered, in tenths of a point: 0.2 is about the noise
    // of a game, 1 and 5 leave only the clearer slips.
    static constexpr std::array<int, 3> Thresholds{2, 10, 50};

    // `strategy` must be solved and outlive the trainer.
    explicit TTrainer(const TStrategy &strategy);

    // The cost of throwing with the dice held now, or of choosing the field,
    // when it exceeds `tenths` tenths of a point; null otherwise, also when
    // it is no decision of the moment or `tenths` is not above 0.
    [[nodiscard]] std::optional<TDecisionCost> ThrowCost(const TTurnEngine &engine, int tenths);
    [[nodiscard]] std::optional<TDecisionCost> FieldCost(const TTurnEngine &engine, int column, int row, int tenths);
    [[nodiscard]] std::optional<TDecisionCost> Cost(const TTurnSituation &situation,
                                                    const std::optional<TTurnChoice> &done, int tenths);

private:
    TAdvisor m_Advisor;
};
