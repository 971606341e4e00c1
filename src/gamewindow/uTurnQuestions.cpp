// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamewindow/uTurnQuestions.h"

#include <QLocale>

// The question's kind picks the text; the give-up question names the player through
// players.at(question.Player), so that index must lie within `players` unless the question is the
// last one in the game.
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

QString TrainerQuestionText(const TDecisionCost &cost, bool severalColumns)
{
    // The German locale writes a decimal comma with one decimal place, so a cost of 3.14 becomes
    // "3,1", as in the header's example.
    const QString points = QLocale(QLocale::German).toString(cost.Cost, 'f', 1);
    return QStringLiteral("Ein besserer Zug bringt im Mittel %1 Punkte mehr: %2 statt %3.")
        .arg(points, ChoiceShortText(cost.Best, severalColumns), ChoiceShortText(cost.Done, severalColumns));
}
