// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "strategy/uTAdvisor.h"

#include "play/uTTurnEngine.h"
#include "strategy/uTRulesScoring.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <utility>

// There is one outlook per player in engine order, including players who gave up. Each column's
// sheet is taken through TRulesScoring::SheetOf.
std::vector<TPlayerOutlook> OutlooksOf(const TTurnEngine &engine)
{
    std::vector<TPlayerOutlook> players;
    for (int p = 0; p < engine.Players().size(); ++p) {
        TPlayerOutlook o;
        o.Points = engine.Players()[p].Points();
        o.InGame = engine.Players()[p].InGame();
        for (int k = 0; k < engine.ColumnsPerPlayer(); ++k)
            o.Columns.push_back(TRulesScoring::SheetOf(engine.PlayerColumn(p, k)));
        players.push_back(o);
    }
    return players;
}

TTurnSituation SituationOf(const TTurnEngine &engine)
{
    TTurnSituation s;
    s.Player = engine.CurrentPlayer();
    // The engine counts rounds from 0; the situation counts them from 1.
    s.Round = engine.Round() + 1;
    s.ThrowsUsed = engine.ThrowsUsed();
    s.ThrowsLeft = engine.ThrowsLeft();
    bool facesValid = true;
    for (int i = 0; i < Strategy::Dice; ++i) {
        const TDice &die = engine.Dice()[static_cast<std::size_t>(i)];
        s.Faces[static_cast<std::size_t>(i)] = die.Face();
        s.Held[static_cast<std::size_t>(i)] = die.State() == TDice::dsHeld;
        // Any face outside 0 to Faces-1 keeps DiceLying false below, so no keep or entry is ever
        // ranked on such dice.
        facesValid = facesValid && die.Face() >= 0 && die.Face() < Strategy::Faces;
    }
    const TurnPhase phase = engine.Phase();
    // Dice count as lying only after the engine has evaluated a throw of this turn and the dice
    // are at rest.
    s.DiceLying = phase == TurnPhase::Lying && engine.ThrowEvaluated() && s.ThrowsUsed > 0 && facesValid;
    const bool atStart = phase == TurnPhase::AwaitThrow && s.ThrowsUsed == 0;
    // The player may choose at the turn's start (throw or strike) or while a throw lies. Choosing
    // is not possible while the dice roll or once the game is over.
    s.CanChoose = !engine.GameOver() && s.Player >= 0 && s.Player < engine.Players().size()
        && (atStart || s.DiceLying);
    // An out-of-range player gets a situation without points, opponents or columns. CanChoose is
    // already false for it, so Advise returns no choices.
    if (s.Player < 0 || s.Player >= engine.Players().size())
        return s;
    s.Points = engine.Players()[s.Player].Points();
    std::vector<TPlayerOutlook> players = OutlooksOf(engine);
    // Opponents leave out the player on turn and anyone who gave up. Their outlooks are moved out
    // of the temporary list.
    for (std::size_t p = 0; p < players.size(); ++p)
        if (static_cast<int>(p) != s.Player && players[p].InGame)
            s.Opponents.push_back(std::move(players[p]));
    for (int k = 0; k < engine.ColumnsPerPlayer(); ++k) {
        const TTavolex &column = engine.PlayerColumn(s.Player, k);
        TTurnSituation::Column c;
        c.BoardColumn = engine.BoardColumn(s.Player, k);
        c.Sheet = TRulesScoring::SheetOf(column);
        c.Scores = TRulesScoring::ScoresOfColumn(column);
        // Bit f is set when the board shows a move value in field f's row. A cleared bit means
        // that choosing the field strikes it.
        for (int f = 0; f < Strategy::Fields; ++f)
            if (engine.FieldShowsMoveValue(c.BoardColumn, Strategy::RowOfField(f)))
                c.Offered |= 1u << f;
        s.Columns.push_back(c);
    }
    return s;
}

namespace {
// This compares the four sheet members that key PrepareTurn's cached tables.
bool SameSheet(const TSheetState &a, const TSheetState &b) noexcept
{
    return a.Filled == b.Filled && a.Flag == b.Flag && a.UpperPoints == b.UpperPoints && a.Points == b.Points;
}

// The dice to hold for a keep: those already held first, so that as few
// dice as possible change.
std::array<bool, Strategy::Dice> HoldFor(const TFaceCounts &kept, const TTurnSituation &s)
{
    std::array<bool, Strategy::Dice> hold{};
    TFaceCounts left = kept;
    // Pass 0 takes only dice that are already held; pass 1 takes any die still free. Example: two
    // of face 3 are kept and the first four dice show 3 5 3 3, with only die 2 held. Pass 0 holds
    // die 2, pass 1 holds die 0, and die 3 stays free.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < Strategy::Dice; ++i) {
            const auto at = static_cast<std::size_t>(i);
            const int face = s.Faces[at];
            if (hold[at] || (pass == 0 && !s.Held[at]) || face < 0 || face >= Strategy::Faces)
                continue;
            // A die is held only while the keep still wants its face. The result therefore never
            // holds more of a face than kept counts, and fewer when the dice lack it.
            if (left[static_cast<std::size_t>(face)] > 0) {
                --left[static_cast<std::size_t>(face)];
                hold[at] = true;
            }
        }
    }
    return hold;
}
}  // namespace

