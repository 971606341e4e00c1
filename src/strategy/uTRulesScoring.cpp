// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "strategy/uTRulesScoring.h"

#include <QCryptographicHash>
#include <QDir>

#include <algorithm>
#include <limits>

namespace {
int StrikeValue(const TTavolexSettings &rules, int row)
{
    // The upper rows, through Sixes, strike for nothing. Every other row strikes for the rule
    // set's struck-field value.
    return row <= Row::Sixes ? 0 : rules.RuleValue(Row::StruckField);
}

// What the turn engine enters for a field of a column that has evaluated a
// throw: its move value, or the strike value when it offers nothing.
TFieldScore ScoreOfRow(const TTavolex &column, const TTavolexSettings &rules, int row)
{
    // This reads the value the column worked out in its last Evaluate call. Zero means the throw
    // offers nothing there, and the strike value is entered instead.
    const int move = column.Rows(row).MoveValue;
    TFieldScore score;
    score.Points = move != 0 ? move : StrikeValue(rules, row);
    // Only positive points in the five-of-a-kind row set the flag.
    score.SetsFlag = row == Row::Quintor && score.Points > 0;
    return score;
}

int Saturated(long long sum) noexcept
{
    // The 64-bit sum is clamped into int range, so adding many large entries cannot overflow the
    // sheet's int fields.
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}
}  // namespace

TRulesScoring::TRulesScoring(const TTavolexSettings &rules)
    : m_Rules(rules)
{
    // ClampForPlay is applied once, here, before any score is asked for.
    m_Rules.ClampForPlay();
}

int TRulesScoring::Throws() const
{
    return m_Rules.DiceCount();
}

int TRulesScoring::BonusThreshold() const
{
    return m_Rules.RuleValue(Row::UpperPoints);
}

int TRulesScoring::Bonus() const
{
    return m_Rules.RuleValue(Row::UpperBonus);
}

int TRulesScoring::Context(unsigned, bool flag) const
{
    // The filled mask is ignored, so there are only two contexts: 0 without the flag and 1 with
    // it.
    return flag ? 1 : 0;
}

TFieldScores TRulesScoring::Score(int context, const TFaces &faces) const
{
    TTavolex column(&m_Rules);
    // With the flag set, a scratch column gets a five-of-a-kind entry first, so Evaluate scores
    // the throw as it would on such a sheet. The max keeps the entry at 1 or more when the rule
    // value is zero or negative.
    if (context == 1)
        column.Enter(Row::Quintor, std::max(1, m_Rules.RuleValue(Row::Quintor)));
    column.Evaluate(faces.data(), Strategy::Dice - 1);
    TFieldScores scores{};
    for (int f = 0; f < Strategy::Fields; ++f)
        scores[static_cast<std::size_t>(f)] = ScoreOfRow(column, m_Rules, Strategy::RowOfField(f));
    return scores;
}

std::optional<int> TRulesScoring::StrikeBeforeThrow(int field) const
{
    // A strike value is returned for every field, so this optional is never empty.
    return StrikeValue(m_Rules, Strategy::RowOfField(field));
}

QByteArray TRulesScoring::Key() const
{
    // Every rule value that changes scoring goes into the key, so rule sets differing in any of
    // them get different cache files. Changing this text changes every file name.
    QByteArray key = "Quintor table 1; throws " + QByteArray::number(m_Rules.DiceCount()) + "; mult "
        + QByteArray::number(m_Rules.MultTavolex() ? 1 : 0);
    for (int row : {Row::UpperPoints, Row::UpperBonus, Row::FullHouse, Row::SmallStraight,
                    Row::LargeStraight, Row::Quintor, Row::FurtherQuintor, Row::StruckField})
        key += "; " + QByteArray::number(row) + "=" + QByteArray::number(m_Rules.RuleValue(row));
    return key;
}

TFieldScores TRulesScoring::ScoresOfColumn(const TTavolex &column)
{
    // A column without settings is scored with default settings, built once and shared by all
    // calls.
    static const TTavolexSettings defaults;
    const TTavolexSettings &rules = column.Settings() ? *column.Settings() : defaults;
    TFieldScores scores{};
    for (int f = 0; f < Strategy::Fields; ++f) {
        const int row = Strategy::RowOfField(f);
        TFieldScore &score = scores[static_cast<std::size_t>(f)];
        score = ScoreOfRow(column, rules, row);
        // Unlike Score, this also marks which fields the column still has open.
        score.Allowed = column.IsOpen(row);
    }
    return scores;
}

TSheetState TRulesScoring::SheetOf(const TTavolex &column)
{
    TSheetState sheet;
    long long upper = 0;
    long long points = 0;
    for (int f = 0; f < Strategy::Fields; ++f) {
        const int row = Strategy::RowOfField(f);
        if (column.IsOpen(row))
            continue;
        sheet.Filled |= 1u << f;
        // The sums are of the values actually entered, including strikes. Filled bits go by field
        // index, not by row.
        points += column.Rows(row).Value;
        if (Strategy::IsUpperField(f))
            upper += column.Rows(row).Value;
    }
    // The flag is set only when five of a kind is filled with a positive value, which matches
    // SetsFlag in ScoreOfRow.
    sheet.Flag = !column.IsOpen(Row::Quintor) && column.Rows(Row::Quintor).Value > 0;
    sheet.UpperPoints = Saturated(upper);
    sheet.Points = Saturated(points);
    return sheet;
}

QString StrategyCacheFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (folder.isEmpty())
        return QDir::tempPath() + QStringLiteral("/Quintor");
    // Qt 6.4 takes a relative XDG_CACHE_HOME as it stands, which would put
    // the cache below whatever folder the program was started in; the XDG
    // rules say such a value is to be ignored.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    // Only when the generic base is relative and the folder lies under it is the base swapped for
    // ~/.cache, keeping the rest of the path.
    if (QDir::isRelativePath(base) && folder.startsWith(base))
        folder = QDir::homePath() + QStringLiteral("/.cache") + folder.mid(base.size());
    return folder;
}

QString StrategyCacheFile(const QString &folder, const IStrategyScoring &scoring)
{
    // The file is named by the first 16 hex digits of the SHA-1 of the rules key, so each rule set
    // has its own table.
    const QByteArray hash = QCryptographicHash::hash(scoring.Key(), QCryptographicHash::Sha1).toHex().left(16);
    return folder + QStringLiteral("/table-") + QString::fromLatin1(hash) + QStringLiteral(".bin");
}

std::shared_ptr<const TStrategy> ObtainStrategy(const TTavolexSettings &rules, const QString &cacheFolder,
                                                const TSolveControl &control, bool *loadedFromCache)
{
    const TRulesScoring scoring(rules);
    auto strategy = std::make_shared<TStrategy>(scoring);
    const QString file = StrategyCacheFile(cacheFolder, scoring);
    // A cached table is tried first. LoadFile refuses any file whose size, header, checksum or
    // values do not fit these rules.
    const bool loaded = strategy->LoadFile(file);
    if (loadedFromCache)
        *loadedFromCache = loaded;
    if (loaded)
        return strategy;
    // A cancelled or failed solve returns null and writes nothing.
    if (!strategy->Solve(control))
        return nullptr;
    // A cache that cannot be written only costs the next game its solve.
    QDir().mkpath(cacheFolder);
    (void)strategy->SaveFile(file);
    return strategy;
}
