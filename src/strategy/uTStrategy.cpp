// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "strategy/uTStrategy.h"

#include "rules/uTTavolex.h"
#include "storage/uWholeFile.h"
#include "storage/uWriteError.h"

#include <QFile>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>

// The solver's inner loops also in a wider instruction set, chosen when the
// program starts on a processor that has it.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__)
#define QUINTOR_WIDE __attribute__((target_clones("avx2", "default")))
#else
#define QUINTOR_WIDE
#endif

namespace {
using Strategy::Dice;
using Strategy::Faces;
using Strategy::Fields;
using Strategy::Rolls;

// 252 throws + 126 + 56 + 21 + 6 + 1 = 462 keeps of sizes five down to zero.
constexpr int Keeps = 462;       // multisets of 0 to 5 dice
// Keeps are ordered largest first, so the empty keep has the last index, 461.
constexpr int EmptyKeep = Keeps - 1;
// There is one bit per field, and each mask is a set of filled fields.
constexpr int Masks = 1 << Fields;
constexpr unsigned QuintorBit = 1u << Strategy::QuintorField;
// Upper sums are clamped to the bonus threshold and never above this, so a state row has at most
// MaxCap + 1 columns.
constexpr int MaxCap = 106;      // above the largest upper sum (5 x 21)
// This value lies far below any score. It marks "no choice here", and FinalValues also uses it to
// mean "not looked up yet".
constexpr double Impossible = -1e12;

// The multisets of up to five dice, largest first: indexes 0-251 are the
// throws, the last one is the empty keep. Children add a die, parents take
// one away (padded with repeats so every loop runs the same length).
struct TDiceSets {
    std::array<TFaceCounts, Keeps> Counts{};
    std::array<int, Keeps> Size{};
    // Child[i][f] is keep i with one more die of face f.
    std::array<std::array<int, Faces>, Keeps> Child{};  // -1 for throws
    // Parent[i] holds keep i with one die of each present face removed, with the first parent
    // repeated in the unused slots.
    std::array<std::array<int, Dice>, Keeps> Parent{};  // -1 for the empty keep
    // The same without repeats, all keeps after each other: ParentList[ParentStart[i] ..
    // ParentStart[i + 1]) are the parents of keep i.
    std::array<int, Keeps + 1> ParentStart{};
    std::vector<int> ParentList;
    // The order in which the best sub-keeps are found: smaller keeps first,
    // and within a size grouped by the number of parents, so each group's
    // inner loop has a fixed length.
    struct TGroup {
        int Parents = 0;
        // These throws take ending the turn as their base value and write into the throw values
        // rather than the best-keep table.
        bool Throws = false;             // the group holds throws (size 5)
        std::vector<int> Keep;           // keep indexes
        // The first Parents entries belong to the first keep, the next ones to the second keep,
        // and so on.
        std::vector<int> ParentIndex;    // Parents entries per keep
    };
    std::vector<TGroup> Groups;
    std::array<int, Dice + 1> FirstOfSize{};  // index of the first keep of each size
    std::array<double, Rolls> Probability{};
    // A keep's counts are read as a base-6 number with at most 5 per face, so there are 6^6 =
    // 46656 codes. Most of them stay -1.
    std::vector<int> IndexOfCode = std::vector<int>(46656, -1);  // counts in base 6

    static int Code(const TFaceCounts &c) noexcept
    {
        // Face 5 is the most significant digit. For example, counts {2,0,0,0,0,3} give 3·7776 + 2
        // = 23330.
        int code = 0;
        for (int f = Faces - 1; f >= 0; --f)
            code = code * 6 + c[static_cast<std::size_t>(f)];
        return code;
    }

    TDiceSets()
    {
        int next = 0;
        // Sizes run from five down to zero, so the throws take indexes 0-251, the four-dice keeps
        // follow them, and the empty keep comes last.
        for (int size = Dice; size >= 0; --size) {
            FirstOfSize[static_cast<std::size_t>(size)] = next;
            AddOfSize(size, 0, {}, next);
        }
        for (int i = 0; i < Keeps; ++i)
            Link(i);
        for (int i = 0; i < Keeps; ++i) {
            ParentStart[static_cast<std::size_t>(i)] = static_cast<int>(ParentList.size());
            const auto &parent = Parent[static_cast<std::size_t>(i)];
            // The padding repeats are dropped, so ParentList holds each parent once.
            for (int k = 0; k < Dice; ++k)
                if (parent[static_cast<std::size_t>(k)] >= 0
                    && std::find(parent.begin(), parent.begin() + k, parent[static_cast<std::size_t>(k)]) == parent.begin() + k)
                    ParentList.push_back(parent[static_cast<std::size_t>(k)]);
        }
        ParentStart[Keeps] = static_cast<int>(ParentList.size());
        // Keeps are grouped by size, then by number of distinct parents. Size 0 is left out
        // because the empty keep has no parent; BestOfThrows handles it alone.
        for (int size = 1; size <= Dice; ++size) {
            for (int n = 1; n <= Dice; ++n) {
                TGroup group;
                group.Parents = n;
                group.Throws = size == Dice;
                for (int i = 0; i < Keeps; ++i) {
                    const int start = ParentStart[static_cast<std::size_t>(i)];
                    if (Size[static_cast<std::size_t>(i)] != size || ParentStart[static_cast<std::size_t>(i) + 1] - start != n)
                        continue;
                    group.Keep.push_back(i);
                    for (int k = 0; k < n; ++k)
                        group.ParentIndex.push_back(ParentList[static_cast<std::size_t>(start + k)]);
                }
                if (!group.Keep.empty())
                    Groups.push_back(std::move(group));
            }
        }
        // A throw's chance is its number of orderings, 5! divided by the product of the count
        // factorials, over 6^5 = 7776. For example, three of one face and two of another give
        // 120/(6·2) = 10 orderings, so 10/7776.
        double factorial[Dice + 1] = {1, 1, 2, 6, 24, 120};
        for (int r = 0; r < Rolls; ++r) {
            double ways = factorial[Dice];
            for (int c : Counts[static_cast<std::size_t>(r)])
                ways /= factorial[c];
            Probability[static_cast<std::size_t>(r)] = ways / 7776.0;
        }
    }

private:
    void AddOfSize(int left, int face, TFaceCounts counts, int &next)
    {
        if (face == Faces - 1) {
            // The last face takes every die still left, so each leaf of the recursion is one
            // multiset of the requested size.
            counts[Faces - 1] = left;
            Counts[static_cast<std::size_t>(next)] = counts;
            int size = 0;
            for (int c : counts)
                size += c;
            Size[static_cast<std::size_t>(next)] = size;
            IndexOfCode[static_cast<std::size_t>(Code(counts))] = next;
            ++next;
            return;
        }
        // Counts run from high to low, so within a size the keeps with the most low faces come
        // first.
        for (int c = left; c >= 0; --c) {
            counts[static_cast<std::size_t>(face)] = c;
            AddOfSize(left - c, face + 1, counts, next);
        }
    }