TAdvisor::TAdvisor(const TStrategy &strategy)
    : m_Strategy(strategy)
{
}

// The end-of-turn values over all the player's columns: the best column and
// field for each throw, valued as the sum of the columns' expected scores.
void TAdvisor::PrepareTurn(const TTurnSituation &s)
{
    std::vector<TSheetState> sheets;
    for (const TTurnSituation::Column &c : s.Columns)
        sheets.push_back(c.Sheet);
    // The tables are reused while the player and every sheet match the previous call; otherwise
    // they are rebuilt.
    if (!m_Turn.empty() && m_TurnPlayer == s.Player && sheets.size() == m_TurnSheets.size()
        && std::equal(sheets.begin(), sheets.end(), m_TurnSheets.begin(), SameSheet))
        return;
    m_TurnSheets = sheets;
    m_TurnPlayer = s.Player;
    m_Own.clear();
    m_Others = 0;
    for (const TSheetState &sheet : sheets) {
        // A column's expected final score before this turn is its points so far plus the
        // strategy's FutureValue. m_Others is the sum over all columns.
        m_Own.push_back(sheet.Points + m_Strategy.FutureValue(sheet));
        m_Others += m_Own.back();
    }
    // The start value is very low so that any open column wins the max below. If every column is
    // full, each roll stays at -1e12.
    m_Final.fill(-1e12);
    for (std::size_t k = 0; k < sheets.size(); ++k) {
        // Columns whose low Fields bits are all filled are skipped, because they cannot take an
        // entry this turn.
        if ((sheets[k].Filled & ((1u << Strategy::Fields) - 1)) == (1u << Strategy::Fields) - 1)
            continue;
        const TRollValues final = m_Strategy.FinalValues(sheets[k]);
        for (int r = 0; r < Strategy::Rolls; ++r) {
            const auto at = static_cast<std::size_t>(r);
            // For each final roll, this picks the best column to enter it in: that column's final
            // value replaces its own prior estimate in the sum over all columns. Example: m_Own is
            // {100, 120}, m_Others is 220, and roll r is worth 110 in column 0 and 125 in column
            // 1. That gives 110-100+220=230 against 125-120+220=225, so 230 is stored.
            m_Final[at] = std::max(m_Final[at], final[at] - m_Own[k] + m_Others);
        }
    }
    m_Turn.clear();
    // m_Turn holds one TTurnValues built from these end-of-turn values and the strategy's throws.
    // Advise reads it through front().
    m_Turn.emplace_back(m_Final, m_Strategy.Throws());
}

