// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "strategy/uTWinningPlay.h"

#include "strategy/uTComputerPlayer.h"
#include "strategy/uTWinChance.h"

#include <algorithm>
#include <cmath>

TWinningPlay::TWinningPlay(const TStrategy &strategy, const TTotals &beat)
    : m_Strategy(strategy)
    , m_Beat(beat)
{
    // m_Below[k] is P(beat < First + k), with one entry past Last so that Outcome can take
    // differences at Last too; for beat 100 or 101 at 0.5 each it holds 0, 0.5, 1.
    double below = 0;
    for (int x = beat.First(); x <= beat.Last() + 1; ++x) {
        m_Below.push_back(below);
        below += beat.At(x);
    }
}

double TWinningPlay::Outcome(const TSheetState &full) const
{
    const int total = full.Points + BonusWon(m_Strategy, full);
    // At or below the mark's first total none of the mark lies below, so only a tie can count,
    // worth half.
    if (total <= m_Beat.First())
        return m_Beat.At(total) / 2;
    if (total > m_Beat.Last())
        return 1.0;
    // P(beat < total) plus half of P(beat = total), which is the difference of neighbouring
    // m_Below entries; with the mark above, a total of 101 gives 0.5 + 0.5 / 2 = 0.75.
    const auto at = static_cast<std::size_t>(total - m_Beat.First());
    return m_Below[at] + (m_Below[at + 1] - m_Below[at]) / 2;
}

double TWinningPlay::AfterField(const TSheetState &sheet, int field, const TFieldScore &score)
{
    const TSheetState next = SheetAfter(sheet, field, score);
    // Recurses into AtTurnStart until the sheet fills, so the whole tree of open fields is valued
    // through its cache.
    return SheetFull(next) ? Outcome(next) : AtTurnStart(next);
}

TRollValues TWinningPlay::Final(const TSheetState &sheet)
{
    // One win probability per final roll: the best over the open fields that allow that roll, 0
    // when none does.
    TRollValues final{};
    for (int r = 0; r < Strategy::Rolls; ++r) {
        const TFieldScores scores = m_Strategy.ScoresFor(sheet, Strategy::RollFaces(r));
        double best = 0;
        for (int f = 0; f < Strategy::Fields; ++f)
            if (!(sheet.Filled & (1u << f)) && scores[static_cast<std::size_t>(f)].Allowed)
                best = std::max(best, AfterField(sheet, f, scores[static_cast<std::size_t>(f)]));
        final[static_cast<std::size_t>(r)] = best;
    }
    return final;
}

double TWinningPlay::AtTurnStart(const TSheetState &sheet)
{
    if (SheetFull(sheet))
        return Outcome(sheet);
    // Upper points above the bonus threshold change nothing; the key keeps
    // them apart all the same, which only costs entries.
    const std::uint64_t key = SheetKey(sheet);
    if (const auto known = m_AtTurnStart.find(key); known != m_AtTurnStart.end())
        return known->second;
    // Throwing is valued from the per-roll table over a turn's throws, then compared with each
    // strike RankStrikes offers, entered without a throw.
    double best = m_Strategy.ExpectedThrow(Final(sheet), m_Strategy.Throws());
    for (const TFieldChoice &strike : m_Strategy.RankStrikes(sheet))
        best = std::max(best, AfterField(sheet, strike.Field, StrikeScore(strike.Points)));
    m_AtTurnStart.emplace(key, best);
    return best;
}