    void Link(int i)
    {
        const auto at = static_cast<std::size_t>(i);
        TFaceCounts c = Counts[at];
        for (int f = 0; f < Faces; ++f) {
            const auto fa = static_cast<std::size_t>(f);
            // Throws already have five dice, so they have no children.
            if (Size[at] < Dice) {
                ++c[fa];
                Child[at][fa] = IndexOfCode[static_cast<std::size_t>(Code(c))];
                --c[fa];
            } else {
                Child[at][fa] = -1;
            }
        }
        int n = 0;
        for (int f = 0; f < Faces; ++f) {
            const auto fa = static_cast<std::size_t>(f);
            if (c[fa] == 0)
                continue;
            --c[fa];
            Parent[at][static_cast<std::size_t>(n++)] = IndexOfCode[static_cast<std::size_t>(Code(c))];
            ++c[fa];
        }
        // The empty keep has no face to remove, so all its slots are -1.
        for (int k = n; k < Dice; ++k)
            Parent[at][static_cast<std::size_t>(k)] = n > 0 ? Parent[at][0] : -1;
    }
};

const TDiceSets &Sets()
{
    // The table is built once, on first use. Local static initialisation is thread-safe, so solver
    // threads may reach it together.
    static const TDiceSets sets;
    return sets;
}

int KeepIndex(const TFaceCounts &counts) noexcept
{
    // Counts that are no keep, such as counts totalling more than five dice, give -1.
    return Sets().IndexOfCode[static_cast<std::size_t>(TDiceSets::Code(counts))];
}

// The values of keeps of fewer than five dice with one more throw to come,
// from the values of the throws after it: the mean over one more die. Keeps
// of four dice complete to throws; smaller ones to keeps.
QUINTOR_WIDE void ExpectKeeps(const double *thrown, double *keep)
{
    const TDiceSets &sets = Sets();
    constexpr double Sixth = 1.0 / Faces;
    const auto expect = [&sets](int first, int last, const double *from, double *to) {
        for (int i = first; i < last; ++i) {
            const int *child = sets.Child[static_cast<std::size_t>(i)].data();
            to[i] = (from[child[0]] + from[child[1]] + from[child[2]] + from[child[3]] + from[child[4]]
                     + from[child[5]]) * Sixth;
        }
    };
    // A keep of four dice averages the six throws it can become.
    expect(Rolls, sets.FirstOfSize[Dice - 2], thrown, keep);
    // Smaller keeps average other keeps. Since keeps run from larger to smaller, every child
    // already has its value; for example, all keeps of four are done before any keep of three.
    expect(sets.FirstOfSize[Dice - 2], Keeps, keep, keep);
}

template <int N>
void BestOfGroup(const TDiceSets::TGroup &group, const double *base, const double *best, double *out)
{
    // Each keep's parents lie next to each other in ParentIndex, so the pointer advances N per
    // keep.
    const int *parent = group.ParentIndex.data();
    for (const int k : group.Keep) {
        // The value starts at the keep's own value (for a throw, ending the turn) and is raised to
        // the best of its sub-keeps. The result is the best of keeping any subset.
        double m = base[k];
        for (int j = 0; j < N; ++j)
            m = std::max(m, best[parent[j]]);
        out[k] = m;
        parent += N;
    }
}

// One more decision between throws: a throw lying is worth its best keep of
// fewer than five dice, or ending the turn on it (`final`).
QUINTOR_WIDE void BestOfThrows(const double *final, const double *keep, double *best, double *thrown)
{
    // The empty keep has no smaller keep, so its best is rerolling all five dice.
    best[EmptyKeep] = keep[EmptyKeep];
    // Groups run from one-die keeps up to the throws, so every parent's best is final before any
    // of its children read it.
    for (const TDiceSets::TGroup &group : Sets().Groups) {
        const double *base = group.Throws ? final : keep;
        double *out = group.Throws ? thrown : best;
        switch (group.Parents) {
        case 1: BestOfGroup<1>(group, base, best, out); break;
        case 2: BestOfGroup<2>(group, base, best, out); break;
        case 3: BestOfGroup<3>(group, base, best, out); break;
        case 4: BestOfGroup<4>(group, base, best, out); break;
        default: BestOfGroup<5>(group, base, best, out); break;
        }
    }
}

// Values of the throws lying with `left` throws still to come (0: the turn
// ends on them).
void ThrowValues(const TRollValues &final, int left, double *thrown)
{
    std::array<double, Keeps> keep{};
    std::array<double, Keeps> best{};
    // The throws start at their end-the-turn values. Each pass adds one more throw to come.
    std::copy(final.begin(), final.end(), thrown);
    for (int j = 1; j <= left; ++j) {
        ExpectKeeps(thrown, keep.data());
        BestOfThrows(final.data(), keep.data(), best.data(), thrown);
    }
}

double MeanOverThrows(const double *thrown)
{
    const TDiceSets &sets = Sets();
    double sum = 0;
    // The 252 probabilities sum to one, so this is the expected value of a fresh throw of five
    // dice.
    for (int r = 0; r < Rolls; ++r)
        sum += sets.Probability[static_cast<std::size_t>(r)] * thrown[r];
    return sum;
}

// A 64-bit checksum over the file: four independent lanes, so that hashing
// the table costs little more than reading it.
class TChecksum {
public:
    void Add(const char *data, std::size_t size)
    {
        std::size_t i = 0;
        // Each 32-byte block feeds one 8-byte word to each of the four lanes. The bytes left over
        // go one by one into lane 0.
        for (; i + 32 <= size; i += 32) {
            for (std::size_t lane = 0; lane < 4; ++lane) {
                std::uint64_t word = 0;
                std::memcpy(&word, data + i + 8 * lane, 8);
                m_Lanes[lane] = Mix(m_Lanes[lane] ^ word);
            }
        }
        for (; i < size; ++i)
            m_Lanes[0] = Mix(m_Lanes[0] ^ static_cast<unsigned char>(data[i]));
        m_Size += size;
    }
    [[nodiscard]] std::uint64_t Value() const noexcept
    {
        // The total length is folded in, so two inputs that differ only by trailing bytes hash
        // differently.
        std::uint64_t h = m_Size;
        for (std::uint64_t lane : m_Lanes)
            h = Mix(h ^ lane);
        return h;
    }

private:
    static std::uint64_t Mix(std::uint64_t h) noexcept
    {
        h *= 0x9e3779b97f4a7c15ull;
        return h ^ (h >> 29);
    }

