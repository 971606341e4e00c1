// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "play/uTTurnEngine.h"

#include <QList>
#include <QString>

// The words of a question of the turn engine, as the game window's prompt
// shows them; empty for the take-back question, whose prompt keeps its own
// text. `players`: the engine's players.
[[nodiscard]] QString QuestionText(const TTurnQuestion &question, const QList<TPlayer> &players);
