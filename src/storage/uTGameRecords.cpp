// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "storage/uTGameRecords.h"

#include "play/uGiveUpSentence.h"
#include "rules/uTTavolex.h"
#include "storage/uAnsiText.h"
#include "storage/uIniFile.h"
#include "storage/uReportNames.h"
#include "storage/uTStatistics.h"
#include "storage/uWholeFile.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <tuple>

namespace {

// The thirteen fields of a column: rows 1-6 and 12-18.
constexpr std::array<int, 13> FieldRows{1, 2, 3, 4, 5, 6, 12, 13, 14, 15, 16, 17, 18};
// Only the lines above the ranking can hold give-up lines.
constexpr std::size_t ReportHeadBytes = 16384;
// Each read asks for at most this much, and the ranking is searched after each read, so a report
// whose ranking comes early costs few reads.
constexpr std::size_t ReportChunkBytes = 4096;

bool IsEmptySeat(const QString &entry)
{
    // An empty seat is an empty entry or "NIL" in any case.
    return entry.isEmpty() || entry.compare(QLatin1String("NIL"), Qt::CaseInsensitive) == 0;
}

// A decimal whole number with blanks around it, as toInt reads it, without
// its general machinery: a record holds a hundred of them.
bool ReadWhole(QStringView text, int &value)
{
    // Trimming happens only when there is a blank at either end.
    if (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()))
        text = text.trimmed();
    // One sign at most: "+-5" fails because the '-' left after the '+' is no digit.
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.mid(1);
    // Ten digits cannot overflow the 64-bit sum, since at most 9999999999 is reached; a lone sign
    // leaves nothing and fails.
    if (text.isEmpty() || text.size() > 10)
        return false;
    qint64 number = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
        number = number * 10 + (c.unicode() - '0');
    }
    number = negative ? -number : number;
    // "2147483648" is refused, while "-2147483648" is accepted.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(number);
    return true;
}

void ReadSheet(const QString &text, RRecordedPlayer &player)
{
    // 25 values, each followed by a bar, leave one empty part at the end.
    const QStringView rest(text);
    qsizetype start = 0;
    // The first part without a bar or without a whole number stops reading; the values read so far
    // stay in Sheet and HasSheet stays false.
    for (int part = 0; part < RRecordedPlayer::SheetRows; ++part) {
        const qsizetype bar = std::find(rest.begin() + start, rest.end(), u'|') - rest.begin();
        if (bar == rest.size() || !ReadWhole(rest.sliced(start, bar - start), player.Sheet[static_cast<std::size_t>(part)]))
            return;
        start = bar + 1;
    }
    // A sheet counts only when the last bar ends the text; anything after it leaves HasSheet
    // false.
    player.HasSheet = start == rest.size();
}

// An entry as the INI layer returns it (outer quotes removed); empty when
// its points are no whole number, as the statistics list reads it.
std::optional<RRecordedPlayer> ReadEntry(const QString &entry)
{
    // CommaFields reads the quoted form, so the quotes removed by the INI layer are put back;
    // field 0 is the name, 1 the profile file, 2 the points and 3 the sheet.
    const QStringList fields = TStatistics::CommaFields(QLatin1Char('"') + entry + QLatin1Char('"'));
    RRecordedPlayer player;
    bool ok = false;
    // An entry with fewer than three fields gives an empty points text, which toInt refuses.
    player.Points = fields.value(2).toInt(&ok);
    if (!ok)
        return std::nullopt;
    player.Name = fields.value(0);
    player.ProfileFile = fields.value(1);
    ReadSheet(fields.value(3), player);
    return player;
}

// The keys of a section as the statistics write them; the first of a
// repeated key counts, as it does for every reader of the file.
struct TSectionValues {
    std::array<std::optional<QString>, TStatistics::MaxPlayers> Players;
    std::optional<QString> DiceCount, GameCount, GameDate, Scores, GameReport, GivenAway;