    std::array<std::uint64_t, 4> m_Lanes{1, 2, 3, 4};
    std::uint64_t m_Size = 0;
};

constexpr char FileMagic[8] = {'Q', 'T', 'S', 'T', 'R', 'A', 'T', '1'};
}  // namespace

int Strategy::RowOfField(int field) noexcept
{
    // An index outside the fields gives -1.
    if (field < 0 || field >= Fields)
        return -1;
    // Fields 0-5 are the rows Ones to Sixes (rows 1-6). Field 6 and on map to ThreeOfAKind and the
    // rows after it.
    return field < Faces ? field + 1 : field - Faces + Row::ThreeOfAKind;
}

int Strategy::FieldOfRow(int row) noexcept
{
    if (row >= Row::Ones && row <= Row::Sixes)
        return row - 1;
    if (row >= Row::ThreeOfAKind && row <= Row::Chance)
        return row - Row::ThreeOfAKind + Faces;
    return -1;
}

TFaceCounts Strategy::CountsOf(const TFaces &faces) noexcept
{
    TFaceCounts counts{};
    // Faces outside 0..5 are ignored, so such a list gives counts of fewer than five dice and no
    // throw index.
    for (int f : faces)
        if (f >= 0 && f < Faces)
            ++counts[static_cast<std::size_t>(f)];
    return counts;
}

int Strategy::RollIndex(const TFaces &faces) noexcept
{
    return RollIndex(CountsOf(faces));
}

int Strategy::RollIndex(const TFaceCounts &counts) noexcept
{
    const int index = KeepIndex(counts);
    // Only five-dice throws count. Smaller keeps and non-keeps give -1.
    return index >= 0 && index < Rolls ? index : -1;
}

const TFaceCounts &Strategy::RollCounts(int index) noexcept
{
    // An index out of range is clamped, so every call returns some throw's counts.
    return Sets().Counts[static_cast<std::size_t>(std::clamp(index, 0, Rolls - 1))];
}

TFaces Strategy::RollFaces(int index) noexcept
{
    TFaces faces{};
    // An invalid index returns the zero-initialised faces.
    if (index < 0 || index >= Rolls)
        return faces;
    const TFaceCounts &counts = Sets().Counts[static_cast<std::size_t>(index)];
    std::size_t at = 0;
    for (int f = 0; f < Faces; ++f)
        for (int k = 0; k < counts[static_cast<std::size_t>(f)]; ++k)
            faces[at++] = f;
    return faces;
}

TSheetState SheetAfter(const TSheetState &sheet, int field, const TFieldScore &score)
{
    TSheetState next = sheet;
    next.Filled |= 1u << field;
    // Extra counts toward the total but not toward the upper sum.
    next.Points += score.Points + score.Extra;
    if (Strategy::IsUpperField(field))
        next.UpperPoints += score.Points;
    next.Flag = next.Flag || (field == Strategy::QuintorField && score.SetsFlag);
    return next;
}

// ---------------------------------------------------------------------------

TStrategy::TStrategy(const IStrategyScoring &scoring)
    : m_Throws(std::clamp(scoring.Throws(), 1, Strategy::MaxThrows))
    , m_Threshold(scoring.BonusThreshold())
    , m_Bonus(scoring.Bonus())
    , m_Cap(std::clamp(scoring.BonusThreshold(), 0, MaxCap))
    , m_Key(scoring.Key())
{
    // The context count is clamped to 1..1024. Each pair of filled mask and flag maps to one
    // context, so scores are stored per context and throw rather than per sheet.
    const int contexts = std::clamp(scoring.ContextCount(), 1, 1024);
    m_ContextOf.resize(2 * Masks);
    for (unsigned filled = 0; filled < Masks; ++filled)
        for (int flag = 0; flag < 2; ++flag)
            m_ContextOf[2 * filled + static_cast<unsigned>(flag)] =
                std::clamp(scoring.Context(filled, flag != 0), 0, contexts - 1);
    m_Scores.resize(static_cast<std::size_t>(contexts) * Rolls);
    for (int c = 0; c < contexts; ++c)
        for (int r = 0; r < Rolls; ++r)
            m_Scores[static_cast<std::size_t>(c * Rolls + r)] = scoring.Score(c, Strategy::RollFaces(r));
    for (int f = 0; f < Fields; ++f)
        m_Strikes[static_cast<std::size_t>(f)] = scoring.StrikeBeforeThrow(f);
}

