// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/uGameReport.h"

#include "play/uTTurnEngine.h"
#include "storage/uAnsiText.h"
#include "storage/uTools.h"
#include "storage/uWholeFile.h"
#include "storage/uWriteError.h"
#include "uVersion.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTime>

namespace {

// L and C open a 200-wide cell but leave the tag open, so callers add attributes or '>' and then
// the content.
const QString L = QStringLiteral("      <td align = left width = 200 ");
const QString C = QStringLiteral("      <td align = center width = 200 ");
const QString TR = QStringLiteral("    <tr>");
const QString EndTR = QStringLiteral("    </tr>");
const QString CRLF = QStringLiteral("\r\n");
const QString TableOpen = QStringLiteral("<table border=\"1\" rules=\"all\">");

QString Num(int value)
{
    return QString::number(value);
}

// Row captions are read from player 0's first column and escaped. They serve as labels for every
// column and for the settings table.
QString Caption(const TTurnEngine &engine, int row)
{
    return HtmlEscaped(engine.PlayerColumn(0, 0).Rows(row).Caption);
}

// The head of a two-column table of labels and values.
void AddInfoTableHead(QStringList &lines, const QString &heading, const QString &firstColumn)
{
    // The CRLF prefix puts "</thead>" on its own line inside the same list entry.
    lines << heading << TableOpen << QStringLiteral("  <thead>")
          << QStringLiteral("    <th align = left width = 200 bgcolor = #FFFFFF>") + firstColumn + QStringLiteral("</th>")
          << QStringLiteral("    <th align = center width = 200 bgcolor = #FFFFFF>Wert</th>")
          << CRLF + QStringLiteral("  </thead>") << QStringLiteral("  <tbody>");
}

void AddGeneralInformation(QStringList &lines, const RGameReport &report)
{
    AddInfoTableHead(lines, QStringLiteral("<H4>Allgemeine Informationen:</H4>"), QStringLiteral("Information"));
    const auto addRow = [&lines](const QString &label, const QString &value) {
        lines << TR << L + QLatin1Char('>') + label + QStringLiteral("</td>")
              << C + QLatin1Char('>') + value + QStringLiteral("</td>") << EndTR;
    };
    addRow(QStringLiteral("Spielnummer"), Num(report.GameNumber));
    addRow(QStringLiteral("Version"), QLatin1String(QuintorVersion));
    addRow(QStringLiteral("Spielstart"), report.StartTime + QStringLiteral(" Uhr "));
    // A negative PlayedMinutes means EndTime is used as given. Otherwise the start, read as HH:mm,
    // is advanced by the minutes; for example, "21:50" plus 25 gives "22:15", and QTime wraps past
    // midnight.
    const QString end = report.PlayedMinutes < 0 ? report.EndTime
                                                 : QTime::fromString(report.StartTime, QStringLiteral("HH:mm"))
                                                       .addSecs(report.PlayedMinutes * 60)
                                                       .toString(QStringLiteral("HH:mm"));
    addRow(QStringLiteral("Spieldauer"), DurationText(report.StartTime, end));
    lines << QStringLiteral("  </tbody>") << QStringLiteral("</table>") << QStringLiteral("<br>");
}

void AddGameSettings(QStringList &lines, const TTurnEngine &engine)
{
    const TTavolexSettings &rules = engine.Rules();
    AddInfoTableHead(lines, QStringLiteral("<H4>Spieleinstellungen:</H4>"), QStringLiteral("Einstellung"));
    // Each addRow call ends its row and opens the next. The row opened here is therefore filled by
    // the first call, and the last row is written by hand below without opening another.
    lines << TR;
    const auto addRow = [&lines](const QString &label, int value) {
        lines << L + QLatin1Char('>') + label + QStringLiteral("</td>")
              << C + QLatin1Char('>') + Num(value) + QStringLiteral("</td>") << EndTR << TR;
    };
    addRow(QStringLiteral("Anzahl Spalten"), rules.GameCount());
    addRow(QStringLiteral("Anzahl Würfe"), rules.DiceCount());
    addRow(QStringLiteral("Bonus ab"), rules.RuleValue(Row::UpperPoints));
    // These labels come from sheet row captions so that they match the board's wording. "Bonus ab"
    // and "Quintor" are fixed texts.
    addRow(Caption(engine, 9), rules.RuleValue(Row::UpperBonus));
    addRow(Caption(engine, 14), rules.RuleValue(Row::FullHouse));
    addRow(Caption(engine, 15), rules.RuleValue(Row::SmallStraight));
    addRow(Caption(engine, 16), rules.RuleValue(Row::LargeStraight));
    addRow(QStringLiteral("Quintor"), rules.RuleValue(Row::Quintor));
    // The value for a further Quintor is listed only when the rules allow more than one.
    if (rules.MultTavolex())
        addRow(QStringLiteral("Weiterer Quintor"), rules.RuleValue(Row::FurtherQuintor));
    lines << L + QLatin1Char('>') + Caption(engine, 25) + QStringLiteral("</td>")
          << C + QLatin1Char('>') + Num(rules.RuleValue(Row::StruckField)) + QStringLiteral("</td>") << EndTR
          << QStringLiteral("  </tbody>") << QStringLiteral("</table>") << QStringLiteral("<br>");
}

void AddGiveUps(QStringList &lines, const TTurnEngine &engine)
{
    // With no give-ups, the "Bericht" section is left out entirely.
    if (engine.GiveUps().isEmpty())
        return;
    lines << QStringLiteral("<H4>Bericht:</H4>");
    for (const RGiveUp &quit : engine.GiveUps())
        lines << HtmlEscaped(GiveUpSentence(quit)) + QStringLiteral("<br>");
}

void AddRanking(QStringList &lines, const QList<RWinnerList> &winners)
{
    lines << QStringLiteral("<H4>Endstand:</H4>") << TableOpen << QStringLiteral("  <thead>")
          << QStringLiteral("    <th align=center  width=70 bgcolor = #FFFFFF>Platz</th>")
          << QStringLiteral("    <th align=left  width=150 bgcolor = #FFFFFF>Name</th>")
          << QStringLiteral("    <th align=right width=100 bgcolor = #FFFFFF>Punkte</th>")
          << QStringLiteral("  </thead>");
    for (qsizetype i = 0; i < winners.size(); ++i) {
        const RWinnerList &w = winners[i];
        // Entries with rank -1 get no row in the ranking.
        if (w.Rank == -1)
            continue;
        // A score equal to the previous entry's leaves the rank cell empty. For example, with 150,
        // 150 and 90, only the first 150 shows its rank.
        const bool tied = i > 0 && w.Points == winners[i - 1].Points;
        lines << QStringLiteral("   <tr>")
              << (tied ? QStringLiteral("      <td align=center><br></td> ")
                       : QStringLiteral("      <td align=center>") + Num(w.Rank) + QStringLiteral(".</td> "))
              << QStringLiteral("      <td align=left>") + HtmlEscaped(w.Name) + QStringLiteral("</td>")
              << QStringLiteral("      <td align=right>") + Num(w.Points) + QStringLiteral("</td>")
              << QStringLiteral("   </tr>");
    }
    lines << QStringLiteral("</table>");
}

bool IsSumRow(int row)
{
    // These rows are drawn bold on white as sums.
    return row == 8 || row == 9 || row == 10 || row == 20 || row == 21 || row == 23;
}

// All rows of one score-sheet table in one entry: `rowStart` opens each row,
// `columns` are the score columns whose values fill it.
QString SheetRows(const TTurnEngine &engine, const QString &rowStart, const QList<const TTavolex *> &columns)
{
    QString entry;
    // Rows with an empty caption are skipped, so a sheet with fewer rows yields fewer table rows.
    // Row 9 is labelled "+ caption ?".
    for (int row = 1; row <= 23; ++row) {
        const QString caption = Caption(engine, row);
        if (caption.isEmpty())
            continue;
        const bool sum = IsSumRow(row);
        const QString a = sum ? QStringLiteral("bgcolor = #FFFFFF") : QString();
        const QString b = sum ? QStringLiteral("<b>") : QString();
        const QString label = row == 9 ? QStringLiteral("+ ") + caption + QStringLiteral(" ?") : caption;
        // All rows are built into one list entry, each starting on its own line through CRLF.
        // rowStart leaves its cell tag open for the optional background attribute.
        entry += CRLF + rowStart + a + QLatin1Char('>') + b + label + QStringLiteral("</td>");
        for (const TTavolex *column : columns) {
            // Each score column adds one cell holding its recorded value for this row.
            entry += QStringLiteral("<td align = center width = 150 ") + a + QLatin1Char('>') + b
                     + Num(column->RecordedValue(row)) + QStringLiteral("</td>");
        }
    }
    return entry + QStringLiteral("</tr>");
}

// One table for all players still in the game: a column each, headed by the escaped name, taken
// from each player's single column.
void AddOneColumnSheet(QStringList &lines, const TTurnEngine &engine)
{
    QString head = QStringLiteral("    <th align = left width = 200 bgcolor = #FFFFFF>Spieler</th>");
    QList<const TTavolex *> columns;
    const QList<TPlayer> &players = engine.Players();
    for (int p = 0; p < players.size(); ++p) {
        if (!players[p].InGame())
            continue;
        head += CRLF + QStringLiteral("    <th align = center width = 150 bgcolor = #FFFFFF>")
                + HtmlEscaped(players[p].Name()) + QStringLiteral("</th>");
        columns << &engine.PlayerColumn(p, 0);
    }
    lines << TableOpen << QStringLiteral("  <thead>") << head + CRLF + QStringLiteral("  </thead>")
          << QStringLiteral("  <tbody>")
          << SheetRows(engine, QStringLiteral("    <tr><td align = left width = 200 "), columns)
          << QStringLiteral("  </tbody>") << QStringLiteral("</table>");
}

// Each player still in the game gets a heading with name and points, and then a table with one
// column per board column ("Spalte 1" to "Spalte count"). An <hr> separates the players.
void AddSeveralColumnSheets(QStringList &lines, const TTurnEngine &engine)
{
    const int count = engine.ColumnsPerPlayer();
    const QList<TPlayer> &players = engine.Players();
    for (int p = 0; p < players.size(); ++p) {
        const TPlayer &player = players[p];
        if (!player.InGame())
            continue;
        lines << QStringLiteral("<H4>Ergebnisse von: ") + HtmlEscaped(player.Name()) + QStringLiteral(" (")
                     + Num(player.Points()) + QStringLiteral(" Punkte)</H4>")
              << TableOpen << QStringLiteral("  <thead>")
              << QStringLiteral("    <th align = left width = 200 bgcolor = #FFFFFF>Feld</th>");
        QList<const TTavolex *> columns;
        for (int c = 0; c < count; ++c) {
            lines << QStringLiteral("    <th align = center width = 150 bgcolor = #FFFFFF>Spalte ") + Num(c + 1)
                         + QStringLiteral("</th>");
            columns << &engine.PlayerColumn(p, c);
        }
        lines << QStringLiteral("  </thead>") << QStringLiteral("  <tbody>")
              << SheetRows(engine, QStringLiteral("    <tr><td align=left width=200 "), columns)
              << QStringLiteral("  </tbody>") << QStringLiteral("</table>") << QStringLiteral("<hr>");
    }
}

}  // namespace

