// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "play/uTTurnEngine.h"
#include "strategy/uTAdvisor.h"

#include <QList>
#include <QString>

// The words of a question of the turn engine, as the game window's prompt
// shows them; empty for the take-back question, whose prompt keeps its own
// text. `players`: the engine's players.
[[nodiscard]] QString QuestionText(const TTurnQuestion &question, const QList<TPlayer> &players);

// The trainer's question before a costly decision: "Ein besserer Zug bringt
// im Mittel 3,1 Punkte mehr: Kl. Straße (30) statt Dreierpasch (16)."
[[nodiscard]] QString TrainerQuestionText(const TDecisionCost &cost, bool severalColumns);