TAdvice TAdvisor::Advise(const TTurnSituation &s)
{
    TAdvice advice;
    // This is set before the early return, so even an empty advice tells whether its figures would
    // be estimates.
    advice.Approximate = s.Columns.size() > 1;
    if (!s.CanChoose || s.Columns.empty() || !m_Strategy.IsSolved())
        return advice;
    PrepareTurn(s);
    // CanChoose held, so without lying dice this can only be the turn's start, before the first
    // throw.
    const bool atStart = !s.DiceLying;

    // Once the throws are used up, no throw is offered and only fields are ranked.
    if (s.ThrowsLeft >= 1) {
        if (atStart) {
            TTurnChoice c;
            c.What = TTurnChoice::Kind::Throw;
            // At the start nothing is kept, so this is the value of throwing all dice with the
            // throws left.
            c.Expected = m_Turn.front().Keep(TFaceCounts{}, s.ThrowsLeft);
            advice.Choices.push_back(c);
        } else {
            // Each ranked keep of the lying faces gets the dice to hold from HoldFor, so as few
            // dice as possible change.
            for (const TKeepChoice &keep : m_Turn.front().RankKeeps(s.Faces, s.ThrowsLeft)) {
                TTurnChoice c;
                c.What = TTurnChoice::Kind::Throw;
                c.Kept = keep.Kept;
                c.Hold = HoldFor(keep.Kept, s);
                c.Expected = keep.Expected;
                advice.Choices.push_back(c);
            }
        }
    }
    for (std::size_t k = 0; k < s.Columns.size(); ++k) {
        const TTurnSituation::Column &column = s.Columns[k];
        // Before the first throw a field can only be struck. With dice lying, the column's move
        // values are passed so that this throw's entries and strikes are ranked.
        const std::vector<TFieldChoice> fields = atStart
            ? m_Strategy.RankStrikes(column.Sheet)
            : m_Strategy.RankFields(column.Sheet, s.Faces, &column.Scores);
        for (const TFieldChoice &field : fields) {
            TTurnChoice c;
            c.What = TTurnChoice::Kind::Field;
            c.Column = column.BoardColumn;
            c.Row = field.Row;
            c.Points = field.Points;
            // A field whose bit in Offered is clear is struck, even while dice lie.
            c.Strike = atStart || !(column.Offered & (1u << field.Field));
            // This is the same shift as in PrepareTurn: the column's own prior estimate is swapped
            // for the field's value. That makes throws and fields comparable as sums over all
            // columns.
            c.Expected = field.Expected - m_Own[k] + m_Others;
            advice.Choices.push_back(c);
        }
    }
    // stable_sort keeps insertion order for equal values: throws before fields, columns in order,
    // and each list in the strategy's ranking.
    std::stable_sort(advice.Choices.begin(), advice.Choices.end(),
                     [](const TTurnChoice &a, const TTurnChoice &b) { return a.Expected > b.Expected; });
    return advice;
}

const TTurnChoice *CheapestStrike(const TAdvice &advice)
{
    // Choices are sorted best first, so the first strike found is the one that costs least.
    const auto strike = std::find_if(advice.Choices.begin(), advice.Choices.end(), [](const TTurnChoice &c) {
        return c.What == TTurnChoice::Kind::Field && c.Strike;
    });
    return strike == advice.Choices.end() ? nullptr : &*strike;
}

std::optional<TTurnChoice> ThrowDecision(const TTurnSituation &s)
{
    // The turn's first throw (ThrowsUsed 0) is no decision, and neither is a moment with no throw
    // left.
    if (!s.CanChoose || !s.DiceLying || s.ThrowsUsed == 0 || s.ThrowsLeft < 1 || s.Columns.empty())
        return std::nullopt;
    TTurnChoice done;
    done.What = TTurnChoice::Kind::Throw;
    done.Hold = s.Held;
    // Kept is counted from the held dice. Their faces are in range here, because DiceLying
    // requires it.
    for (int i = 0; i < Strategy::Dice; ++i)
        if (s.Held[static_cast<std::size_t>(i)])
            ++done.Kept[static_cast<std::size_t>(s.Faces[static_cast<std::size_t>(i)])];
    return done;
}

std::optional<TTurnChoice> FieldDecision(const TTurnSituation &s, int column, int row)
{
    const auto c = std::find_if(s.Columns.begin(), s.Columns.end(),
                                [column](const TTurnSituation::Column &k) { return k.BoardColumn == column; });
    // FieldOfRow gives a negative value for a row that is no field, and that case yields no
    // decision.
    const int field = Strategy::FieldOfRow(row);
    // A click while the dice roll strikes blindly; there is nothing to weigh it against.
    if (!s.CanChoose || c == s.Columns.end() || field < 0)
        return std::nullopt;
    TTurnChoice done;
    done.What = TTurnChoice::Kind::Field;
    done.Column = column;
    done.Row = row;
    // Before any throw, or where the throw offers nothing in the field, the choice is a strike.
    done.Strike = !s.DiceLying || !(c->Offered & (1u << field));
    // Before the first throw the board's move values are stale; the advice knows the strike value.
    done.Points = s.DiceLying ? c->Scores[static_cast<std::size_t>(field)].Points : 0;
    return done;
}

TFieldScore FieldScoreOf(const TTurnSituation &s, const TTurnChoice &choice)
{
    const int field = Strategy::FieldOfRow(choice.Row);
    // Without lying dice, or for a row that is no field, the score is a strike carrying
    // choice.Points.
    if (!s.DiceLying || s.Columns.empty() || field < 0)
        return StrikeScore(choice.Points);
    // Only the first column's move values are read, whatever choice.Column says.
    return s.Columns.front().Scores[static_cast<std::size_t>(field)];
}

bool SameChoice(const TTurnChoice &a, const TTurnChoice &b) noexcept
{
    if (a.What != b.What)
        return false;
    // Throws match by kept face counts, not by which dice are held; fields match by board column
    // and row.
    return a.What == TTurnChoice::Kind::Throw ? a.Kept == b.Kept : a.Column == b.Column && a.Row == b.Row;
}

