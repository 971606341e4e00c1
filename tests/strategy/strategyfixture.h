// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "play/uTTurnEngine.h"
#include "rules/uTTavolex.h"
#include "storage/uTPlayer.h"
#include "support/playersnamed.h"
#include "support/rules.h"

#include <QList>
#include <QStringList>

// What the strategy tests share: rule sets, players and a roll played out.
namespace StrategyFixture {
inline constexpr int W = 900;
inline constexpr int H = 600;

// The frame loop's part of a throw: the dice roll to rest and are evaluated.
inline void rollToRest(TTurnEngine &engine)
{
    engine.RollToRest();
    engine.EvaluateIfPending();
}
}  // namespace StrategyFixture
