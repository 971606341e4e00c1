// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "strategy/uTFinalTotals.h"

#include "strategy/uTComputerPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

namespace {
// A mask of the low Fields bits, one bit per field of the sheet.
constexpr unsigned AllFields = (1u << Strategy::Fields) - 1;

// What throwing n dice (0-5) can give, as dice per face, with its probability.
using TThrown = std::vector<std::pair<TFaceCounts, double>>;

// Built once on first use; for each dice count n, every ordered sequence of faces is folded into
// its multiset, and the probability is the number of sequences giving it over Faces^n.
const std::array<TThrown, Strategy::Dice + 1> &ThrownDice()
{
    static const std::array<TThrown, Strategy::Dice + 1> thrown = [] {
        std::array<TThrown, Strategy::Dice + 1> all;
        for (int n = 0; n <= Strategy::Dice; ++n) {
            std::map<TFaceCounts, int> ways;
            // For n = 0 there is one empty sequence, so throwing no dice gives the empty counts
            // with probability 1.
            int sequences = 1;
            for (int i = 0; i < n; ++i)
                sequences *= Strategy::Faces;
            for (int s = 0; s < sequences; ++s) {
                TFaceCounts counts{};
                // Reads s digit by digit in base Faces, one digit per die; with two dice, a pair
                // comes from 1 sequence and two different faces from 2.
                for (int i = 0, rest = s; i < n; ++i, rest /= Strategy::Faces)
                    ++counts[static_cast<std::size_t>(rest % Strategy::Faces)];
                ++ways[counts];
            }
            for (const auto &[counts, count] : ways)
                all[static_cast<std::size_t>(n)].emplace_back(counts, static_cast<double>(count) / sequences);
        }
        return all;
    }();
    return thrown;
}

int DiceIn(const TFaceCounts &counts)
{
    int n = 0;
    for (const int c : counts)
        n += c;
    return n;
}

TFaceCounts Joined(TFaceCounts a, const TFaceCounts &b)
{
    for (std::size_t f = 0; f < a.size(); ++f)
        a[f] += b[f];
    return a;
}

int FinalTotal(const TStrategy &strategy, const TSheetState &full)
{
    // The final total of a full sheet is its entered points plus the bonus it earned.
    return full.Points + BonusWon(strategy, full);
}
}  // namespace

// ---------------------------------------------------------------------------

TTotals TTotals::Certain(int total)
{
    TTotals totals;
    totals.Add(total, 1.0);
    return totals;
}

void TTotals::Add(int total, double probability)
{
    // The probabilities lie densely from m_First upward and grow with zeros at whichever end a new
    // total falls; Add(200) then Add(197) inserts three slots in front and moves m_First to 197.
    if (m_P.empty()) {
        m_First = total;
        m_P.push_back(0);
    } else if (total < m_First) {
        m_P.insert(m_P.begin(), static_cast<std::size_t>(m_First - total), 0.0);
        m_First = total;
    } else if (total > Last()) {
        m_P.resize(static_cast<std::size_t>(total - m_First + 1), 0.0);
    }
    // Repeated totals accumulate their probability.
    m_P[static_cast<std::size_t>(total - m_First)] += probability;
}

double TTotals::At(int total) const
{
    // Totals outside the stored range have probability 0.
    return total < m_First || total > Last() ? 0.0 : m_P[static_cast<std::size_t>(total - m_First)];
}

double TTotals::Mean() const
{
    double mean = 0;
    for (std::size_t i = 0; i < m_P.size(); ++i)
        mean += m_P[i] * (m_First + static_cast<int>(i));
    // Not normalised: this is the mean only when the probabilities sum to 1.
    return mean;
}

TTotals TTotals::Plus(const TTotals &other) const
{
    // An empty distribution acts as the identity, so the other one is returned.
    if (Empty() || other.Empty())
        return Empty() ? other : *this;
    TTotals sum;
    sum.m_First = m_First + other.m_First;
    // Convolves two independent distributions; {10:.5, 11:.5} plus {0:.5, 1:.5} gives first 10,
    // 2+2−1 = 3 slots, {10:.25, 11:.5, 12:.25}.
    sum.m_P.assign(m_P.size() + other.m_P.size() - 1, 0.0);
    for (std::size_t i = 0; i < m_P.size(); ++i)
        if (m_P[i] != 0)
            for (std::size_t j = 0; j < other.m_P.size(); ++j)
                sum.m_P[i + j] += m_P[i] * other.m_P[j];
    return sum;
}

TTotals TTotals::Shifted(int by) const
{
    TTotals shifted = *this;
    // Moves every total by `by`; the probabilities are unchanged.
    shifted.m_First += by;
    return shifted;
}