int TStrategy::Capped(int upperPoints) const noexcept
{
    // Every sum at or above the threshold earns the same bonus, so clamping loses nothing and
    // keeps rows short.
    return std::clamp(upperPoints, 0, m_Cap);
}

double TStrategy::BonusOf(int capped) const noexcept
{
    // For example, with threshold 63 and bonus 35, a capped sum of 63 gives 35 and 62 gives 0.
    return capped >= m_Threshold ? m_Bonus : 0;
}

std::size_t TStrategy::StateIndex(unsigned filled, bool flag, int capped) const noexcept
{
    // The table is a set of rows of cap + 1 values: one row per mask for unflagged sheets, then
    // half as many rows for flagged ones.
    const auto row = static_cast<std::size_t>(m_Cap + 1);
    filled &= Masks - 1;
    // A flag whose five-of-a-kind field is not filled is looked up as unflagged.
    if (!flag || !(filled & QuintorBit))
        return filled * row + static_cast<std::size_t>(capped);
    // Flagged sheets all have the five-of-a-kind field filled: drop its bit.
    const unsigned low = filled & (QuintorBit - 1);
    const unsigned high = filled >> (Strategy::QuintorField + 1);
    // Bits above the five-of-a-kind bit move down one place, so the flagged masks number Masks/2.
    const unsigned compact = low | (high << Strategy::QuintorField);
    return (Masks + compact) * row + static_cast<std::size_t>(capped);
}

double TStrategy::Value(unsigned filled, bool flag, int capped) const noexcept
{
    return m_Values[StateIndex(filled, flag, capped)];
}

double TStrategy::FutureValue(const TSheetState &sheet) const
{
    // An unsolved strategy returns 0 instead of reading an empty table.
    if (!m_Solved)
        return 0;
    return Value(sheet.Filled, sheet.Flag, Capped(sheet.UpperPoints));
}

double TStrategy::ChoiceValue(unsigned filled, bool flag, int capped, int field,
                              const TFieldScore &score) const noexcept
{
    const unsigned next = filled | (1u << field);
    const bool nextFlag = flag || (field == Strategy::QuintorField && score.SetsFlag);
    const int nextCapped = Strategy::IsUpperField(field) ? Capped(capped + score.Points) : capped;
    // This is the points now plus the solved future of the sheet the entry leads to.
    return score.Points + score.Extra + Value(next, nextFlag, nextCapped);
}

double TStrategy::StrikeOption(unsigned filled, bool flag, int capped) const noexcept
{
    // If no open field can be struck, Impossible is returned, so a max against it never chooses
    // striking.
    double best = Impossible;
    for (int f = 0; f < Fields; ++f) {
        const auto &strike = m_Strikes[static_cast<std::size_t>(f)];
        if ((filled & (1u << f)) || !strike)
            continue;
        best = std::max(best, ChoiceValue(filled, flag, capped, f, StrikeScore(*strike)));
    }
    return best;
}

TFieldScores TStrategy::ScoresFor(const TSheetState &sheet, const TFaces &faces) const
{
    // A face list that is no throw falls back to throw 0.
    const int roll = std::max(0, Strategy::RollIndex(faces));
    const int context = m_ContextOf[2 * (sheet.Filled & (Masks - 1)) + (sheet.Flag ? 1u : 0u)];
    return m_Scores[static_cast<std::size_t>(context * Rolls + roll)];
}

TRollValues TStrategy::FinalValues(const TSheetState &sheet) const
{
    TRollValues final{};
    const unsigned filled = sheet.Filled & (Masks - 1);
    const int capped = Capped(sheet.UpperPoints);
    const int context = m_ContextOf[2 * filled + (sheet.Flag ? 1u : 0u)];
    // A field leads to few sheets over all throws (its points move the upper
    // sum, five of a kind may set the flag): their values are looked up once.
    std::array<std::array<double, 2 * (MaxCap + 1)>, Fields> next;
    // `next` caches the future per field by capped sum and flag, at 2·capped + flag. Only cells
    // the loop below can reach are set to Impossible, which here means "not looked up yet".
    for (int f = 0; f < Fields; ++f) {
        // Only the upper fields move the capped sum, and only upwards.
        auto &field = next[static_cast<std::size_t>(f)];
        const auto from = field.begin() + 2 * capped;
        if (!(filled & (1u << f)))
            std::fill(from, Strategy::IsUpperField(f) ? field.begin() + 2 * (m_Cap + 1) : from + 2, Impossible);
    }
    for (int r = 0; r < Rolls; ++r) {
        const TFieldScores &scores = m_Scores[static_cast<std::size_t>(context * Rolls + r)];
        double best = Impossible;
        for (int f = 0; f < Fields; ++f) {
            const TFieldScore &score = scores[static_cast<std::size_t>(f)];
            if ((filled & (1u << f)) || !score.Allowed)
                continue;
            const bool nextFlag = sheet.Flag || (f == Strategy::QuintorField && score.SetsFlag);
            const int nextCapped = Strategy::IsUpperField(f) ? Capped(capped + score.Points) : capped;
            double &value = next[static_cast<std::size_t>(f)][static_cast<std::size_t>(2 * nextCapped + (nextFlag ? 1 : 0))];
            // The first throw that leads to this state looks its value up; later throws reuse it.
            if (value == Impossible)
                value = Value(filled | (1u << f), nextFlag, nextCapped);
            best = std::max(best, score.Points + score.Extra + value);
        }
        // If no field is allowed for this throw, the value stays near Impossible.
        final[static_cast<std::size_t>(r)] = sheet.Points + best;
    }
    return final;
}

double TStrategy::ExpectedThrow(const TRollValues &final, int throwsLeft) const
{
    std::array<double, Rolls> thrown{};
    // throwsLeft includes the throw about to be made, so one fewer keep decision follows it. With
    // 3 throws, two decision passes come after the first throw.
    ThrowValues(final, std::clamp(throwsLeft, 1, Strategy::MaxThrows) - 1, thrown.data());
    return MeanOverThrows(thrown.data());
}

