// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "play/uTTurnEngine.h"
#include "strategy/uTAdvisor.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

class TStrategy;

// A decision that gave points away.
struct TCostlyDecision {
    int Round = 0;     // 1-based
    QString Done;      // ChoiceText of what was done
    QString Best;      // ChoiceText of the best choice
    double Cost = 0;   // expected points given away
    int Throw = 0;     // throws made in the turn before it (0: before the first)
    QString Dice = {}; // FacesText of the throw lying; empty before the first
};

// One row of the report's "Spielanalyse" table.
struct TPlayerAnalysis {
    int Player = 0;              // index in the game's player list
    QString Name;
    int Decisions = 0;           // keeps and entries
    double PointsGivenAway = 0;  // sum over them of best expected minus chosen expected
    std::optional<TCostlyDecision> Costliest;  // none when no decision cost anything
    std::vector<TCostlyDecision> Costly;       // those above CostlyFrom, in the order played
    double Optimum = 0;          // expected final score of empty sheets under optimal play
    bool Approximate = false;    // several columns per player
    bool Computer = false;       // see TGameAnalysis::SetComputer
    // The final score, set by the caller when the player finished the game.
    std::optional<int> Final;

    // What the dice gave beyond the mean: the final score less what optimal
    // play expects, with the points given away added back.
    [[nodiscard]] double Luck() const { return Final ? *Final - Optimum + PointsGivenAway : 0.0; }
};

// Records the decisions of the players as the turn engine reports them
// (TTurnEngine::SetObserver) and values them against optimal play. A keep is
// the dice held when the cup is thrown again; an entry is a field chosen
// (a taken-back entry is forgotten). Recording needs no solved strategy.
class TGameAnalysis : public ITurnObserver {
public:
    // Decisions that cost more than this are listed one by one: below it
    // lies the noise of a game.
    static constexpr double CostlyFrom = 0.2;


    // Records every player until SetRecorded says otherwise.
    void SetRecorded(int player, bool recorded);
    // Marks the rows of a computer player (the report lists their decisions apart).
    void SetComputer(int player, bool computer);

    void ThrowStarting(const TTurnEngine &engine) override;
    void FieldChoosing(const TTurnEngine &engine, int column, int row) override;
    void FieldTakenBack(const TTurnEngine &engine, int column, int row) override;

    // One row per recorded player who made a decision, in player order.
    // `names` gives the players' names by index (missing: empty). Needs the
    // solved strategy of the game's rule set (unsolved: no rows).
    [[nodiscard]] QList<TPlayerAnalysis> Evaluate(const TStrategy &strategy,
                                                  const QStringList &names) const;

    // A decision as recorded: the situation and what was done.
    struct TDecision {
        TTurnSituation Situation;
        TTurnChoice Done;
    };
    [[nodiscard]] const std::vector<TDecision> &Decisions() const noexcept { return m_Decisions; }

    // The decisions as lines of numbers, one each, for the save of a game in
    // progress; made once per decision, so taking them costs nothing.
    [[nodiscard]] const QList<QByteArray> &DecisionLines() const noexcept { return m_Lines; }
    // A continued game's decisions; false, and nothing kept, when a line is no decision.
    bool RestoreDecisions(const QList<QByteArray> &lines);

private:
    [[nodiscard]] bool Recorded(int player) const;
    void Add(const TDecision &decision);

    std::vector<TDecision> m_Decisions;
    QList<QByteArray> m_Lines;  // m_Decisions encoded
    std::vector<int> m_NotRecorded;
    std::vector<int> m_Computers;
};