// ---------------------------------------------------------------------------

int BonusWon(const TStrategy &strategy, const TSheetState &sheet)
{
    // A full sheet's future value is its bonus.
    TSheetState full = sheet;
    full.Filled = AllFields;
    // Rounds the bonus value to the nearest whole number.
    return static_cast<int>(std::lround(strategy.FutureValue(full)));
}

std::uint64_t SheetKey(const TSheetState &sheet) noexcept
{
    // Packs the flag into bit 0, the filled fields from bit 1, the upper points from bit 16 and
    // the points from bit 40; sheets equal in these four give equal keys, which group and seed the
    // samples.
    return (static_cast<std::uint64_t>(sheet.Filled & AllFields) << 1 | (sheet.Flag ? 1u : 0u))
        | static_cast<std::uint64_t>(static_cast<std::uint32_t>(sheet.UpperPoints)) << 16
        | static_cast<std::uint64_t>(static_cast<std::uint32_t>(sheet.Points)) << 40;
}

bool SheetFull(const TSheetState &sheet) noexcept
{
    return (sheet.Filled & AllFields) == AllFields;
}

int OpenFields(const TSheetState &sheet) noexcept
{
    int open = 0;
    for (int f = 0; f < Strategy::Fields; ++f)
        open += (sheet.Filled & (1u << f)) ? 0 : 1;
    return open;
}

// ---------------------------------------------------------------------------

TPointsTurn::TPointsTurn(const TStrategy &strategy, const TSheetState &sheet)
    : m_Strategy(strategy)
    , m_Sheet(sheet)
    , m_Final(strategy.FinalValues(sheet))
    // The keeps between throws; the turn's first throw keeps nothing.
    , m_Turn(m_Final, std::max(1, strategy.Throws() - 1))
{
    // As the coach ranks them: the throw comes first among equal values.
    const std::vector<TFieldChoice> strikes = strategy.RankStrikes(sheet);
    // The strike is used only if its expected value beats throwing by more than 1e-9, so a tie
    // goes to throwing.
    if (!strikes.empty() && strikes.front().Expected > strategy.ExpectedThrow(m_Final, strategy.Throws()) + 1e-9)
        m_Strike = strikes.front();
    // −1 marks a roll whose best field has not been ranked yet; After fills this cache on demand.
    m_Field.fill(-1);
}

std::optional<TFaceCounts> TPointsTurn::Keep(int roll, int throwsLeft) const
{
    const TFaceCounts &have = Strategy::RollCounts(roll);
    // A keep must beat ending the turn on this roll by more than 1e-9; a result without a value
    // means stop and enter.
    double best = m_Final[static_cast<std::size_t>(roll)] + 1e-9;
    std::optional<TFaceCounts> keep;
    // Every sub-multiset of the throw but the throw itself.
    TFaceCounts kept{};
    for (;;) {
        std::size_t f = 0;
        // Counts kept like an odometer whose digit f runs from 0 to have[f], resetting full digits
        // and carrying; with have {2,1} it visits {1,0}, {2,0}, {0,1}, {1,1} and skips {2,1}, then
        // stops when every digit has carried.
        while (f < kept.size() && kept[f] == have[f])
            kept[f++] = 0;
        if (f == kept.size())
            break;
        ++kept[f];
        if (kept == have)
            continue;
        const double value = m_Turn.Keep(kept, throwsLeft);
        if (value > best) {
            best = value;
            keep = kept;
        }
    }
    // The empty keep is the first the loop skips over: look at it too.
    if (const double value = m_Turn.Keep(TFaceCounts{}, throwsLeft); value > best)
        keep = TFaceCounts{};
    return keep;
}

TSheetState TPointsTurn::After(int roll) const
{
    const TFaces faces = Strategy::RollFaces(roll);
    // The cache is written from a const method; each roll is ranked at most once per policy.
    int &field = m_Field[static_cast<std::size_t>(roll)];
    if (field < 0) {
        const std::vector<TFieldChoice> fields = m_Strategy.RankFields(m_Sheet, faces);
        // If no field can be entered, the sheet is returned unchanged.
        if (fields.empty())
            return m_Sheet;
        field = fields.front().Field;
    }
    return SheetAfter(m_Sheet, field, m_Strategy.ScoresFor(m_Sheet, faces)[static_cast<std::size_t>(field)]);
}