double TStrategy::ExpectedAtTurnStart(const TSheetState &sheet) const
{
    if (!m_Solved)
        return 0;
    if ((sheet.Filled & (Masks - 1)) == Masks - 1)
        return sheet.Points + BonusOf(Capped(sheet.UpperPoints));
    const double strike = sheet.Points
        + StrikeOption(sheet.Filled & (Masks - 1), sheet.Flag, Capped(sheet.UpperPoints));
    // The player either strikes a field before throwing or throws.
    return std::max(strike, ExpectedThrow(FinalValues(sheet), m_Throws));
}

std::vector<TKeepChoice> TStrategy::RankKeeps(const TRollValues &final, const TFaces &faces,
                                              int throwsLeft) const
{
    const int left = std::clamp(throwsLeft, 1, Strategy::MaxThrows);
    return TTurnValues(final, left).RankKeeps(faces, left);
}

TTurnValues::TTurnValues(const TRollValues &final, int throws)
    : m_Throws(std::clamp(throws, 1, Strategy::MaxThrows))
    , m_Keeps(static_cast<std::size_t>(m_Throws) * Keeps)
{
    std::array<double, Rolls> thrown{};
    std::array<double, Keeps> best{};
    std::copy(final.begin(), final.end(), thrown.begin());
    for (int left = 1; left <= m_Throws; ++left) {
        // Block left − 1 holds keep values with `left` throws still to come, counting the throw
        // that follows the keep.
        double *keep = &m_Keeps[static_cast<std::size_t>(left - 1) * Keeps];
        // Keeping all five is no throw; Keep() still answers it with the throw's value.
        std::copy(thrown.begin(), thrown.end(), keep);
        ExpectKeeps(thrown.data(), keep);
        BestOfThrows(final.data(), keep, best.data(), thrown.data());
    }
}

double TTurnValues::Keep(const TFaceCounts &kept, int throwsLeft) const
{
    const int index = KeepIndex(kept);
    const int left = std::clamp(throwsLeft, 1, m_Throws);
    // Counts that are no keep give 0.
    return index < 0 ? 0 : m_Keeps[static_cast<std::size_t>(left - 1) * Keeps + static_cast<std::size_t>(index)];
}

std::vector<TKeepChoice> TTurnValues::RankKeeps(const TFaces &faces, int throwsLeft) const
{
    const int left = std::clamp(throwsLeft, 1, m_Throws);
    const double *keep = &m_Keeps[static_cast<std::size_t>(left - 1) * Keeps];
    const TFaceCounts have = Strategy::CountsOf(faces);
    std::vector<TKeepChoice> choices;
    const TDiceSets &sets = Sets();
    // Keeps of fewer than five dice, including the empty keep, are listed if the lying dice
    // contain them.
    for (int i = Rolls; i < Keeps; ++i) {
        const TFaceCounts &c = sets.Counts[static_cast<std::size_t>(i)];
        bool fits = true;
        for (int f = 0; f < Faces; ++f)
            fits = fits && c[static_cast<std::size_t>(f)] <= have[static_cast<std::size_t>(f)];
        if (fits)
            choices.push_back(TKeepChoice{c, keep[i]});
    }
    // A stable sort keeps table order among equal values, so a larger keep comes before a smaller
    // one that is worth the same.
    std::stable_sort(choices.begin(), choices.end(),
                     [](const TKeepChoice &a, const TKeepChoice &b) { return a.Expected > b.Expected; });
    return choices;
}

std::vector<TFieldChoice> TStrategy::RankFields(const TSheetState &sheet, const TFaces &faces,
                                                const TFieldScores *scores) const
{
    const TFieldScores own = ScoresFor(sheet, faces);
    // Scores passed in, for example with the caller's own Allowed marks, override the table's
    // scores for this throw.
    const TFieldScores &use = scores ? *scores : own;
    const unsigned filled = sheet.Filled & (Masks - 1);
    const int capped = Capped(sheet.UpperPoints);
    std::vector<TFieldChoice> choices;
    for (int f = 0; f < Fields; ++f) {
        const TFieldScore &score = use[static_cast<std::size_t>(f)];
        if ((filled & (1u << f)) || !score.Allowed)
            continue;
        choices.push_back(TFieldChoice{f, Strategy::RowOfField(f), score.Points,
                                       sheet.Points + ChoiceValue(filled, sheet.Flag, capped, f, score)});
    }
    std::stable_sort(choices.begin(), choices.end(),
                     [](const TFieldChoice &a, const TFieldChoice &b) { return a.Expected > b.Expected; });
    return choices;
}

std::vector<TFieldChoice> TStrategy::RankStrikes(const TSheetState &sheet) const
{
    const unsigned filled = sheet.Filled & (Masks - 1);
    const int capped = Capped(sheet.UpperPoints);
    std::vector<TFieldChoice> choices;
    for (int f = 0; f < Fields; ++f) {
        const auto &strike = m_Strikes[static_cast<std::size_t>(f)];
        if ((filled & (1u << f)) || !strike)
            continue;
        const TFieldScore score = StrikeScore(*strike);
        // Points reports the strike value itself. Expected adds the sheet's points now to the
        // value of striking.
        choices.push_back(TFieldChoice{f, Strategy::RowOfField(f), *strike,
                                       sheet.Points + ChoiceValue(filled, sheet.Flag, capped, f, score)});
    }
    std::stable_sort(choices.begin(), choices.end(),
                     [](const TFieldChoice &a, const TFieldChoice &b) { return a.Expected > b.Expected; });
    return choices;
}

std::size_t TStrategy::Bytes() const noexcept
{
    // This counts capacity rather than size, so memory reserved but unused is included.
    return m_Values.capacity() * sizeof(float) + m_Scores.capacity() * sizeof(TFieldScores)
        + m_ContextOf.capacity() * sizeof(int);
}

// ---------------------------------------------------------------------------
// The backward induction. Sheets are solved by the number of fields filled,
// from full to empty; all sheets of one level depend only on the level above,
// so a level is shared out between threads.