    // A pair line of the section; values are decoded only when kept.
    void Take(const TIniFile::RLine &line)
    {
        using TSlot = std::optional<QString> TSectionValues::*;
        // The folded keys are built once, on the first call.
        static const QString PlayerPrefix = TIniFile::FoldedName(QLatin1String(StatsKey::PlayerPrefix));
        static const std::array<std::pair<QString, TSlot>, 6> Keys{{
            {TIniFile::FoldedName(QLatin1String(StatsKey::DiceCount)), &TSectionValues::DiceCount},
            {TIniFile::FoldedName(QLatin1String(StatsKey::GameCount)), &TSectionValues::GameCount},
            {TIniFile::FoldedName(QLatin1String(StatsKey::GameDate)), &TSectionValues::GameDate},
            {TIniFile::FoldedName(QLatin1String(StatsKey::Scores)), &TSectionValues::Scores},
            {TIniFile::FoldedName(QLatin1String(StatsKey::GameReport)), &TSectionValues::GameReport},
            {TIniFile::FoldedName(QLatin1String(StatsKey::GivenAway)), &TSectionValues::GivenAway},
        }};
        const QString key = TIniFile::FoldedKey(line.Key);
        std::optional<QString> *slot = nullptr;
        // A player key is the prefix plus exactly one character, whose digit gives the seat
        // (prefix + "3" is seat 3); a non-digit or a seat of MaxPlayers or more is left out.
        if (key.size() == PlayerPrefix.size() + 1 && key.startsWith(PlayerPrefix)) {
            const int seat = key.back().unicode() - '0';
            if (seat >= 0 && seat < TStatistics::MaxPlayers)
                slot = &Players[static_cast<std::size_t>(seat)];
        } else {
            const auto known = std::find_if(Keys.cbegin(), Keys.cend(), [&key](const auto &k) { return k.first == key; });
            if (known != Keys.cend())
                slot = &(this->*(known->second));
        }
        // Only the first value of a key is kept, and only then is it decoded from ANSI and
        // unquoted.
        if (slot && !*slot)
            *slot = TIniFile::Unquoted(FromAnsi(line.Value));
    }
};

// ReadInteger's reading: a decimal whole number, otherwise the default.
int WholeNumber(const std::optional<QString> &text, int def)
{
    bool ok = false;
    // A missing key and an unreadable one both give `def`: " 12 " gives 12, "12a" gives `def`.
    const int value = text ? text->trimmed().toInt(&ok, 10) : def;
    return ok ? value : def;
}

// Bonus threshold and struck value of a game's "Scores", looked up once per
// distinct text: nearly every game is played with the same rules.
class TRuleValues {
public:
    std::pair<int, int> Of(const QString &scores)
    {
        auto known = m_Known.constFind(scores);
        if (known == m_Known.cend()) {
            // The first time a Scores text is seen, both values are parsed; each later game with
            // the same text uses the cached pair.
            known = m_Known.insert(
                scores, {TTavolexSettings::ParseRuleValue(scores, Row::UpperPoints, DefaultRuleValue(Row::UpperPoints)),
                         TTavolexSettings::ParseRuleValue(scores, Row::StruckField, DefaultRuleValue(Row::StruckField))});
        }
        return *known;
    }

private:
    QHash<QString, std::pair<int, int>> m_Known;
};

// Every first section of a name, with its values, as every reader of the
// file takes them: later sections repeating a name are left out.
void ForEachSection(QByteArrayView bytes, const std::function<void(const QString &, const TSectionValues &)> &visit)
{
    // Folded names of the sections already opened; a later header with one of these names opens
    // nothing, so its pairs are dropped until a new name follows.
    QSet<QString> sections;
    std::optional<std::pair<QString, TSectionValues>> open;
    // close hands over the pending section; it runs at every header and once after the last line,
    // so the last section is visited too.
    const auto close = [&] {
        if (open)
            visit(open->first, open->second);
        open.reset();
    };
    TIniFile::ForEachLine(bytes, [&](const TIniFile::RLine &line) {
        if (line.Header) {
            close();
            const QString name = FromAnsi(line.Name);
            const QString folded = TIniFile::FoldedName(name);
            if (!sections.contains(folded)) {
                sections.insert(folded);
                open.emplace(name, TSectionValues{});
            }
        } else if (open && line.IsPair()) {
            // Pairs before the first header or inside a repeated section are dropped.
            open->second.Take(line);
        }
    });
    close();
}

QByteArray StatsBytes(const QString &fileName)
{
    QFile file(fileName);
    // A file that cannot be opened gives no bytes and so no sections.
    return OpenForReading(file) ? file.readAll() : QByteArray();
}

// A seat's points given away; none when empty or no sensible number (a
// hand-edited file).
std::optional<double> GivenAwayOf(const QString &text)
{
    bool ok = false;
    const double points = text.trimmed().toDouble(&ok);
    // NaN, infinities, negatives and values above 1e6 are refused: "12.5" gives 12.5, an empty
    // text gives nothing.
    if (!ok || !std::isfinite(points) || points < 0 || points > 1e6)
        return std::nullopt;
    return points;
}

