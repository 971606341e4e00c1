// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/uGameAnalysisTable.h"

#include "records/uGameReport.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>

#include <cmath>

namespace {

// The cell openers end inside the open tag, so the text follows them directly and EndCell closes
// the cell. Cell left-aligns names and decisions, and NumberCell centres figures.
const QString Cell = QStringLiteral("      <td align = left>");
const QString NumberCell = QStringLiteral("      <td align = center>");
const QString EndCell = QStringLiteral("</td>");
// AppendGameAnalysis turns this number into the help page's file name "40310.html". It links that
// page only when the file is found in the help folder.
constexpr int HelpContextAnalysis = 40310;

// A white header cell. The caption is inserted unescaped, and in this file every caption is a
// literal.
QString Head(const QString &caption)
{
    return QStringLiteral("    <th align = center bgcolor = #FFFFFF>") + caption + QStringLiteral("</th>");
}

// Builds one summary row per person: name, decisions and points given away, then four cells for
// the costliest decision. Without such a decision, one cell spans those four, so every row matches
// the seven captions of the head.
QStringList AnalysisRow(const TPlayerAnalysis &row)
{
    // Several columns are valued one by one: the figures are estimates.
    const QString about = row.Approximate ? QStringLiteral("ca. ") : QString();
    QStringList cells{Cell + HtmlEscaped(row.Name) + EndCell,
                      NumberCell + QString::number(row.Decisions) + EndCell,
                      NumberCell + about + AnalysisPoints(row.PointsGivenAway) + EndCell};
    if (row.Costliest) {
        const TCostlyDecision &worst = *row.Costliest;
        cells << NumberCell + QString::number(worst.Round) + EndCell << Cell + HtmlEscaped(worst.Done) + EndCell
              << Cell + HtmlEscaped(worst.Best) + EndCell << NumberCell + about + AnalysisPoints(worst.Cost) + EndCell;
    } else {
        cells << QStringLiteral("      <td align = center colspan = 4>keine: jede Entscheidung war optimal</td>");
    }
    // Only the cells are built above; the row tags are added here so that the list stays one tag
    // or cell per line.
    return QStringList{QStringLiteral("    <tr>")} + cells + QStringList{QStringLiteral("    </tr>")};
}

// Opens the table, the head row and the body. The caller adds the rows and must close "</tbody>"
// and "</table>" itself.
QStringList TableHead(const QStringList &captions)
{
    QStringList head{QStringLiteral("<table border=\"1\" rules=\"all\">"), QStringLiteral("  <thead>"),
                     QStringLiteral("    <tr>")};
    for (const QString &caption : captions)
        head << Head(caption);
    return head << QStringLiteral("    </tr>") << QStringLiteral("  </thead>") << QStringLiteral("  <tbody>");
}

QString ShownName(const TPlayerAnalysis &row)
{
    // The name is escaped before the computer marker is appended, so the marker's parentheses stay
    // as they are.
    return HtmlEscaped(row.Name) + (row.Computer ? QStringLiteral(" (Computer)") : QString());
}

// "Anna: 254,6 bei bestem Spiel - 12,3 verschenkt + 4,7 Glück = 247 Punkte"
QString LuckLine(const TPlayerAnalysis &row)
{
    const QString about = row.Approximate ? QStringLiteral("ca. ") : QString();
    // The sign and the absolute value of luck are printed apart so that the line reads as
    // arithmetic. For example, a luck of -3.04 becomes "- 3,0" rather than "+ -3,0".
    const double luck = row.Luck();
    // %1 to %6 are filled by one multi-argument arg call, and the final score fills %7 through a
    // second call. Final is dereferenced unchecked, which SkillAndLuck allows only after testing
    // it.
    return QStringLiteral("<p>%1: %2%3 bei bestem Spiel im Mittel - %4 verschenkt %5 %6 Glück = %7 Punkte</p>")
        .arg(ShownName(row), about, AnalysisPoints(row.Optimum), AnalysisPoints(row.PointsGivenAway),
             luck < 0 ? QStringLiteral("-") : QStringLiteral("+"), AnalysisPoints(std::abs(luck)))
        .arg(*row.Final);
}

QStringList CostlyTable(const TPlayerAnalysis &row)
{
    // A person with no costly decision gets a single "keine" line instead of an empty table.
    if (row.Costly.empty())
        return {QStringLiteral("<p>%1: keine.</p>").arg(ShownName(row))};
    const QString about = row.Approximate ? QStringLiteral("ca. ") : QString();
    QStringList table{QStringLiteral("<p>%1:</p>").arg(ShownName(row))};
    table << TableHead({QStringLiteral("Runde"), QStringLiteral("Wurf"), QStringLiteral("Würfel"),
                        QStringLiteral("Gespielt"), QStringLiteral("Besser gewesen"), QStringLiteral("Kosten")});
    for (const TCostlyDecision &d : row.Costly) {
        // A throw number of zero or less, or an empty dice text, shows a dash in its cell.
        const QString none = QStringLiteral("–");
        table << QStringLiteral("    <tr>") << NumberCell + QString::number(d.Round) + EndCell
              << NumberCell + (d.Throw > 0 ? QString::number(d.Throw) : none) + EndCell
              << NumberCell + (d.Dice.isEmpty() ? none : d.Dice) + EndCell << Cell + HtmlEscaped(d.Done) + EndCell
              << Cell + HtmlEscaped(d.Best) + EndCell << NumberCell + about + AnalysisPoints(d.Cost) + EndCell
              << QStringLiteral("    </tr>");
    }
    return table << QStringLiteral("  </tbody>") << QStringLiteral("</table>");
}

// Per player the split of the final score, then per person the decisions
// that cost more than the noise.
QStringList SkillAndLuck(const QList<TPlayerAnalysis> &rows)
{
    QStringList lines{QStringLiteral("<H4>Können und Glück:</H4>")};
    // The explanatory paragraph follows only when at least one luck line was written. Otherwise
    // the list is cleared, which also drops the heading.
    bool anyFinal = false;
    for (const TPlayerAnalysis &row : rows) {
        if (!row.Final)
            continue;
        anyFinal = true;
        lines << LuckLine(row);
    }
    if (anyFinal)
        lines << QStringLiteral("<p>Bestes Spiel im Mittel: was fehlerfreies Spiel bei diesen Regeln im Mittel "
                                "erreicht. Glück: was die Würfel mehr (+) oder weniger (-) brachten als im Mittel.</p>");
    else
        lines.clear();
    const QString from = AnalysisPoints(TGameAnalysis::CostlyFrom);
    QStringList costly{QStringLiteral("<H4>Entscheidungen, die mehr als %1 Punkte kosteten:</H4>").arg(from)};
    bool anyPerson = false;
    for (const TPlayerAnalysis &row : rows) {
        if (row.Computer)
            continue;
        anyPerson = true;
        costly << CostlyTable(row);
    }
    // The costly-decision section appears only if some row belongs to a person. With computers
    // only, just the luck part, possibly empty, is returned.
    return anyPerson ? lines + costly : lines;
}

}  // namespace