class TStrategySolver {
public:
    explicit TStrategySolver(TStrategy &s)
        : m_S(s)
    {
        PrepareScores();
        PrepareReachable();
    }

    bool Run(const TSolveControl &control);

private:
    struct TScratch {
        std::array<double, Rolls> Final{};
        std::array<double, Rolls> Thrown{};
        std::array<double, Keeps> Keep{};
        std::array<double, Keeps> Best{};
    };

    void PrepareScores();
    void PrepareReachable();
    void SolveMask(unsigned filled, TScratch &scratch);
    void SolveSheet(unsigned filled, bool flag, int capped, TScratch &scratch);
    double TurnValue(unsigned filled, bool flag, int capped, TScratch &scratch) const;
    void FinalOf(unsigned filled, bool flag, int capped, double *final) const;
    [[nodiscard]] bool FlagPossible() const noexcept { return m_FlagPossible; }

    TStrategy &m_S;
    // Per context and field and throw: the points (Impossible where the throw
    // may not go), 1 where it sets the flag.
    std::vector<float> m_Points;
    // One float per context, field and throw, laid out like m_Points, holding 1 or 0.
    std::vector<float> m_Flags;
    // Per context and upper field: the distinct points that count to the
    // bonus, and per throw which of them it gives.
    std::vector<std::vector<int>> m_UpperDistinct;
    // For each throw, the index into the matching m_UpperDistinct list. Upper futures are looked
    // up once per distinct point value rather than per throw.
    std::vector<unsigned char> m_UpperWhich;
    std::array<int, Faces> m_MaxUpper{};             // most points an upper field can take
    // Bit u is set when the capped upper sum u can occur.
    std::vector<std::bitset<MaxCap + 1>> m_Reachable;  // per set of upper fields filled
    bool m_FlagPossible = false;
};

void TStrategySolver::PrepareScores()
{
    const std::size_t contexts = m_S.m_Scores.size() / Rolls;
    m_Points.assign(contexts * Fields * Rolls, 0.0f);
    m_Flags.assign(contexts * Fields * Rolls, 0.0f);
    m_UpperWhich.assign(contexts * Fields * Rolls, 0);
    m_UpperDistinct.assign(contexts * Faces, {});
    for (std::size_t c = 0; c < contexts; ++c) {
        for (int r = 0; r < Rolls; ++r) {
            const TFieldScores &scores = m_S.m_Scores[c * Rolls + static_cast<std::size_t>(r)];
            for (int f = 0; f < Fields; ++f) {
                const TFieldScore &s = scores[static_cast<std::size_t>(f)];
                const std::size_t at = (c * Fields + static_cast<std::size_t>(f)) * Rolls + static_cast<std::size_t>(r);
                // Points here include Extra. Only Points enter the upper sum, through the distinct
                // list.
                m_Points[at] = s.Allowed ? static_cast<float>(s.Points + s.Extra) : static_cast<float>(Impossible);
                if (Strategy::IsUpperField(f)) {
                    std::vector<int> &distinct = m_UpperDistinct[c * Faces + static_cast<std::size_t>(f)];
                    auto found = std::find(distinct.begin(), distinct.end(), s.Points);
                    if (found == distinct.end())
                        found = distinct.insert(distinct.end(), s.Points);
                    m_UpperWhich[at] = static_cast<unsigned char>(found - distinct.begin());
                }
                const bool flags = f == Strategy::QuintorField && s.SetsFlag;
                m_Flags[at] = flags ? 1.0f : 0.0f;
                // Flagged states are solved only if some allowed score can set the flag.
                m_FlagPossible = m_FlagPossible || (flags && s.Allowed);
                if (Strategy::IsUpperField(f) && s.Allowed)
                    m_MaxUpper[static_cast<std::size_t>(f)] = std::max(m_MaxUpper[static_cast<std::size_t>(f)], s.Points);
            }
        }
    }
}

// The capped upper sums a sheet can hold once these upper fields are filled.
void TStrategySolver::PrepareReachable()
{
    std::array<std::bitset<MaxCap + 1>, Faces> points{};
    const std::size_t contexts = m_S.m_Scores.size() / Rolls;
    for (int f = 0; f < Faces; ++f) {
        auto &p = points[static_cast<std::size_t>(f)];
        // A strike is also a possible upper entry.
        if (m_S.m_Strikes[static_cast<std::size_t>(f)])
            p.set(static_cast<std::size_t>(m_S.Capped(*m_S.m_Strikes[static_cast<std::size_t>(f)])));
        for (std::size_t c = 0; c < contexts; ++c)
            for (int r = 0; r < Rolls; ++r) {
                const TFieldScore &s = m_S.m_Scores[c * Rolls + static_cast<std::size_t>(r)][static_cast<std::size_t>(f)];
                if (s.Allowed)
                    p.set(static_cast<std::size_t>(m_S.Capped(s.Points)));
            }
    }
    // Each set of upper fields is built from the same set without its lowest field, which has a
    // smaller index and so is finished first. For example, 0b0110 builds on 0b0100, adding field
    // 1's points.
    m_Reachable.assign(1u << Faces, {});
    m_Reachable[0].set(0);
    for (unsigned upper = 1; upper < (1u << Faces); ++upper) {
        const int f = std::countr_zero(upper);
        const auto &before = m_Reachable[upper & (upper - 1)];
        auto &now = m_Reachable[upper];
        for (int u = 0; u <= m_S.m_Cap; ++u) {
            if (!before.test(static_cast<std::size_t>(u)))
                continue;
            for (int add = 0; add <= m_S.m_Cap; ++add)
                if (points[static_cast<std::size_t>(f)].test(static_cast<std::size_t>(add)))
                    now.set(static_cast<std::size_t>(m_S.Capped(u + add)));
        }
    }
}