QString ReportStamp(const QDateTime &when)
{
    // The stamp has minute resolution, so two reports written in the same minute share it.
    // SaveGameReport then tries numbered names.
    return when.toString(QStringLiteral("yyyyMMdd_HHmm"));
}

QString ReportFileName(const QString &dataFolder, const QDateTime &when)
{
    // The data folder is concatenated directly, so it must already end with a separator.
    return dataFolder + QStringLiteral("Spiel_") + ReportStamp(when) + QStringLiteral(".html");
}

QString ReportHeadingDate(const QDate &date)
{
    // Gives a German long date with the full month name.
    return QLocale(QLocale::German).toString(date, QStringLiteral("dd. MMMM yyyy"));
}

// Escapes the four characters <, >, & and ", so the result fits both element text and
// double-quoted attributes. The reserve is a lower bound, since escapes only lengthen the text.
QString HtmlEscaped(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '<': escaped += QStringLiteral("&lt;"); break;
        case '>': escaped += QStringLiteral("&gt;"); break;
        case '&': escaped += QStringLiteral("&amp;"); break;
        case '"': escaped += QStringLiteral("&quot;"); break;
        default: escaped += c;
        }
    }
    return escaped;
}

// Writes the sections in fixed order. "</body>" ends up as a line of its own, which
// AppendGameAnalysis looks for when inserting the analysis.
QStringList GameReportLines(const TTurnEngine &engine, const RGameReport &report)
{
    QStringList lines;
    // The head declares windows-1252, and GameReportBytes converts every line with ToAnsi before
    // writing.
    lines << QStringLiteral("<html>") << QStringLiteral("<head>")
          << QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">")
          << QStringLiteral("<title>Quintor ") + ReportStamp(report.Written) + QStringLiteral("</title>")
          << QStringLiteral("</head>") << QStringLiteral("<body>")
          << QStringLiteral("<H3>Spielbericht vom ") + ReportHeadingDate(report.Written.date())
                 + QStringLiteral("</H3><br>");
    AddGeneralInformation(lines, report);
    AddGameSettings(lines, engine);
    AddGiveUps(lines, engine);
    AddRanking(lines, report.Winners);
    lines << QStringLiteral("<H4>Ergebnisse:</H4>");
    // With more than one column per player, each player gets their own table. Otherwise all
    // players share one table.
    if (engine.ColumnsPerPlayer() > 1)
        AddSeveralColumnSheets(lines, engine);
    else
        AddOneColumnSheet(lines, engine);
    lines << QStringLiteral("</body>") << QStringLiteral("</html>");
    return lines;
}

