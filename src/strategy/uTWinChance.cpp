// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "strategy/uTWinChance.h"

#include <algorithm>
#include <cmath>

namespace {
// P(T < x) and P(T = x) of a distribution over the totals lo .. hi.
struct TCumulative {
    TCumulative(const TTotals &t, int lo, int hi)
        : First(lo)
    {
        double below = 0;
        for (int x = t.First(); x < lo; ++x)
            below += t.At(x);
        for (int x = lo; x <= hi; ++x) {
            Below.push_back(below);
            At.push_back(t.At(x));
            below += At.back();
        }
    }
    int First;
    std::vector<double> Below, At;
};

// The totals that matter: up to the largest of any, from the least of any
// (or, for the largest of them, from the largest first). False: all empty.
bool Span(const std::vector<TTotals> &totals, bool fromLargestFirst, int &lo, int &hi)
{
    bool any = false;
    for (const TTotals &t : totals) {
        if (t.Empty())
            continue;
        lo = !any ? t.First() : fromLargestFirst ? std::max(lo, t.First()) : std::min(lo, t.First());
        hi = !any ? t.Last() : std::max(hi, t.Last());
        any = true;
    }
    return any;
}
}  // namespace

QString WinChanceText(double chance, bool estimate)
{
    const double percent = 100 * std::clamp(chance, 0.0, 1.0);
    QString text;
    if (percent > 0 && percent < 0.5)
        text = QStringLiteral("< 1 %");
    else if (percent < 100 && percent >= 99.5)
        text = QStringLiteral("> 99 %");
    else
        text = QStringLiteral("%1 %").arg(std::lround(percent));
    return estimate ? QStringLiteral("ca. ") + text : text;
}

std::vector<double> WinShares(const std::vector<TTotals> &finals)
{
    std::vector<double> shares(finals.size(), 0.0);
    int lo = 0, hi = 0;
    if (!Span(finals, false, lo, hi))
        return shares;
    std::vector<TCumulative> cumulative;
    for (const TTotals &t : finals)
        cumulative.emplace_back(t, lo, hi);
    for (std::size_t i = 0; i < finals.size(); ++i) {
        if (finals[i].Empty())
            continue;
        double share = 0;
        for (int x = lo; x <= hi; ++x) {
            const auto at = static_cast<std::size_t>(x - lo);
            const double own = cumulative[i].At[at];
            if (own == 0)
                continue;
            // Coefficient m: the probability that exactly m others tie at
            // x and the rest stay below; the win is then shared m + 1 ways.
            std::vector<double> ties{1.0};
            for (std::size_t j = 0; j < finals.size(); ++j) {
                if (j == i || finals[j].Empty())
                    continue;
                std::vector<double> next(ties.size() + 1, 0.0);
                for (std::size_t m = 0; m < ties.size(); ++m) {
                    next[m] += ties[m] * cumulative[j].Below[at];
                    next[m + 1] += ties[m] * cumulative[j].At[at];
                }
                ties = std::move(next);
            }
            for (std::size_t m = 0; m < ties.size(); ++m)
                share += own * ties[m] / static_cast<double>(m + 1);
        }
        shares[i] = share;
    }
    return shares;
}

TTotals MaxOf(const std::vector<TTotals> &totals)
{
    TTotals max;
    int lo = 0, hi = 0;
    if (!Span(totals, true, lo, hi))
        return max;
    std::vector<TCumulative> cumulative;
    for (const TTotals &t : totals)
        if (!t.Empty())
            cumulative.emplace_back(t, lo, hi);
    double before = 0;  // P(max < x)
    for (int x = lo; x <= hi; ++x) {
        const auto at = static_cast<std::size_t>(x - lo);
        double upTo = 1;  // P(max <= x)
        for (const TCumulative &c : cumulative)
            upTo *= c.Below[at] + c.At[at];
        if (upTo > before)
            max.Add(x, upTo - before);
        before = upTo;
    }
    return max;
}

TWinChance::TWinChance(const TStrategy &strategy)
    : m_Strategy(strategy)
{
}

const TTotals &TWinChance::ColumnFinal(const TSheetState &sheet)
{
    const std::uint64_t key = SheetKey(sheet);
    if (const auto known = m_Columns.find(key); known != m_Columns.end())
        return known->second;
    return m_Columns.emplace(key, TFinalTotals::Of(m_Strategy, sheet)).first->second;
}

TTotals TWinChance::FinalOf(const TPlayerOutlook &player)
{
    if (!player.InGame || player.Columns.empty())
        return {};
    TTotals total = TTotals::Certain(0);
    int counted = 0;
    for (const TSheetState &sheet : player.Columns) {
        total = total.Plus(ColumnFinal(sheet));
        counted += sheet.Points + BonusWon(m_Strategy, sheet);
    }
    // Points the sheets do not hold (extras of the rules' own rows) stay as they are.
    return total.Shifted(player.Points - counted);
}

TWinChance::TResult TWinChance::Compute(const std::vector<TPlayerOutlook> &players)
{
    // The sheets of earlier calls that are gone stay out of the store.
    std::unordered_map<std::uint64_t, TTotals> previous;
    previous.swap(m_Columns);
    for (const TPlayerOutlook &player : players)
        for (const TSheetState &sheet : player.Columns)
            if (const auto known = previous.find(SheetKey(sheet)); known != previous.end())
                m_Columns.insert(*known);
    TResult result;
    std::vector<TTotals> finals;
    for (const TPlayerOutlook &player : players) {
        finals.push_back(FinalOf(player));
        result.Estimate = result.Estimate || player.Columns.size() > 1;
    }
    result.Chances = WinShares(finals);
    return result;
}