std::optional<RGameRecord> ReadGame(const QString &section, const TSectionValues &values, TRuleValues &rules)
{
    RGameRecord game;
    bool ok = false;
    // A section whose name is no whole number is no game.
    game.GameNumber = section.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    // The given-away list is indexed by seat; a seat beyond its end gets an empty text and so no
    // value.
    const QStringList givenAway = values.GivenAway ? values.GivenAway->split(QLatin1Char(',')) : QStringList();
    for (std::size_t seat = 0; seat < values.Players.size(); ++seat) {
        const std::optional<QString> &entry = values.Players[seat];
        // Empty seats are skipped, so Players has no gaps, yet the given-away value is still taken
        // by seat index.
        if (!entry || IsEmptySeat(*entry))
            continue;
        std::optional<RRecordedPlayer> player = ReadEntry(*entry);
        // Without every player's points the game cannot be ranked.
        if (!player)
            return std::nullopt;
        player->GivenAway = GivenAwayOf(givenAway.value(static_cast<qsizetype>(seat)));
        game.Players.append(*player);
    }
    // A game without a single seated player is left out.
    if (game.Players.isEmpty())
        return std::nullopt;
    game.DiceCount = WholeNumber(values.DiceCount, 0);
    game.GameCount = WholeNumber(values.GameCount, 0);
    game.DateText = GameDateText(values.GameDate.value_or(QString()));
    game.GameReport = values.GameReport.value_or(QStringLiteral("n.V."));
    // A missing Scores key is parsed as an empty text.
    std::tie(game.BonusThreshold, game.StruckValue) = rules.Of(values.Scores.value_or(QString()));
    return game;
}

int SheetValue(const RRecordedPlayer &player, int row)
{
    return player.Sheet[static_cast<std::size_t>(row)];
}

// A player who gave up left a field open, which the entry writes as 0; with
// no 0 in the recorded column (and only one column) nobody gave up.
bool MayHaveGivenUp(const RGameRecord &game)
{
    // With more than one column, the recorded sheet alone cannot rule out a give-up.
    if (game.GameCount > 1)
        return true;
    return std::any_of(game.Players.cbegin(), game.Players.cend(), [](const RRecordedPlayer &p) {
        // A player without a readable sheet also leads to a search of the report.
        return !p.HasSheet
               || std::any_of(FieldRows.cbegin(), FieldRows.cend(), [&p](int row) { return SheetValue(p, row) == 0; });
    });
}