QUINTOR_WIDE void TStrategySolver::FinalOf(unsigned filled, bool flag, int capped, double *final) const
{
    const int context = m_S.m_ContextOf[2 * filled + (flag ? 1u : 0u)];
    std::fill(final, final + Rolls, Impossible);
    for (int f = 0; f < Fields; ++f) {
        if (filled & (1u << f))
            continue;
        const std::size_t at = (static_cast<std::size_t>(context) * Fields + static_cast<std::size_t>(f)) * Rolls;
        const float *points = &m_Points[at];
        const unsigned next = filled | (1u << f);
        if (Strategy::IsUpperField(f)) {
            // Few distinct upper points per field: look their futures up once.
            const float *row = &m_S.m_Values[m_S.StateIndex(next, flag, 0)];
            const std::vector<int> &distinct = m_UpperDistinct[static_cast<std::size_t>(context) * Faces + static_cast<std::size_t>(f)];
            std::array<double, Rolls> future{};
            for (std::size_t j = 0; j < distinct.size(); ++j)
                future[j] = row[std::clamp(capped + distinct[j], 0, m_S.m_Cap)];
            const unsigned char *which = &m_UpperWhich[at];
            for (int r = 0; r < Rolls; ++r)
                final[r] = std::max(final[r], points[r] + future[which[r]]);
            continue;
        }
        const double plain = m_S.Value(next, flag, capped);
        if (f != Strategy::QuintorField) {
            for (int r = 0; r < Rolls; ++r)
                final[r] = std::max(final[r], points[r] + plain);
            continue;
        }
        // For five of a kind, the flag changes only the future. The gain is added where flags[r]
        // is 1, and it is 0 when the sheet is already flagged.
        const double gain = m_S.Value(next, true, capped) - plain;
        const float *flags = &m_Flags[at];
        for (int r = 0; r < Rolls; ++r)
            final[r] = std::max(final[r], points[r] + plain + flags[r] * gain);
    }
}

double TStrategySolver::TurnValue(unsigned filled, bool flag, int capped, TScratch &s) const
{
    FinalOf(filled, flag, capped, s.Final.data());
    std::copy(s.Final.begin(), s.Final.end(), s.Thrown.begin());
    // The loop makes throws − 1 decision passes, matching ExpectedThrow with the turn's full
    // throws.
    for (int j = 1; j < m_S.m_Throws; ++j) {
        ExpectKeeps(s.Thrown.data(), s.Keep.data());
        BestOfThrows(s.Final.data(), s.Keep.data(), s.Best.data(), s.Thrown.data());
    }
    // The table holds future points only; the sheet's points so far are added by the readers.
    return std::max(MeanOverThrows(s.Thrown.data()), m_S.StrikeOption(filled, flag, capped));
}

void TStrategySolver::SolveSheet(unsigned filled, bool flag, int capped, TScratch &scratch)
{
    // A full sheet's future is only the bonus.
    const double value = filled == Masks - 1 ? m_S.BonusOf(capped) : TurnValue(filled, flag, capped, scratch);
    m_S.m_Values[m_S.StateIndex(filled, flag, capped)] = static_cast<float>(value);
}

void TStrategySolver::SolveMask(unsigned filled, TScratch &scratch)
{
    const unsigned upper = filled & ((1u << Faces) - 1);
    const auto &reachable = m_Reachable[upper];
    int stillPossible = 0;
    for (int f = 0; f < Faces; ++f)
        if (!(upper & (1u << f)))
            stillPossible += m_MaxUpper[static_cast<std::size_t>(f)];
    const bool bonusMatters = m_S.m_Bonus != 0;
    for (int flag = 0; flag < 2; ++flag) {
        // Flagged states exist only with five of a kind filled and when some throw can set the
        // flag.
        if (flag && (!(filled & QuintorBit) || !FlagPossible()))
            continue;
        // Sums from which the bonus is out of reach (or worthless) all lead to
        // the same future: solve one and copy it.
        int dead = -1;
        float lastValue = 0;
        for (int u = 0; u <= m_S.m_Cap; ++u) {
            const std::size_t at = m_S.StateIndex(filled, flag != 0, u);
            // A sum counts as dead when it is below the threshold and either there is no bonus or
            // even the best remaining upper entries cannot reach it. For example, with threshold
            // 63, a sum of 40 with 18 still possible is dead.
            const bool isDead = (!bonusMatters || u + stillPossible < m_S.m_Threshold) && u < m_S.m_Threshold;
            if (!reachable.test(static_cast<std::size_t>(u))) {
                // The value is taken from the previous sum (0 for the first), so every cell holds
                // a number.
                m_S.m_Values[at] = lastValue;  // cannot occur; a neighbour's value
                continue;
            }
            // All dead sums of one mask and flag share the first one's value, and only that one is
            // solved.
            if (isDead && dead >= 0) {
                m_S.m_Values[at] = m_S.m_Values[m_S.StateIndex(filled, flag != 0, dead)];
            } else {
                SolveSheet(filled, flag != 0, u, scratch);
                if (isDead)
                    dead = u;
            }
            lastValue = m_S.m_Values[at];
        }
    }
}

bool TStrategySolver::Run(const TSolveControl &control)
{
    // The table has Masks unflagged rows plus Masks/2 flagged rows, each with cap + 1 values.
    m_S.m_Values.assign(static_cast<std::size_t>(Masks + Masks / 2) * static_cast<std::size_t>(m_S.m_Cap + 1), 0.0f);
    std::array<std::vector<unsigned>, Fields + 1> levels;
    for (unsigned filled = 0; filled < Masks; ++filled)
        levels[static_cast<std::size_t>(std::popcount(filled))].push_back(filled);

    int threads = control.Threads > 0 ? control.Threads : static_cast<int>(std::thread::hardware_concurrency());
    threads = std::clamp(threads, 1, 64);
    const auto cancelled = [&control] { return control.Cancel && control.Cancel->load(); };
    int done = 0;
    // Levels run from full to empty. A level reads only states with one more field filled, and
    // those are all solved by then.
    for (int level = Fields; level >= 0; --level) {
        const std::vector<unsigned> &masks = levels[static_cast<std::size_t>(level)];
        std::atomic<std::size_t> next{0};
        const auto work = [&] {
            TScratch scratch;
            // An atomic counter hands out masks one at a time, and each thread has its own
            // scratch. Distinct masks write distinct cells of the table.
            for (std::size_t i = next++; i < masks.size() && !cancelled(); i = next++)
                SolveMask(masks[i], scratch);
        };
        // Small levels run on the calling thread alone.
        if (threads == 1 || masks.size() < 16) {
            work();
        } else {
            std::vector<std::thread> pool;
            for (int t = 1; t < threads; ++t)
                pool.emplace_back(work);
            work();
            for (std::thread &t : pool)
                t.join();
        }
        // Cancellation is checked after each level, and a partly solved level counts as a failure.
        if (cancelled())
            return false;
        done += static_cast<int>(masks.size());
        if (control.Progress)
            control.Progress(done, Masks);
    }
    return true;
}

