// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamewindow/uTurnQuestions.h"

QString QuestionText(const TTurnQuestion &question, const QList<TPlayer> &players)
{
    switch (question.What) {
    case TTurnQuestion::Kind::Strike:
        return QStringLiteral("Wollen Sie das Feld streichen ?");
    case TTurnQuestion::Kind::TakeBack:
        return QString();
    case TTurnQuestion::Kind::GiveUp:
        if (question.LastInGame)
            return QStringLiteral("Wenn dieser Spieler gelöscht wird, endet das Spiel");
        return QStringLiteral("Will ") + players.at(question.Player).Name() + QStringLiteral(" wirklich aufhören ?");
    }
    return QString();
}
