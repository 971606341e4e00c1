// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "strategy/uTTrainer.h"

#include "play/uTTurnEngine.h"

TTrainer::TTrainer(const TStrategy &strategy)
    : m_Advisor(strategy)
{
}

std::optional<TDecisionCost> TTrainer::Cost(const TTurnSituation &situation, const std::optional<TTurnChoice> &done,
                                            int tenths)
{
    // A threshold of 0 or below, or no choice made, returns null before the advisor is asked, so a
    // trainer that is off computes no advice.
    if (tenths <= 0 || !done)
        return std::nullopt;
    std::optional<TDecisionCost> cost = CostOf(m_Advisor.Advise(situation), *done);
    // The cost must lie strictly above the threshold: with tenths 10, a cost of exactly 1.0 point
    // gives null.
    if (!cost || cost->Cost <= tenths / 10.0)
        return std::nullopt;
    return cost;
}

std::optional<TDecisionCost> TTrainer::ThrowCost(const TTurnEngine &engine, int tenths)
{
    // Checked here too, so no situation is built from the engine while the trainer is off.
    if (tenths <= 0)
        return std::nullopt;
    const TTurnSituation situation = SituationOf(engine);
    return Cost(situation, ThrowDecision(situation), tenths);
}

std::optional<TDecisionCost> TTrainer::FieldCost(const TTurnEngine &engine, int column, int row, int tenths)
{
    if (tenths <= 0)
        return std::nullopt;
    const TTurnSituation situation = SituationOf(engine);
    return Cost(situation, FieldDecision(situation, column, row), tenths);
}