QString HtmlUnescaped(QString text)
{
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    // "&amp;" is replaced last, so "&amp;lt;" becomes "&lt;" and not "<".
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// The start of a report up to its ranking, read into `buffer` in small
// steps: the ranking follows the rule tables within the first kilobytes.
// Plain system calls and one buffer for all, since thousands of reports may
// be looked into; a link is not followed, and a folder, a pipe or a device
// gives nothing (a pipe is also opened without waiting for a writer, should
// one take the report's place after the check).
QByteArrayView ReportHead(const QString &reportPath, std::array<char, ReportHeadBytes> &buffer)
{
    static constexpr QByteArrayView Ranking("<H4>Endstand:");
    if (!IsRegularFile(reportPath))
        return {};
    const int fd =
        ::open(QFile::encodeName(reportPath).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::size_t size = 0;
    while (size < buffer.size()) {
        const ssize_t got = ::read(fd, buffer.data() + size, std::min(ReportChunkBytes, buffer.size() - size));
        // At end of file (0) or on an error (negative), the bytes read so far are kept.
        if (got <= 0)
            break;
        // The search restarts Ranking.size() bytes before the old end, so a marker split between
        // two reads is still found: after 4096 bytes with a 13-byte marker, from 4083.
        const std::size_t searchFrom = size > static_cast<std::size_t>(Ranking.size()) ? size - Ranking.size() : 0;
        size += static_cast<std::size_t>(got);
        const qsizetype ranking = QByteArrayView(buffer.data(), size).indexOf(Ranking, searchFrom);
        if (ranking >= 0) {
            // The head ends where the ranking begins, so the ranking itself is excluded.
            size = static_cast<std::size_t>(ranking);
            break;
        }
    }
    ::close(fd);
    // The view points into the caller's buffer and holds only until that buffer is read into
    // again.
    return QByteArrayView(buffer.data(), size);
}

// Name and points of every give-up line of a report. Most reports hold
// none: the bytes are searched first, only a found line is decoded.
QList<std::pair<QString, int>> GiveUpLines(const QString &reportPath)
{
    // The report writes each sentence HTML-escaped on a line of its own.
    static const QByteArray Marker = QByteArray(GiveUpSentenceEnd) + "<br>";
    // One buffer serves every call, so each head is used up before the next call overwrites it;
    // the names found are copied into QStrings.
    static std::array<char, ReportHeadBytes> buffer;
    const QByteArrayView head = ReportHead(reportPath, buffer);
    QList<std::pair<QString, int>> found;
    for (qsizetype at = head.indexOf(Marker); at >= 0; at = head.indexOf(Marker, at + 1)) {
        // The sentence starts after the last newline before the marker, or at 0 when there is
        // none.
        const qsizetype start = head.first(at).lastIndexOf('\n') + 1;
        // The slice stops before the marker, so the sentence end is appended again for the parser.
        const std::optional<RGiveUp> giveUp = ParseGiveUpSentence(FromAnsi(head.sliced(start, at - start).toByteArray())
                                                                  + QLatin1String(GiveUpSentenceEnd));
        if (giveUp)
            found.append({HtmlUnescaped(giveUp->Name), giveUp->Points});
    }
    return found;
}

QString UniqueName(const QString &name, const QString &file, const QHash<QString, int> &nameUses)
{
    // A name used by several profiles gains its file: two "Gast" profiles become "Gast (a.ini)"
    // and "Gast (b.ini)".
    return nameUses.value(name) > 1 ? name + QStringLiteral(" (") + file + QLatin1Char(')') : name;
}

// Counts a finished sheet: an entry of an unfilled column (all fields 0
// while the player scored) describes nothing of the player's play.
bool CountsSheet(const RRecordedPlayer &player)
{
    if (!player.HasSheet)
        return false;
    const bool allZero =
        std::all_of(FieldRows.cbegin(), FieldRows.cend(), [&player](int row) { return SheetValue(player, row) == 0; });
    // All fields 0 still counts when the points are 0 too; all 0 with 40 points does not.
    return !allZero || player.Points == 0;
}

bool IsStruck(const RGameRecord &game, int row, int value)
{
    // Rows up to Sixes are struck with 0, the other rows with the game's StruckValue.
    return value == (row <= Row::Sixes ? 0 : game.StruckValue);
}

struct TFigureSums {
    // Indexed like FieldRows, not by row; 64-bit so the sums of thousands of sheets cannot
    // overflow.
    std::array<qint64, 13> Values{};
    std::array<int, 13> Struck{};
    int Bonus = 0;
    double Points = 0;
    // Length of the current run of won contested games, in the order of the list.
    int Streak = 0;
};

void AddSheet(const RGameRecord &game, const RRecordedPlayer &player, RPlayerFigures &figures, TFigureSums &sums)
{
    ++figures.Sheets;
    for (std::size_t f = 0; f < FieldRows.size(); ++f) {
        const int value = SheetValue(player, FieldRows[f]);
        sums.Values[f] += value;
        sums.Struck[f] += IsStruck(game, FieldRows[f], value) ? 1 : 0;
    }
    // The bonus counts when the UpperPoints row reaches the game's threshold.
    if (SheetValue(player, Row::UpperPoints) >= game.BonusThreshold)
        ++sums.Bonus;
}

RGameMark MarkOf(const RGameRecord &game, const RRecordedPlayer &player, bool perColumn)
{
    const int columns = game.Columns();
    // Compared holds points per column when perColumn is set: 600 points over 3 columns give 200;
    // otherwise the raw points.
    return {game.GameNumber, game.DateText, player.Points, columns,
            perColumn ? static_cast<double>(player.Points) / columns : player.Points};
}

// A finished game's points into the count, the sum and the best game.
template <typename TFigures>
RGameMark AddPoints(const RGameRecord &game, const RRecordedPlayer &player, bool perColumn, TFigures &figures,
                    double &sum)
{
    const RGameMark mark = MarkOf(game, player, perColumn);
    // The first finished game always becomes the best; on a tie the earlier game stays.
    if (figures.Finished == 0 || mark.Compared > figures.Best.Compared)
        figures.Best = mark;
    ++figures.Finished;
    sum += mark.Compared;
    return mark;
}

void AddFinished(const RGameRecord &game, const RRecordedPlayer &player, RPlayerFigures &figures, TFigureSums &sums)
{
    // Finished is read before AddPoints raises it, so FirstDate is the date of the first finished
    // game.
    if (figures.Finished == 0)
        figures.FirstDate = game.DateText;
    const RGameMark mark = AddPoints(game, player, figures.PerColumn, figures, sums.Points);
    // After AddPoints, Finished is 1 for the first game, so Worst starts there too; ties keep the
    // earlier game.
    if (figures.Finished == 1 || mark.Compared < figures.Worst.Compared)
        figures.Worst = mark;
    figures.LastDate = game.DateText;
    figures.PointsSeries.append(mark.Compared);
    if (player.GivenAway) {
        const double given = figures.PerColumn ? *player.GivenAway / game.Columns() : *player.GivenAway;
        figures.GivenAwaySeries.append(given);
        // Running mean: an average of 10 after one game and 20 next gives 10 + 10 / 2 = 15.
        figures.AverageGivenAway += (given - figures.AverageGivenAway) / static_cast<double>(figures.GivenAwaySeries.size());
    }
    // Only counted sheets feed the field figures, so Sheets may be below Finished.
    if (CountsSheet(player))
        AddSheet(game, player, figures, sums);
}

void AddContested(const RGameRecord &game, const RRecordedPlayer &player, RPlayerFigures &figures, TFigureSums &sums)
{
    ++figures.Contested;
    // Only contested games reach here: a lost one resets the streak, while a solo game leaves it
    // untouched.
    if (player.Won(static_cast<int>(game.Players.size()))) {
        ++figures.Won;
        figures.LongestStreak = std::max(figures.LongestStreak, ++sums.Streak);
    } else {
        sums.Streak = 0;
    }
}

double Share(double part, int whole)
{
    // A zero whole gives 0 instead of a division by zero.
    return whole > 0 ? part / whole : 0.0;
}

void Conclude(RPlayerFigures &figures, const TFigureSums &sums)
{
    figures.WinRate = Share(figures.Won, figures.Contested);
    figures.AveragePoints = Share(sums.Points, figures.Finished);
    figures.BonusRate = Share(sums.Bonus, figures.Sheets);
    // Field averages and struck rates are taken over Sheets, not over Finished games.
    for (std::size_t f = 0; f < FieldRows.size(); ++f) {
        figures.Fields[f].Row = FieldRows[f];
        figures.Fields[f].Average = Share(sums.Values[f], figures.Sheets);
        figures.Fields[f].StruckRate = Share(sums.Struck[f], figures.Sheets);
    }
}

// Whether a game is of a type (empty: any); the type text is built once per
// pair of rule counts, not once per game.
class TTypeMatch {
public:
    explicit TTypeMatch(const QString &gameType)
        : m_Type(gameType)
    {
    }

    bool operator()(const RGameRecord &game)
    {
        if (m_Type.isEmpty())
            return true;
        // Keyed by the pair of counts, so GameType is built once per pair.
        const std::pair counts{game.DiceCount, game.GameCount};
        auto known = m_Known.constFind(counts);
        if (known == m_Known.cend())
            known = m_Known.insert(counts, game.GameType() == m_Type);
        return *known;
    }

private:
    QString m_Type;
    QHash<std::pair<int, int>, bool> m_Known;
};

// Floor division, also for negative points.
qint64 BinOf(qint64 value, qint64 width)
{
    // BinOf(-1, 10) and BinOf(-10, 10) give -1, BinOf(-11, 10) gives -2.
    return value >= 0 ? value / width : -((-value + width - 1) / width);
}

qint64 WholePart(double value)
{
    // Floor, not truncation: -0.5 gives -1.
    return static_cast<qint64>(std::floor(value));
}

// The smallest round width that covers low..high with at most maxBins bins;
// 64 bits, since points may span the whole int range. Values on both sides
// of 0 always take two bins, whatever the width.
qint64 BinWidth(qint64 low, qint64 high, int maxBins)
{
    constexpr qint64 Widest = 10'000'000'000;  // beyond any range of int points
    for (qint64 decade = 1; decade < Widest; decade *= 10) {
        for (qint64 step : {1, 2, 5, 10, 20, 25, 50}) {
            // For low 0, high 95 and ten bins, widths 1, 2 and 5 need 96, 48 and 20 bins; width 10
            // needs 10 and is taken.
            if (BinOf(high, step * decade) - BinOf(low, step * decade) + 1 <= maxBins)
                return step * decade;
        }
    }
    return Widest;
}

}  // namespace

const RRecordedPlayer *RGameRecord::PlayerOf(const QString &profileFile) const
{
    for (const RRecordedPlayer &player : Players) {
        // The first seat with that profile file answers.
        if (player.ProfileFile == profileFile)
            return &player;
    }
    return nullptr;
}

QString RGameRecord::GameType() const
{
    return GameTypeText(DiceCount, GameCount);
}

int RGameRecord::Columns() const noexcept
{
    // A GameCount of 0 or less counts as 1 column, and one above 4 as 4.
    return std::clamp(GameCount, 1, 4);
}

QString GameTypeText(int diceCount, int gameCount)
{
    return QStringLiteral("%1 Würfe, %2 %3")
        .arg(diceCount)
        .arg(gameCount)
        .arg(gameCount == 1 ? QStringLiteral("Spalte") : QStringLiteral("Spalten"));
}

TGameRecords::TGameRecords(const QString &dataFolder)
    : m_DataFolder(dataFolder)
{
}

void TGameRecords::Load()
{
    // Cleared first, so a second Load replaces the games instead of adding to them.
    m_Games.clear();
    // One pass over the bytes instead of an INI tree of every line: the file
    // of thousands of games is read at every opening.
    QSet<int> numbers;
    TRuleValues rules;
    ForEachSection(StatsBytes(m_DataFolder + QStringLiteral("Stats.ini")),
                   [&](const QString &section, const TSectionValues &values) {
                       std::optional<RGameRecord> game = ReadGame(section, values, rules);
                       // A repeated number is one game: its first section counts.
                       if (!game || numbers.contains(game->GameNumber))
                           return;
                       numbers.insert(game->GameNumber);
                       // A report name read from the file may point anywhere: only plain
                       // names in the data folder are looked into.
                       if (game->Players.size() > 1 && IsPlainReportName(game->GameReport) && MayHaveGivenUp(*game))
                           MarkGiveUps(*game);
                       // Ranking comes after the give-up search, so players found there get rank
                       // -1.
                       RankPlayers(*game);
                       m_Games.append(std::move(*game));
                   });
}

QList<RPlayerStatistics> TGameRecords::GamesOf(const QString &statsFile, const QString &profileFileName)
{
    QList<RPlayerStatistics> games;
    // An empty name would be contained in every entry; it gives no games.
    if (profileFileName.isEmpty())
        return games;
    ForEachSection(StatsBytes(statsFile), [&](const QString &section, const TSectionValues &values) {
        const auto entry = std::find_if(values.Players.cbegin(), values.Players.cend(),
                                        [&profileFileName](const std::optional<QString> &e) {
                                            // The profile file may occur anywhere in the entry
                                            // text, case-sensitively; the first such seat is
                                            // taken.
                                            return e && e->contains(profileFileName, Qt::CaseSensitive);
                                        });
        if (entry == values.Players.cend())
            return;
        RPlayerStatistics item;
        bool numberOk = false;
        bool pointsOk = false;
        item.GameNumber = section.trimmed().toInt(&numberOk);
        // Reading removed the entry's outer quotes; put them back.
        item.Points = TStatistics::CommaField(QLatin1Char('"') + **entry + QLatin1Char('"'), 2).toInt(&pointsOk);
        if (!numberOk || !pointsOk)
            return;
        item.DiceCount = WholeNumber(values.DiceCount, 0);
        item.GameCount = WholeNumber(values.GameCount, 0);
        item.GameReport = values.GameReport.value_or(QStringLiteral("n.V."));
        item.DateText = GameDateText(values.GameDate.value_or(QString()));
        games.append(item);
    });
    return games;
}

bool TGameRecords::NamesReport(const QString &statsFile, const QString &reportName)
{
    bool named = false;
    ForEachSection(StatsBytes(statsFile), [&](const QString &, const TSectionValues &values) {
        // Any section naming the report, in any case, is enough; the remaining sections are still
        // visited.
        named = named || (values.GameReport && values.GameReport->compare(reportName, Qt::CaseInsensitive) == 0);
    });
    return named;
}

RRecordedSections TGameRecords::Sections(const QString &statsFile)
{
    RRecordedSections sections;
    TIniFile::ForEachLine(StatsBytes(statsFile), [&sections](const TIniFile::RLine &line) {
        // Unlike ForEachSection, every header counts here, repeated and non-numeric ones included.
        if (!line.Header)
            return;
        const QString name = FromAnsi(line.Name);
        sections.Names.insert(TIniFile::FoldedName(name));
        bool ok = false;
        // " 12 " counts as 12; a non-numeric name leaves Highest as it is.
        const int number = name.trimmed().toInt(&ok);
        if (ok)
            sections.Highest = std::max(sections.Highest, number);
    });
    return sections;
}

void TGameRecords::MarkGiveUps(RGameRecord &game) const
{
    for (const auto &[name, points] : GiveUpLines(m_DataFolder + game.GameReport)) {
        for (RRecordedPlayer &player : game.Players) {
            // Each give-up line marks at most one player, the first not yet marked with that name
            // and points; two equal lines mark two players.
            if (!player.GaveUp && player.Name == name && player.Points == points) {
                player.GaveUp = true;
                break;
            }
        }
    }
}

void TGameRecords::RankPlayers(RGameRecord &game)
{
    for (RRecordedPlayer &player : game.Players) {
        if (player.GaveUp) {
            player.Rank = -1;
            continue;
        }
        // Equal points share a place and the next place is skipped.
        player.Rank = 1 + static_cast<int>(std::count_if(game.Players.cbegin(), game.Players.cend(),
                                                         [&player](const RRecordedPlayer &other) {
                                                             // Only players who did not give up are counted:
                                                             // points 300, 250, 250 and 200 give ranks 1, 2, 2
                                                             // and 4.
                                                             return !other.GaveUp && other.Points > player.Points;
                                                         }));
    }
}

QStringList TGameRecords::GameTypes(const QString &profileFile) const
{
    QStringList types;
    QSet<std::pair<int, int>> seen;
    for (const RGameRecord &game : m_Games) {
        // An empty profile file takes the games of all players.
        if (!profileFile.isEmpty() && !game.PlayerOf(profileFile))
            continue;
        const std::pair counts{game.DiceCount, game.GameCount};
        // Types are listed in the order in which they first occur.
        if (!seen.contains(counts)) {
            seen.insert(counts);
            types.append(game.GameType());
        }
    }
    return types;
}

QList<RRecordedProfile> TGameRecords::Profiles() const
{
    QList<RRecordedProfile> profiles;
    QHash<QString, qsizetype> index;
    for (const RGameRecord &game : m_Games) {
        for (const RRecordedPlayer &player : game.Players) {
            const auto found = index.constFind(player.ProfileFile);
            if (found != index.cend()) {
                // A profile seen again takes its latest name, so the list shows the name of its
                // last game.
                profiles[*found].Name = player.Name;
                continue;
            }
            index.insert(player.ProfileFile, profiles.size());
            profiles.append({player.ProfileFile, player.Name});
        }
    }
    QHash<QString, int> nameUses;
    for (const RRecordedProfile &profile : profiles)
        ++nameUses[profile.Name];
    for (RRecordedProfile &profile : profiles)
        profile.Name = UniqueName(profile.Name, profile.ProfileFile, nameUses);
    return profiles;
}

RPlayerFigures PlayerFigures(const QList<RGameRecord> &games, const QString &profileFile, const QString &gameType)
{
    RPlayerFigures figures;
    // Only for all game types mixed are points compared per column, since the number of columns
    // then differs between games.
    figures.PerColumn = gameType.isEmpty();
    TFigureSums sums;
    TTypeMatch ofType(gameType);
    for (const RGameRecord &game : games) {
        const RRecordedPlayer *player = ofType(game) ? game.PlayerOf(profileFile) : nullptr;
        if (!player)
            continue;
        ++figures.Played;
        if (game.Players.size() > 1)
            AddContested(game, *player, figures, sums);
        // A given-up game counts as played but not as finished.
        if (player->GaveUp)
            ++figures.GaveUp;
        else
            AddFinished(game, *player, figures, sums);
    }
    Conclude(figures, sums);
    return figures;
}

QList<double> MovingAverage(const QList<double> &values, int window)
{
    // A window below 1 counts as 1.
    window = std::max(1, window);
    QList<double> averages;
    averages.reserve(values.size());
    double sum = 0;
    for (qsizetype i = 0; i < values.size(); ++i) {
        sum += values[i];
        // The sum holds the last `window` values; the first averages use fewer: window 3 over 3,
        // 6, 9, 12 gives 3, 4.5, 6, 9.
        if (i >= window)
            sum -= values[i - window];
        averages.append(static_cast<double>(sum) / static_cast<double>(std::min<qsizetype>(i + 1, window)));
    }
    return averages;
}

QList<RHistogramBin> PointsHistogram(const QList<double> &points, int maxBins)
{
    // No points, or room for no bin, gives no bins.
    if (points.isEmpty() || maxBins < 1)
        return {};
    const auto [lowest, highest] = std::minmax_element(points.cbegin(), points.cend());
    // Bins are chosen from whole parts, so per-column values fall by their floor.
    const qint64 low = WholePart(*lowest);
    const qint64 high = WholePart(*highest);
    const qint64 width = BinWidth(low, high, maxBins);
    const qint64 first = BinOf(low, width);
    QList<RHistogramBin> bins(BinOf(high, width) - first + 1);
    for (qsizetype b = 0; b < bins.size(); ++b) {
        // Bounds are inclusive: width 10 starting at bin -1 gives -10..-1, then 0..9.
        bins[b].From = (first + b) * width;
        bins[b].To = bins[b].From + width - 1;
    }
    for (double value : points)
        ++bins[BinOf(WholePart(value), width) - first].Count;
    return bins;
}

QList<qint64> RAxisScale::Marks(qint64 from, qint64 to) const
{
    QList<qint64> marks;
    // The first mark is the smallest multiple of Step not below `from`: from 7 with Step 5 starts
    // at 10.
    for (qint64 mark = -BinOf(-from, Step) * Step; mark <= to; mark += Step)
        marks.append(mark);
    return marks;
}

RAxisScale AxisScale(qint64 low, qint64 high, int maxMarks)
{
    // At least two marks are allowed.
    maxMarks = std::max(2, maxMarks);
    for (qint64 decade = 1;; decade *= 10) {
        for (qint64 step : {1, 2, 5}) {
            const qint64 width = step * decade;
            const qint64 first = BinOf(low, width);
            const qint64 last = -BinOf(-high, width);
            // For low 3, high 47 and 6 marks, width 10 spans 0..50 in 6 marks and is taken after
            // 1, 2 and 5 needed too many.
            if (last - first + 1 <= maxMarks)
                return {first * width, last * width, width};
        }
    }
}

QList<RHeadToHead> HeadToHead(const QList<RGameRecord> &games, const QList<RRecordedProfile> &profiles,
                              const QString &gameType)
{
    QHash<QString, int> index;
    for (qsizetype i = 0; i < profiles.size(); ++i)
        index.insert(profiles[i].ProfileFile, static_cast<int>(i));
    QHash<std::pair<int, int>, RHeadToHead> pairs;
    TTypeMatch ofType(gameType);
    for (const RGameRecord &game : games) {
        if (!ofType(game))
            continue;
        const int seats = static_cast<int>(game.Players.size());
        std::array<int, TStatistics::MaxPlayers> seen{};
        for (int p = 0; p < seats; ++p)
            seen[static_cast<std::size_t>(p)] = index.value(game.Players[p].ProfileFile, -1);
        for (int a = 0; a < seats; ++a) {
            for (int b = 0; b < seats; ++b) {
                const int ia = seen[static_cast<std::size_t>(a)];
                const int ib = seen[static_cast<std::size_t>(b)];
                // Only ia < ib passes, so each pair counts once per game with its lower index
                // first; a profile seated twice is not paired with itself.
                if (ia < 0 || ib < 0 || ia >= ib)
                    continue;
                RHeadToHead &pair = pairs[{ia, ib}];
                const bool wonA = game.Players[a].Won(seats);
                const bool wonB = game.Players[b].Won(seats);
                ++pair.Together;
                // Two winners count as a draw; when neither wins, only Together grows.
                pair.WinsA += wonA && !wonB ? 1 : 0;
                pair.WinsB += wonB && !wonA ? 1 : 0;
                pair.Draws += wonA && wonB ? 1 : 0;
            }
        }
    }
    // Only the pairs that met, in the order of the profiles.
    QList<std::pair<int, int>> met = pairs.keys();
    // Sorting the index pairs gives the order of the profiles.
    std::sort(met.begin(), met.end());
    QList<RHeadToHead> rows;
    rows.reserve(met.size());
    for (const auto &[a, b] : met) {
        RHeadToHead row = pairs.value({a, b});
        row.ProfileA = profiles[a].ProfileFile;
        row.ProfileB = profiles[b].ProfileFile;
        rows.append(row);
    }
    return rows;
}

QList<RPlayerSummary> PlayerSummaries(const QList<RGameRecord> &games, const QList<RRecordedProfile> &profiles,
                                      const QString &gameType)
{
    const bool perColumn = gameType.isEmpty();
    QHash<QString, qsizetype> index;
    QList<RPlayerSummary> lines(profiles.size());
    for (qsizetype i = 0; i < profiles.size(); ++i) {
        index.insert(profiles[i].ProfileFile, i);
        // One line per profile; `index` maps a profile file to its line.
        lines[i].ProfileFile = profiles[i].ProfileFile;
    }
    QList<double> sums(profiles.size());
    TTypeMatch ofType(gameType);
    for (const RGameRecord &game : games) {
        if (!ofType(game))
            continue;
        const int seats = static_cast<int>(game.Players.size());
        for (const RRecordedPlayer &player : game.Players) {
            const qsizetype i = index.value(player.ProfileFile, -1);
            if (i < 0)
                continue;
            RPlayerSummary &line = lines[i];
            ++line.Played;
            if (seats > 1) {
                ++line.Contested;
                line.Won += player.Won(seats) ? 1 : 0;
            }
            if (!player.GaveUp)
                AddPoints(game, player, perColumn, line, sums[i]);
        }
    }
    QList<RPlayerSummary> played;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Profiles without a game of the type are dropped.
        if (lines[i].Played == 0)
            continue;
        lines[i].WinRate = Share(lines[i].Won, lines[i].Contested);
        lines[i].AveragePoints = Share(sums[i], lines[i].Finished);
        played.append(lines[i]);
    }
    return played;
}