std::optional<TDecisionCost> CostOf(const TAdvice &advice, const TTurnChoice &done)
{
    const auto chosen = std::find_if(advice.Choices.begin(), advice.Choices.end(),
                                     [&done](const TTurnChoice &c) { return SameChoice(c, done); });
    if (chosen == advice.Choices.end())
        return std::nullopt;
    const TTurnChoice &best = advice.Choices.front();
    // The best choice is front() because Advise sorts best first. The cost is clamped at 0 so it
    // is never negative.
    return TDecisionCost{*chosen, best, std::max(0.0, best.Expected - chosen->Expected)};
}

TAdvice Advise(const TStrategy &strategy, const TTurnSituation &situation)
{
    // A fresh advisor is made on each call, so the turn tables are always rebuilt.
    TAdvisor advisor(strategy);
    return advisor.Advise(situation);
}

TAdvice Advise(const TStrategy &strategy, const TTurnEngine &engine)
{
    return Advise(strategy, SituationOf(engine));
}

namespace {
QString RowCaption(int row)
{
    // A default TTavolex is built once and supplies the row captions. A row out of range gives an
    // empty caption.
    static const TTavolex captions;
    return row >= 0 && row < Row::Count ? captions.Rows(row).Caption : QString();
}

QString PipsText(const TFaceCounts &kept)
{
    QStringList pips;
    // Faces are 0-based, so face f prints as f+1. For example, one of face 0 and two of face 2
    // give "1 3 3".
    for (int f = 0; f < Strategy::Faces; ++f)
        for (int k = 0; k < kept[static_cast<std::size_t>(f)]; ++k)
            pips << QString::number(f + 1);
    return pips.join(QLatin1Char(' '));
}

QString PointsText(int points)
{
    // The singular is used only for 1 and -1.
    return points == 1 || points == -1 ? QStringLiteral("%1 Punkt").arg(points)
                                       : QStringLiteral("%1 Punkte").arg(points);
}
}  // namespace

QString ChoiceText(const TTurnChoice &choice, bool severalColumns)
{
    if (choice.What == TTurnChoice::Kind::Throw) {
        const QString pips = PipsText(choice.Kept);
        // Keeping nothing reads as a plain throw.
        return pips.isEmpty() ? QStringLiteral("Würfeln") : pips + QStringLiteral(" halten");
    }
    QString field = RowCaption(choice.Row);
    if (severalColumns)
        field += QStringLiteral(" (Spalte %1)").arg(choice.Column + 1);
    return choice.Strike ? field + QStringLiteral(" streichen") : field + QStringLiteral(": ") + PointsText(choice.Points);
}

QString ChoiceShortText(const TTurnChoice &choice, bool severalColumns)
{
    if (choice.What == TTurnChoice::Kind::Throw)
        return ChoiceText(choice, severalColumns);
    QString field = RowCaption(choice.Row);
    if (severalColumns)
        field += QStringLiteral(", Spalte %1").arg(choice.Column + 1);
    // Entries show their points in parentheses after the caption; strikes show no points.
    return choice.Strike ? field + QStringLiteral(" streichen") : QStringLiteral("%1 (%2)").arg(field).arg(choice.Points);
}

QString FacesText(const TFaces &faces)
{
    // The dice are listed from a sorted copy, in ascending order and 1-based.
    TFaces sorted = faces;
    std::sort(sorted.begin(), sorted.end());
    QStringList pips;
    for (int f : sorted)
        pips << QString::number(f + 1);
    return pips.join(QLatin1Char(' '));
}

QString AdviceText(const TAdvice &advice, int count)
{
    if (advice.Choices.empty())
        return QString();
    // Expected values are shown with one decimal and the German decimal comma, so 231.46 prints as
    // "231,5".
    const QLocale german(QLocale::German, QLocale::Germany);
    QStringList lines;
    // A count larger than the list shows all choices, and a count of 0 or less shows none.
    const int shown = std::min<int>(count, static_cast<int>(advice.Choices.size()));
    for (int i = 0; i < shown; ++i) {
        const TTurnChoice &c = advice.Choices[static_cast<std::size_t>(i)];
        lines << QStringLiteral("%1. %2 – erwartet %3 Punkte")
                     .arg(i + 1)
                     .arg(ChoiceText(c, advice.Approximate))
                     .arg(german.toString(c.Expected, 'f', 1));
    }
    // The note is added as the last line only when several columns make the figures estimates.
    if (advice.Approximate)
        lines << QStringLiteral("Geschätzt: jede Spalte wird für sich bewertet.");
    return lines.join(QLatin1Char('\n'));
}
