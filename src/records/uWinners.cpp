// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/uWinners.h"

#include <utility>

QList<RWinnerList> CollectWinners(const QList<TPlayer> &players)
{
    QList<RWinnerList> winners;
    for (qsizetype i = players.size() - 1; i >= 0; --i) {
        const TPlayer &player = players[i];
        if (player.InGame())
            winners.append(RWinnerList{player.Points(), player.Name(), -1, player.DiceType()});
    }
    return winners;
}

void SortWinners(QList<RWinnerList> &winners)
{
    // Each pass moves the lowest points among entries 0..n to position n, and a strict < never
    // swaps equal points. Example: 180, 250, 250 becomes 250, 180, 250, then 250, 250, 180. A list
    // of zero or one entry skips the loop.
    for (qsizetype n = winners.size() - 1; n >= 1; --n)
        for (qsizetype i = 0; i < n; ++i)
            if (winners[i].Points < winners[i + 1].Points)
                std::swap(winners[i], winners[i + 1]);
}

void RankWinners(QList<RWinnerList> &winners)
{
    for (qsizetype k = 0; k < winners.size(); ++k) {
        // Only the previous entry is compared, so the list must already be sorted: 300, 200, 200,
        // 200 gives 1, 2, 2, 2.
        const bool tied = k > 0 && winners[k].Points == winners[k - 1].Points;
        winners[k].Rank = tied ? winners[k - 1].Rank : static_cast<int>(k) + 1;
    }
}

QString WinnerLabelText(const QString &current, int rank, int points, const QString &name)
{
    if (current == QStringLiteral("."))
        return QStringLiteral("%1. mit %2 Punkten \r\n").arg(rank).arg(points) + name;
    QString text = current;
    // Only the first line is looked at: a name such as "Jeweils Meier" must
    // not pass for a place already shared.
    if (!text.section(QStringLiteral("\r\n"), 0, 0).contains(QStringLiteral("jeweils"))) {
        // Example: "2. mit 200 Punkten \r\nX" plus Y becomes "2. mit jeweils 200 Punkten \r\nX,
        // Y"; a third player finds "jeweils" on the first line and is only appended.
        const qsizetype at = text.indexOf(QStringLiteral("mit "));
        if (at >= 0)
            text.replace(at, 4, QStringLiteral("mit jeweils "));
    }
    return text + QStringLiteral(", ") + name;
}
