// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "strategy/uComputerPacer.h"

#include "play/uTTurnEngine.h"
#include "storage/uTMainApplication.h"
#include "strategy/uTStrategy.h"

TComputerPacer::TComputerPacer(TTurnEngine &engine, const TMainApplication &settings)
    : m_Engine(engine), m_Settings(settings)
{
}

TComputerPacer::~TComputerPacer() = default;

TStrength TComputerPacer::StrengthOfPlayer(int player) const
{
    const QList<TPlayer> &players = m_Engine.Players();
    // Indices outside the player list count as a person, so no computer ever acts for an invalid
    // current player.
    return player >= 0 && player < players.size() ? StrengthOf(players[player].Computer()) : TStrength::Person;
}

bool TComputerPacer::HasComputers() const
{
    for (int p = 0; p < m_Engine.Players().size(); ++p) {
        if (StrengthOfPlayer(p) != TStrength::Person)
            return true;
    }
    return false;
}

bool TComputerPacer::HasPeople() const
{
    for (int p = 0; p < m_Engine.Players().size(); ++p) {
        if (StrengthOfPlayer(p) == TStrength::Person)
            return true;
    }
    return false;
}

bool TComputerPacer::ComputerOnTurn() const
{
    // Once the game is over, no one is on turn for the pacer.
    return !m_Engine.GameOver() && StrengthOfPlayer(m_Engine.CurrentPlayer()) != TStrength::Person;
}

void TComputerPacer::SetStrategy(std::shared_ptr<const TStrategy> strategy)
{
    m_Strategy = std::move(strategy);
    // The loop stops at the size of m_Turns (four). People get no turn object, and neither does
    // any player while the strategy is null; Frame treats a missing turn object as nothing to do.
    for (int p = 0; p < m_Engine.Players().size() && p < static_cast<int>(m_Turns.size()); ++p) {
        const TStrength strength = StrengthOfPlayer(p);
        auto &turn = m_Turns[static_cast<std::size_t>(p)];
        turn = strength == TStrength::Person || !m_Strategy
            ? nullptr
            : std::make_unique<TComputerTurn>(*m_Strategy, strength, m_Random);
    }
}

int TComputerPacer::Interval() const
{
    // Only the setting value 2 gives the full pause of 30 frames; any other value gives 15.
    return m_Settings.AnimateCup() == 2 ? FramesBetweenActions : FramesWithoutCupAnimation;
}

bool TComputerPacer::Frame()
{
    const auto player = static_cast<std::size_t>(m_Engine.CurrentPlayer());
    // Because the count is reset here, a computer's first action comes a full Interval after its
    // turn begins.
    if (!ComputerOnTurn() || player >= m_Turns.size() || !m_Turns[player]) {
        m_Frames = 0;
        return false;
    }
    // With an Interval of 30, the action falls on the 30th frame after the last reset.
    if (++m_Frames < Interval())
        return false;
    const TComputerAction action = m_Turns[player]->Next(m_Engine);
    // Waiting (the dice roll) starts the count anew: the next action comes
    // a pause after the dice have come to rest.
    m_Frames = 0;
    if (action.What == TComputerAction::Kind::Wait)
        return false;
    // Every action other than waiting goes through the engine, and the count already restarted for
    // the next action.
    m_Turns[player]->Perform(m_Engine, action);
    return true;
}