TSheetState TPointsTurn::Play(IRandomSource &random) const
{
    // A chosen strike skips the dice entirely.
    if (m_Strike)
        return SheetAfter(m_Sheet, m_Strike->Field, StrikeScore(m_Strike->Points));
    TFaceCounts counts{};
    for (int i = 0; i < Strategy::Dice; ++i)
        ++counts[static_cast<std::size_t>(random.Next(Strategy::Faces))];
    int roll = Strategy::RollIndex(counts);
    // Rethrows at most Throws−1 times and stops early when Keep finds no keep better than entering
    // now.
    for (int left = m_Strategy.Throws() - 1; left >= 1; --left) {
        const std::optional<TFaceCounts> keep = Keep(roll, left);
        if (!keep)
            break;
        counts = *keep;
        // Only the dice not kept are thrown again, counting up from the number kept.
        for (int i = DiceIn(*keep); i < Strategy::Dice; ++i)
            ++counts[static_cast<std::size_t>(random.Next(Strategy::Faces))];
        roll = Strategy::RollIndex(counts);
    }
    return After(roll);
}

std::vector<TPointsTurn::TOutcome> TPointsTurn::Outcomes() const
{
    if (m_Strike)
        return {{SheetAfter(m_Sheet, m_Strike->Field, StrikeScore(m_Strike->Points)), 1.0}};
    const auto &thrown = ThrownDice();
    // lying holds the probability of each roll still in play and ended the rolls where the turn
    // stopped early; each pass spreads a roll's probability over its keep joined with every
    // rethrow.
    std::array<double, Strategy::Rolls> lying{}, ended{};
    for (const auto &[counts, p] : thrown[Strategy::Dice])
        lying[static_cast<std::size_t>(Strategy::RollIndex(counts))] += p;
    for (int left = m_Strategy.Throws() - 1; left >= 1; --left) {
        std::array<double, Strategy::Rolls> next{};
        for (int r = 0; r < Strategy::Rolls; ++r) {
            const double p = lying[static_cast<std::size_t>(r)];
            if (p == 0)
                continue;
            const std::optional<TFaceCounts> keep = Keep(r, left);
            if (!keep) {
                ended[static_cast<std::size_t>(r)] += p;
                continue;
            }
            for (const auto &[counts, q] : thrown[static_cast<std::size_t>(Strategy::Dice - DiceIn(*keep))])
                next[static_cast<std::size_t>(Strategy::RollIndex(Joined(*keep, counts)))] += p * q;
        }
        lying = next;
    }
    std::map<std::uint64_t, TOutcome> outcomes;
    for (int r = 0; r < Strategy::Rolls; ++r) {
        // After the last throw, both the rolls still lying and the ended ones are entered.
        const double p = lying[static_cast<std::size_t>(r)] + ended[static_cast<std::size_t>(r)];
        if (p == 0)
            continue;
        const TSheetState after = After(r);
        // Rolls that lead to the same sheet key are merged and their probabilities summed; the
        // list comes out ordered by key.
        TOutcome &outcome = outcomes[SheetKey(after)];
        outcome.Sheet = after;
        outcome.Probability += p;
    }
    std::vector<TOutcome> list;
    for (const auto &[key, outcome] : outcomes)
        list.push_back(outcome);
    return list;
}

// ---------------------------------------------------------------------------

TTotals TFinalTotals::Of(const TStrategy &strategy, const TSheetState &sheet)
{
    // A full sheet has one certain final total.
    if (SheetFull(sheet))
        return TTotals::Certain(FinalTotal(strategy, sheet));
    TTotals totals;
    if (IsExact(sheet)) {
        // One field open: the last turn's outcomes are the final totals.
        for (const TPointsTurn::TOutcome &o : TPointsTurn(strategy, sheet).Outcomes())
            totals.Add(FinalTotal(strategy, o.Sheet), o.Probability);
        return totals;
    }
    // The samples go turn by turn together, sorted by sheet, so that those
    // on the same sheet share the turn's tables (most do in the first turns)
    // and one table at a time is alive.
    TSeededRandom random(SheetKey(sheet) * 0x9E3779B97F4A7C15ull + 1);
    std::vector<std::pair<std::uint64_t, TSheetState>> samples(Samples, {SheetKey(sheet), sheet});
    const int turns = OpenFields(sheet);
    for (int turn = 0; turn < turns; ++turn) {
        // Sorting by key brings equal sheets together, so each group builds one TPointsTurn and
        // shares its cached fields.
        std::sort(samples.begin(), samples.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        for (auto group = samples.begin(); group != samples.end();) {
            const TPointsTurn policy(strategy, group->second);
            const std::uint64_t key = group->first;
            for (; group != samples.end() && group->first == key; ++group) {
                group->second = policy.Play(random);
                group->first = SheetKey(group->second);
            }
        }
    }
    for (const auto &[key, s] : samples)
        totals.Add(FinalTotal(strategy, s), 1.0 / Samples);
    return totals;
}