QByteArray GameReportBytes(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += ToAnsi(line) + "\r\n";
    return bytes;
}

QString SaveGameReport(const QString &dataFolder, const QDateTime &when, const QString &own,
                       const QStringList &lines)
{
    const QString first = ReportFileName(dataFolder, when);
    // The folder is created first so that creating the file below does not fail for lack of it.
    QDir().mkpath(QFileInfo(first).absolutePath());
    const QByteArray bytes = GameReportBytes(lines);
    const QString stem = first.chopped(5);  // without ".html"
    // Enough for every game finished in one minute; the bound only keeps a
    // folder full of odd names from being searched for ever.
    constexpr int MaxSuffix = 1000;
    // Tries the plain name first, then "_2", "_3" and so on. The file this game wrote before
    // (`own`) is overwritten. Any other name that CreateWholeFile refuses is passed over for the
    // next.
    for (int n = 1; n <= MaxSuffix; ++n) {
        const QString name = n == 1 ? first : stem + QLatin1Char('_') + QString::number(n) + QStringLiteral(".html");
        if (name == own) {
            WriteWholeFile(name, bytes);
            return name;
        }
        if (CreateWholeFile(name, bytes))
            return name;
    }
    // Once all 1000 names are used, the error names the first file name.
    throw EWriteError(first);
}