void TWinningPlay::Revalue(const TTurnSituation &s, TAdvice &advice)
{
    // Only one-column situations with choices and an open field are revalued; otherwise the advice
    // keeps its points.
    if (s.Columns.size() != 1 || advice.Choices.empty())
        return;
    const TSheetState &sheet = s.Columns.front().Sheet;
    if (SheetFull(sheet))
        return;
    const TRollValues final = Final(sheet);
    const TTurnValues turn(final, m_Strategy.Throws());
    for (TTurnChoice &c : advice.Choices) {
        if (c.What == TTurnChoice::Kind::Throw) {
            // With dice lying, the value of keeping c.Kept for the throws left; without, the
            // expected value of throwing from the table with the throws left.
            c.Expected = s.DiceLying ? turn.Keep(c.Kept, s.ThrowsLeft) : m_Strategy.ExpectedThrow(final, s.ThrowsLeft);
            continue;
        }
        c.Expected = AfterField(sheet, Strategy::FieldOfRow(c.Row), FieldScoreOf(s, c));
    }
    // Sums of probabilities that are equal come out a rounding apart.
    std::stable_sort(advice.Choices.begin(), advice.Choices.end(), [](const TTurnChoice &a, const TTurnChoice &b) {
        // Compared at 1e-9 so that such near-equal chances tie and stable_sort keeps them in their
        // earlier order by points.
        return std::lround(a.Expected * 1e9) > std::lround(b.Expected * 1e9);
    });
}

std::optional<TTotals> TWinningPlay::ToBeat(const TStrategy &strategy, const TTurnSituation &s)
{
    // Null unless the player has one column and there are opponents; each opponent must hold one
    // column with at most one field open.
    if (s.Columns.size() != 1 || s.Opponents.empty())
        return std::nullopt;
    std::vector<TTotals> others;
    for (const TPlayerOutlook &o : s.Opponents) {
        if (o.Columns.size() != 1 || OpenFields(o.Columns.front()) > 1)
            return std::nullopt;
        const TSheetState &sheet = o.Columns.front();
        // An opponent's points beside its sheet; for example, 12 such points shift its final
        // distribution up by 12.
        const int beside = o.Points - sheet.Points - BonusWon(strategy, sheet);
        others.push_back(TFinalTotals::Of(strategy, sheet).Shifted(beside));
    }
    // The player's points beside the sheet's own count (extras the sheet
    // does not hold) move the mark by as much.
    const TSheetState &own = s.Columns.front().Sheet;
    return MaxOf(others).Shifted(-(s.Points - own.Points - BonusWon(strategy, own)));
}

TDuelResult SimulateDuels(const TStrategy &strategy, int games, std::uint64_t seed)
{
    TDuelResult result;
    if (!strategy.IsSolved() || games <= 0)
        return result;
    TAdvisor advisor(strategy);
    TSeededRandom random(seed);
    // Points plus the sheet's FutureValue, rounded so that equal scores compare as a tie.
    const auto total = [&strategy](const TSheetState &sheet) {
        return static_cast<int>(std::lround(sheet.Points + strategy.FutureValue(sheet)));
    };
    double won = 0, squares = 0;
    for (int g = 0; g < games; ++g) {
        TSheetState winner, pointer;  // the one playing to win, the one playing for points
        std::optional<TTotals> beat;   // the other's final total, once it is known or one turn away
        const THeadlessPick toWin = [&](const TTurnSituation &s, TAdvice &advice) {
            // Until the other player has only one field left, the advice stays as it is for
            // points, and index 0 is taken.
            if (OpenFields(pointer) > 1)
                return 0;
            // The mark is made once one field is open, and made again when the other's sheet is
            // full while the mark is still spread over several totals.
            if (!beat || (SheetFull(pointer) && beat->First() != beat->Last()))
                beat = TFinalTotals::Of(strategy, pointer);
            // A new TWinningPlay for each pick: its cache of turn starts lasts only this decision.
            TWinningPlay(strategy, *beat).Revalue(s, advice);
            return 0;
        };
        // In even games the player for the win starts; in odd ones the other player does.
        const bool winnerFirst = g % 2 == 0;
        for (int round = 0; round < Strategy::Fields; ++round) {
            if (winnerFirst)
                PlayTurnHeadless(advisor, winner, random, toWin);
            PlayTurnHeadless(advisor, pointer, random, BestChoice);
            if (!winnerFirst)
                PlayTurnHeadless(advisor, winner, random, toWin);
        }
        const int a = total(winner), b = total(pointer);
        const double share = a > b ? 1.0 : a == b ? 0.5 : 0.0;
        won += share;
        squares += share * share;
    }
    result.Games = games;
    result.WinShare = won / games;
    result.StandardError = StandardErrorOfMean(won, squares, games);
    return result;
}