QString AnalysisPoints(double points)
{
    // Gives one decimal with a German comma; for example, 12.34 becomes "12,3".
    return QLocale(QLocale::German).toString(points, 'f', 1);
}

void AppendGameAnalysis(QStringList &lines, const QList<TPlayerAnalysis> &rows, const QString &helpFolder)
{
    // Without rows, `lines` is left untouched.
    if (rows.isEmpty())
        return;
    bool approximate = false;
    QList<TPlayerAnalysis> people;
    for (const TPlayerAnalysis &row : rows) {
        // A single approximate row is enough to add the note on estimates once.
        approximate = approximate || row.Approximate;
        if (!row.Computer)
            people << row;
    }
    QStringList table{QStringLiteral("<H4>Spielanalyse:</H4>")};
    if (approximate)
        table << QStringLiteral("<p>Mit mehreren Spalten wird jede Spalte für sich bewertet: "
                                "die Werte sind Näherungen (ca.).</p>");
    // The summary table lists people only. If every row is a computer, the table is left out but
    // the explanations below still follow.
    if (!people.isEmpty()) {
        table << TableHead({QStringLiteral("Spieler"), QStringLiteral("Entscheidungen"),
                            QStringLiteral("Verschenkte Punkte"), QStringLiteral("Teuerste Entscheidung: Runde"),
                            QStringLiteral("Gespielt"), QStringLiteral("Besser gewesen"), QStringLiteral("Kosten")});
        for (const TPlayerAnalysis &row : people)
            table << AnalysisRow(row);
        table << QStringLiteral("  </tbody>") << QStringLiteral("</table>");
    }
    table << QStringLiteral("<p>Verschenkte Punkte: wie viele Punkte jede Entscheidung gegenüber dem bestmöglichen "
                            "Spiel im Mittel kostet, zusammengezählt.</p>");
    table << SkillAndLuck(rows);
    // The report is read in a browser, where F1 does not reach the program's help.
    const QString help = QDir(helpFolder).filePath(QStringLiteral("%1.html").arg(HelpContextAnalysis));
    // The empty check matters because QDir of an empty path is the working directory. The URL is
    // fully encoded, then HTML-escaped because it sits in a double-quoted attribute.
    if (!helpFolder.isEmpty() && QFileInfo::exists(help))
        table << QStringLiteral("<p>Mehr dazu in der Hilfe: <a href=\"%1\">Spielanalyse</a></p>")
                     .arg(HtmlEscaped(QUrl::fromLocalFile(help).toString(QUrl::FullyEncoded)));
    // The analysis is inserted before the last line that is exactly "</body>", keeping it inside
    // the body. If there is no such line, it is appended. end++ keeps the inserted lines in their
    // order.
    qsizetype end = lines.lastIndexOf(QStringLiteral("</body>"));
    if (end < 0)
        end = lines.size();
    for (const QString &line : table)
        lines.insert(end++, line);
}