bool TStrategy::Solve(const TSolveControl &control)
{
    m_Solved = false;
    TStrategySolver solver(*this);
    if (!solver.Run(control)) {
        // The partial table is freed. m_Solved stays false, so readers see the strategy as
        // unsolved.
        m_Values.clear();
        m_Values.shrink_to_fit();
        return false;
    }
    m_Solved = true;
    return true;
}

// ---------------------------------------------------------------------------
// File: magic, key length and key, cap, value count, the values as floats,
// then a checksum of everything before it.

QByteArray TStrategy::FileHeader() const
{
    QByteArray header;
    // Numbers are written in the machine's byte order, so a file made on a machine of the other
    // byte order fails the header check.
    const auto put32 = [&header](std::uint32_t v) { header.append(reinterpret_cast<const char *>(&v), 4); };
    header.append(FileMagic, sizeof FileMagic);
    put32(static_cast<std::uint32_t>(m_Key.size()));
    header.append(m_Key);
    put32(static_cast<std::uint32_t>(m_Cap));
    // The value count follows from the cap and is redundant, but it makes tables of different
    // sizes differ in the header.
    put32(static_cast<std::uint32_t>(static_cast<std::size_t>(Masks + Masks / 2) * static_cast<std::size_t>(m_Cap + 1)));
    return header;
}

bool TStrategy::SaveFile(const QString &fileName) const
{
    if (!m_Solved)
        return false;
    const QByteArray header = FileHeader();
    const auto *values = reinterpret_cast<const char *>(m_Values.data());
    const std::size_t valueBytes = m_Values.size() * sizeof(float);
    // The checksum covers the header and the values together.
    const std::uint64_t checksum = Strategy::TableChecksum(header, QByteArrayView(values, static_cast<qsizetype>(valueBytes)));
    QByteArray bytes = header;
    bytes.append(values, static_cast<qsizetype>(valueBytes));
    bytes.append(reinterpret_cast<const char *>(&checksum), sizeof checksum);
    try {
        WriteWholeFile(fileName, bytes);
    } catch (const EWriteError &) {
        // A failed write returns false, which ObtainStrategy ignores.
        return false;
    }
    return true;
}

// What a state can still earn lies between every remaining field scoring
// its least and its most, with the bonus or without it.
std::pair<double, double> TStrategy::ValueBounds() const
{
    double least = 0;
    double most = 0;
    const auto widen = [&](double points) {
        least = std::min(least, points);
        most = std::max(most, points);
    };
    for (const TFieldScores &scores : m_Scores)
        for (const TFieldScore &score : scores)
            widen(static_cast<double>(score.Points) + score.Extra);
    for (const std::optional<int> &strike : m_Strikes)
        if (strike)
            widen(*strike);
    // Every field scoring its least, plus the bonus if it is negative, gives the lower bound.
    // Every field scoring its most, plus the bonus if it is positive, gives the upper bound.
    return {Fields * least + std::min(0, m_Bonus), Fields * most + std::max(0, m_Bonus)};
}

std::uint64_t Strategy::TableChecksum(QByteArrayView header, QByteArrayView values)
{
    TChecksum sum;
    sum.Add(header.data(), static_cast<std::size_t>(header.size()));
    sum.Add(values.data(), static_cast<std::size_t>(values.size()));
    return sum.Value();
}

// Reads straight into the table; the header must be this rule set's, byte
// for byte, and the checksum must match. A checksum only proves the bytes
// whole: every value must also be one these rules can score.
bool TStrategy::LoadFile(const QString &fileName)
{
    QFile file(fileName);
    if (!OpenForReading(file))
        return false;
    const QByteArray header = FileHeader();
    const std::size_t count = static_cast<std::size_t>(Masks + Masks / 2) * static_cast<std::size_t>(m_Cap + 1);
    const auto bytes = static_cast<qint64>(count * sizeof(float));
    // The size is checked before anything is read, so a truncated or overlong file is refused at
    // once.
    if (file.size() != header.size() + bytes + static_cast<qint64>(sizeof(std::uint64_t)))
        return false;
    // The header holds the key and cap, so a file from other rules fails here even if its size
    // matches.
    if (file.read(header.size()) != header)
        return false;
    std::vector<float> values(count);
    std::uint64_t stored = 0;
    if (file.read(reinterpret_cast<char *>(values.data()), bytes) != bytes
        || file.read(reinterpret_cast<char *>(&stored), sizeof stored) != sizeof stored)
        return false;
    if (Strategy::TableChecksum(header, QByteArrayView(reinterpret_cast<const char *>(values.data()), bytes)) != stored)
        return false;
    const auto [least, most] = ValueBounds();
    // Floats round the sums a little; a point of room is far below any sense.
    const auto possible = [least = least - 1, most = most + 1](float v) {
        return std::isfinite(v) && v >= least && v <= most;
    };
    // A single value out of range refuses the whole file.
    if (!std::all_of(values.begin(), values.end(), possible))
        return false;
    // The table is replaced only after every check has passed, so a refused file leaves the
    // strategy as it was.
    m_Values = std::move(values);
    m_Solved = true;
    return true;
}
