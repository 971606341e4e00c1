// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "strategy/uTGameAnalysis.h"

#include "strategy/uTStrategy.h"

#include <algorithm>
#include <map>

namespace {
// Below this a decision counts as optimal: the table holds floats.
constexpr double Negligible = 0.0005;
}  // namespace

void TGameAnalysis::SetRecorded(int player, bool recorded)
{
    m_NotRecorded.erase(std::remove(m_NotRecorded.begin(), m_NotRecorded.end(), player), m_NotRecorded.end());
    if (!recorded)
        m_NotRecorded.push_back(player);
}

void TGameAnalysis::SetComputer(int player, bool computer)
{
    m_Computers.erase(std::remove(m_Computers.begin(), m_Computers.end(), player), m_Computers.end());
    if (computer)
        m_Computers.push_back(player);
}

bool TGameAnalysis::Recorded(int player) const
{
    return std::find(m_NotRecorded.begin(), m_NotRecorded.end(), player) == m_NotRecorded.end();
}

void TGameAnalysis::ThrowStarting(const TTurnEngine &engine)
{
    if (!Recorded(engine.CurrentPlayer()))
        return;
    TDecision d{SituationOf(engine), {}};
    if (const std::optional<TTurnChoice> done = ThrowDecision(d.Situation)) {
        d.Done = *done;
        m_Decisions.push_back(d);
    }
}

void TGameAnalysis::FieldChoosing(const TTurnEngine &engine, int column, int row)
{
    if (!Recorded(engine.CurrentPlayer()))
        return;
    TDecision d{SituationOf(engine), {}};
    if (const std::optional<TTurnChoice> done = FieldDecision(d.Situation, column, row)) {
        d.Done = *done;
        m_Decisions.push_back(d);
    }
}

void TGameAnalysis::FieldTakenBack(const TTurnEngine &engine, int column, int row)
{
    if (m_Decisions.empty())
        return;
    const TDecision &last = m_Decisions.back();
    if (last.Situation.Player == engine.CurrentPlayer() && last.Done.What == TTurnChoice::Kind::Field
        && last.Done.Column == column && last.Done.Row == row)
        m_Decisions.pop_back();
}

QList<TPlayerAnalysis> TGameAnalysis::Evaluate(const TStrategy &strategy, const QStringList &names) const
{
    std::map<int, TPlayerAnalysis> byPlayer;
    TAdvisor advisor(strategy);
    const auto rowOf = [this, &byPlayer, &names](int player) -> TPlayerAnalysis & {
        TPlayerAnalysis &r = byPlayer[player];
        r.Player = player;
        r.Name = player >= 0 && player < names.size() ? names[player] : QString();
        r.Computer = std::find(m_Computers.begin(), m_Computers.end(), player) != m_Computers.end();
        return r;
    };
    for (const TDecision &d : m_Decisions) {
        const TAdvice advice = advisor.Advise(d.Situation);
        const std::optional<TDecisionCost> valued = CostOf(advice, d.Done);
        if (!valued)
            continue;
        TPlayerAnalysis &r = rowOf(d.Situation.Player);
        if (r.Decisions == 0)
            r.Optimum = static_cast<double>(d.Situation.Columns.size()) * strategy.Optimum();
        ++r.Decisions;
        r.Approximate = r.Approximate || advice.Approximate;
        const double cost = valued->Cost;
        if (cost < Negligible)
            continue;
        r.PointsGivenAway += cost;
        const TCostlyDecision decision{d.Situation.Round, ChoiceText(valued->Done, advice.Approximate),
                                       ChoiceText(valued->Best, advice.Approximate), cost, d.Situation.ThrowsUsed,
                                       d.Situation.DiceLying ? FacesText(d.Situation.Faces) : QString()};
        if (cost > CostlyFrom)
            r.Costly.push_back(decision);
        if (!r.Costliest || cost > r.Costliest->Cost)
            r.Costliest = decision;
    }
    QList<TPlayerAnalysis> rows;
    for (const auto &[player, row] : byPlayer)
        rows << row;
    return rows;
}
