// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "play/uGiveUpSentence.h"

#include <QRegularExpression>

namespace {
const QString AfterName = QStringLiteral(" hat das Spiel mit ");
const QString AfterPoints = QStringLiteral(" Punkten in der ");
const QString AfterRound = QLatin1Char('.') + QLatin1String(GiveUpSentenceEnd);
}  // namespace

QString GiveUpSentence(const RGiveUp &giveUp)
{
    // One arg call: chained ones would read a "%2" in the name as a place.
    return (QStringLiteral("%1") + AfterName + QStringLiteral("%2") + AfterPoints + QStringLiteral("%3") + AfterRound)
        .arg(giveUp.Name, QString::number(giveUp.Points), QString::number(giveUp.Round));
}

std::optional<RGiveUp> ParseGiveUpSentence(const QString &sentence)
{
    // Greedy: a name that holds the sentence itself is the whole name.
    static const QRegularExpression Sentence(QStringLiteral("^(.*)") + QRegularExpression::escape(AfterName)
                                             + QStringLiteral("(-?\\d+)") + QRegularExpression::escape(AfterPoints)
                                             + QStringLiteral("(\\d+)") + QRegularExpression::escape(AfterRound)
                                             + QLatin1Char('$'));
    const QRegularExpressionMatch match = Sentence.match(sentence);
    if (!match.hasMatch())
        return std::nullopt;
    return RGiveUp{match.captured(1), match.captured(2).toInt(), match.captured(3).toInt()};
}
