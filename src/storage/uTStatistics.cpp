// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "storage/uTStatistics.h"

#include "rules/uTTavolex.h"
#include "storage/uIniFile.h"
#include "storage/uTGameRecords.h"

#include <QFileInfo>

namespace {

// PlayerEntry writes only these 25 rows, so every entry holds 25 "value|" pieces.
constexpr int EntryRows = 25;  // rows 0-24; row 25 only carries a rule value

// Seats 0 to MaxPlayers - 1 give the keys "Player0", "Player1" and so on.
QString PlayerKey(int n)
{
    return QLatin1String(StatsKey::PlayerPrefix) + QString::number(n);
}

// Doubling each quote lets QuotedField read the text back unchanged; for example a"b is written as
// "a""b".
QString Quoted(const QString &text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

// Any control character counts as a blank, so tabs and line ends separate fields just as spaces
// do.
bool IsBlank(QChar c)
{
    return c.unicode() <= ' ';
}

// Reads a quoted field starting at text[i] == '"'; i ends after the close.
QString QuotedField(const QString &text, qsizetype &i)
{
    QString field;
    ++i;
    // Most fields hold no doubled quote: one copy, no appending.
    const qsizetype close = text.indexOf(QLatin1Char('"'), i);
    // The first quote closes the field when no second quote follows it. That covers a field with
    // no doubled quote, which is then copied in one piece.
    if (close >= 0 && (close + 1 == text.size() || text[close + 1] != QLatin1Char('"'))) {
        field = text.mid(i, close - i);
        i = close + 1;
        return field;
    }
    // Each "" adds one quote and reading goes on; for example "a""b" gives a"b.
    while (i < text.size()) {
        const qsizetype quote = text.indexOf(QLatin1Char('"'), i);
        if (quote < 0) {  // an unclosed quote runs to the end
            field += QStringView(text).mid(i);
            i = text.size();
            break;
        }
        field += QStringView(text).mid(i, quote - i);
        i = quote + 1;
        // A single quote ends the field. Text that directly follows it, as in "ab"cd, is read by
        // CommaFields as a field of its own.
        if (i >= text.size() || text[i] != QLatin1Char('"'))
            break;
        field += QLatin1Char('"');
        ++i;
    }
    return field;
}

// An unquoted field stops at a blank as well as at a comma, so a b gives the two fields a and b.
QString PlainField(const QString &text, qsizetype &i)
{
    const qsizetype start = i;
    while (i < text.size() && !IsBlank(text[i]) && text[i] != QLatin1Char(','))
        ++i;
    return text.mid(start, i - start);
}

void SkipBlanks(const QString &text, qsizetype &i)
{
    while (i < text.size() && IsBlank(text[i]))
        ++i;
}

}  // namespace

TStatistics::TStatistics(const QString &dataFolder)
    : m_FileName(dataFolder + QStringLiteral("Stats.ini"))
{
}

const QString &TStatistics::PlayerEntries(int index) const
{
    return m_PlayerEntries.at(static_cast<std::size_t>(index));
}

void TStatistics::SetPlayerEntries(int index, const QString &entry)
{
    m_PlayerEntries.at(static_cast<std::size_t>(index)) = entry;
}

void TStatistics::SaveGame() const
{
    // Each game is stored under a section named by its game number, so saving the same number
    // again reuses that section.
    const QString section = QString::number(m_GameNumber);
    TIniFile ini(m_FileName);
    ini.BeginUpdate();
    ini.WriteInteger(section, QLatin1String(StatsKey::DiceCount), m_DiceCount);
    ini.WriteInteger(section, QLatin1String(StatsKey::GameCount), m_GameCount);
    ini.WriteString(section, QLatin1String(StatsKey::GameDate), m_GameDate);
    ini.WriteString(section, QLatin1String(StatsKey::Scores), m_Scores);
    ini.WriteString(section, QLatin1String(StatsKey::GameReport), m_GameReport);
    // A key is written for every seat, including empty ones, so all player keys of the section are
    // rewritten.
    for (int n = 0; n < MaxPlayers; ++n) {
        const QString &entry = m_PlayerEntries.at(static_cast<std::size_t>(n));
        ini.WriteString(section, PlayerKey(n), entry.isEmpty() ? QStringLiteral("NIL") : entry);
    }
    if (!m_GivenAway.isEmpty())
        ini.WriteString(section, QLatin1String(StatsKey::GivenAway), m_GivenAway);
    ini.EndUpdate();
}

void TStatistics::LoadForPlayer(const QString &profileFileName)
{
    m_Items = TGameRecords::GamesOf(m_FileName, profileFileName);
}

QString TStatistics::CommaField(const QString &text, int index)
{
    // QStringList::value returns an empty string for an index out of range, including a negative
    // one.
    return CommaFields(text).value(index);
}

QStringList TStatistics::CommaFields(const QString &text)
{
    QStringList fields;
    qsizetype i = 0;
    SkipBlanks(text, i);
    while (i < text.size()) {
        fields.append(text[i] == QLatin1Char('"') ? QuotedField(text, i) : PlainField(text, i));
        SkipBlanks(text, i);
        // For "a,,b", the empty PlainField read at the second comma yields the list a, "", b.
        if (i < text.size() && text[i] == QLatin1Char(',')) {
            ++i;
            // Only a comma at the very end counts here: "a," gives a and "", but "a, " gives just
            // a.
            if (i == text.size())
                fields.append(QString());  // a trailing comma ends an empty field
            SkipBlanks(text, i);
        }
    }
    return fields;
}

QString GameDateText(const QString &gameDate)
{
    // For example, "202405171830" gives "17.05.2024", while a seven-character value gives the
    // placeholder.
    if (gameDate.size() < 8)
        return QStringLiteral("??.??.????");
    // Built in place: the statistics view formats thousands of dates.
    const QStringView date(gameDate);
    QString text;
    text.reserve(10);
    text.append(date.sliced(6, 2)).append(QLatin1Char('.')).append(date.sliced(4, 2)).append(QLatin1Char('.'));
    return text.append(date.first(4));
}

QString PlayerEntry(const QString &name, const QString &profileFileName, int points, const TTavolex &column)
{
    QString rows;
    for (int row = 0; row < EntryRows; ++row)
        rows += QString::number(column.RecordedValue(row)) + QLatin1Char('|');
    // The profile name keeps only its file name, so a path such as data/Player1.qtp is stored as
    // Player1.qtp.
    return Quoted(name) + QLatin1Char(',') + Quoted(QFileInfo(profileFileName).fileName()) + QLatin1Char(',')
           + Quoted(QString::number(points)) + QLatin1Char(',') + Quoted(rows);
}
