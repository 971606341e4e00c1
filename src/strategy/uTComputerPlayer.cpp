// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "strategy/uTComputerPlayer.h"

#include "play/uRandom.h"
#include "play/uTTurnEngine.h"
#include "strategy/uTWinningPlay.h"

#include <algorithm>
#include <cmath>

// Maps each computer strength to its German display name; Person, like any value outside the
// three, gets an empty string.
QString StrengthName(TStrength strength)
{
    switch (strength) {
    case TStrength::Beginner: return QStringLiteral("Anfänger");
    case TStrength::Advanced: return QStringLiteral("Fortgeschritten");
    case TStrength::Pro: return QStringLiteral("Profi");
    default: return QString();
    }
}

QString StrengthDescription(TStrength strength)
{
    QString manner;
    // The default case returns at once, so a person gets an empty text rather than the template
    // filled with an empty name.
    switch (strength) {
    case TStrength::Beginner: manner = QStringLiteral("nimmt, was der Wurf sofort bringt"); break;
    case TStrength::Advanced: manner = QStringLiteral("zieht meist gut"); break;
    case TStrength::Pro: manner = QStringLiteral("spielt optimal"); break;
    default: return QString();
    }
    // The two-string arg fills %1 and %2, and the chained arg fills %3; for Pro this gives "Profi
    // – spielt optimal, im Mittel 251 Punkte".
    return QStringLiteral("%1 – %2, im Mittel %3 Punkte").arg(StrengthName(strength), manner).arg(StrengthMean(strength));
}

// The means of 100,000 simulated games of each strength alone on the
// default rules, rounded; the benchmark checks them.
int StrengthMean(TStrength strength)
{
    switch (strength) {
    case TStrength::Beginner: return 183;
    case TStrength::Advanced: return 228;
    case TStrength::Pro: return 251;
    // A person has no mean, so any other value gives 0.
    default: return 0;
    }
}

TStrength StrengthOf(int stored) noexcept
{
    // Only 1 to 3 become computer strengths; 0, negative values and 4 or more read as a person, so
    // a stored 7 is a person.
    return stored >= 1 && stored <= 3 ? static_cast<TStrength>(stored) : TStrength::Person;
}

int TProgramRandom::Next(int n)
{
    // Delegates to the program's shared generator, so games in the window draw from its single
    // sequence.
    return Random(n);
}

namespace {
// Advances x by a fixed step and mixes the result, so successive calls give different, well-spread
// words from one seed value.
std::uint64_t SplitMix(std::uint64_t &x) noexcept
{
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) noexcept
{
    // Rotates left by k bits; the only callers pass 7 and 45, which keeps the right shift below
    // 64.
    return (x << k) | (x >> (64 - k));
}
}  // namespace

TSeededRandom::TSeededRandom(std::uint64_t seed)
{
    // Four successive SplitMix outputs fill the state, so equal seeds give equal sequences and
    // simulations can be repeated exactly.
    for (std::uint64_t &word : m_State)
        word = SplitMix(seed);
}

int TSeededRandom::Next(int n)
{
    // A non-positive range returns 0 without advancing the state.
    if (n <= 0)
        return 0;
    // xoshiro256**
    const std::uint64_t result = Rotl(m_State[1] * 5, 7) * 9;
    const std::uint64_t t = m_State[1] << 17;
    m_State[2] ^= m_State[0];
    m_State[3] ^= m_State[1];
    m_State[1] ^= m_State[2];
    m_State[0] ^= m_State[3];
    m_State[2] ^= t;
    m_State[3] = Rotl(m_State[3], 45);
    // The low 11 bits are dropped and the rest is reduced modulo n, so n = 6 gives 0 to 5.
    return static_cast<int>((result >> 11) % static_cast<std::uint64_t>(n));
}

namespace {
// How far a "Fortgeschritten" strays: a choice worse by d points is taken
// with weight exp(-d / Temperature), choices worse than Reasonable never.
constexpr double AdvancedTemperature = 1.1;
// With these values, a choice 1.1 points worse gets weight e^-1 ≈ 0.37 against the best's 1, and
// one 12.1 points worse gets 0.
constexpr double AdvancedReasonable = 12.0;
// What an "Anfänger" finds worth entering while throws are left.
constexpr int BeginnerTakesAt = 20;

double Uniform(IRandomSource &random)
{
    constexpr int Steps = 1 << 30;
    // k runs 0 to 2^30-1 and (k+0.5)/2^30 lies strictly between 0 and 1, so the draw is never
    // exactly 0 or 1.
    return (random.Next(Steps) + 0.5) / Steps;
}

// Relies on the choices being sorted best first, so the front's Expected is the best and its
// weight is exactly 1.
int PickAdvanced(const std::vector<TTurnChoice> &choices, IRandomSource &random)
{
    const double best = choices.front().Expected;
    std::vector<double> weights;
    double total = 0;
    for (const TTurnChoice &c : choices) {
        const double loss = best - c.Expected;
        weights.push_back(loss <= AdvancedReasonable ? std::exp(-loss / AdvancedTemperature) : 0.0);
        total += weights.back();
    }
    // Walks the cumulative weights; for losses 0, 1.1 and 20 the weights are 1, 0.37 and 0, total
    // 1.37, and x = 1.2 leaves 0.2 after the first and goes below 0 at the second, so index 1 is
    // taken.
    double x = Uniform(random) * total;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        x -= weights[i];
        // Requiring a positive weight keeps a choice with weight 0 from being taken even when x
        // lands exactly on 0.
        if (x <= 0 && weights[i] > 0)
            return static_cast<int>(i);
    }
    // If rounding leaves x just above 0 after the last weight, the best choice is taken.
    return 0;
}

// The keep of the largest group of equal faces (the higher face on a tie).
TFaceCounts LargestGroup(const TFaces &faces)
{
    const TFaceCounts counts = Strategy::CountsOf(faces);
    int face = 0;
    // Because the comparison uses >=, a later face wins a tie; counts {1,0,2,0,2,0} pick face
    // index 4, and all-different faces pick the last face that appears.
    for (int f = 1; f < Strategy::Faces; ++f)
        if (counts[static_cast<std::size_t>(f)] >= counts[static_cast<std::size_t>(face)])
            face = f;
    TFaceCounts kept{};
    // Only the chosen face keeps its full count; every other face is kept at 0.
    kept[static_cast<std::size_t>(face)] = counts[static_cast<std::size_t>(face)];
    return kept;
}

// The field with the most points now; among equals any one.
int MostPoints(const std::vector<TTurnChoice> &choices, IRandomSource &random)
{
    std::vector<int> best;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const TTurnChoice &c = choices[i];
        if (c.What != TTurnChoice::Kind::Field)
            continue;
        // A higher score clears the tied list before the new index is added below.
        if (!best.empty() && c.Points > choices[static_cast<std::size_t>(best.front())].Points)
            best.clear();
        if (best.empty() || c.Points == choices[static_cast<std::size_t>(best.front())].Points)
            best.push_back(static_cast<int>(i));
    }
    // Returns -1 when no field choice exists; otherwise one of the tied best fields is drawn at
    // random.
    return best.empty() ? -1 : best[static_cast<std::size_t>(random.Next(static_cast<int>(best.size())))];
}

int PickBeginner(const TTurnSituation &s, const std::vector<TTurnChoice> &choices, IRandomSource &random)
{
    // Before the turn's first throw nothing lies to be judged, so the beginner throws, or takes
    // choice 0 if no throw is offered.
    if (!s.DiceLying) {
        for (std::size_t i = 0; i < choices.size(); ++i)
            if (choices[i].What == TTurnChoice::Kind::Throw)
                return static_cast<int>(i);
        return 0;
    }
    const int field = MostPoints(choices, random);
    const bool canThrow = std::any_of(choices.begin(), choices.end(),
                                      [](const TTurnChoice &c) { return c.What == TTurnChoice::Kind::Throw; });
    // A field is taken when no throw is left or when it scores at least BeginnerTakesAt; with 18
    // points and throws left the beginner throws again.
    if (field >= 0 && (!canThrow || choices[static_cast<std::size_t>(field)].Points >= BeginnerTakesAt))
        return field;
    const TFaceCounts group = LargestGroup(s.Faces);
    // Looks for the throw whose keep is exactly the largest group; the advice may not offer that
    // keep.
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (choices[i].What == TTurnChoice::Kind::Throw && choices[i].Kept == group)
            return static_cast<int>(i);
    // Without such a throw, falls back to the best field, or to choice 0 if there is none.
    return field >= 0 ? field : 0;
}
}  // namespace

int PickChoice(TStrength strength, const TTurnSituation &situation, const std::vector<TTurnChoice> &choices,
               IRandomSource &random)
{
    // An empty list gives -1, which callers treat as nothing to do.
    if (choices.empty())
        return -1;
    switch (strength) {
    case TStrength::Advanced: return PickAdvanced(choices, random);
    case TStrength::Beginner: return PickBeginner(situation, choices, random);
    // Pro and any other strength take index 0, the top of the advice.
    default: return 0;
    }
}

// ---------------------------------------------------------------------------

TComputerTurn::TComputerTurn(const TStrategy &strategy, TStrength strength, IRandomSource &random)
    : m_Advisor(strategy)
    , m_Strength(strength == TStrength::Person ? TStrength::Pro : strength)
    , m_Random(random)
{
}

TComputerAction TComputerTurn::Decide(const TTurnEngine &engine)
{
    const TTurnSituation s = SituationOf(engine);
    // Returns Wait when the player cannot choose.
    if (!s.CanChoose)
        return {};
    TAdvice advice = m_Advisor.Advise(s);
    // Once the others have finished, the "Profi" plays to beat them rather
    // than for points; alone, or before that, both are the same.
    if (m_Strength == TStrength::Pro)
        if (const std::optional<TTotals> beat = TWinningPlay::ToBeat(m_Advisor.Table(), s))
            TWinningPlay(m_Advisor.Table(), *beat).Revalue(s, advice);
    const int pick = PickChoice(m_Strength, s, advice.Choices, m_Random);
    if (pick < 0)
        return {};
    // The plan is stored with the player, throw count and round it was made for; Next compares
    // these to tell whether the plan still belongs to the dice lying.
    m_Plan = advice.Choices[static_cast<std::size_t>(pick)];
    m_Planned = true;
    m_PlanPlayer = engine.CurrentPlayer();
    m_PlanThrow = engine.ThrowsUsed();
    m_PlanRound = engine.Round();
    // The plan now matches the engine, so Next carries it out rather than calling Decide again.
    return Next(engine);
}

TComputerAction TComputerTurn::Next(const TTurnEngine &engine)
{
    const TurnPhase phase = engine.Phase();
    // Waits while the game is over, the dice roll or are being viewed, or the dice lie but are not
    // yet evaluated.
    if (engine.GameOver() || phase == TurnPhase::Rolling || phase == TurnPhase::Viewing
        || (phase == TurnPhase::Lying && !engine.ThrowEvaluated()))
        return {};
    // Hold and Release clicks leave ThrowsUsed unchanged, so the plan stays current through them;
    // after a throw the count changes and the next call decides anew.
    const bool current = m_Planned && m_PlanPlayer == engine.CurrentPlayer()
        && m_PlanThrow == engine.ThrowsUsed() && m_PlanRound == engine.Round();
    if (!current)
        return Decide(engine);

    TComputerAction action;
    if (m_Plan.What == TTurnChoice::Kind::Field) {
        action.What = TComputerAction::Kind::Choose;
        action.Column = m_Plan.Column;
        action.Row = m_Plan.Row;
        return action;
    }
    // Adjusts one die per call: the first die whose held state differs from the plan gives Hold or
    // Release, and only when all match does the cup get thrown.
    for (int i = 0; i < Strategy::Dice; ++i) {
        const bool held = engine.Dice()[static_cast<std::size_t>(i)].State() == TDice::dsHeld;
        if (held != m_Plan.Hold[static_cast<std::size_t>(i)]) {
            action.What = held ? TComputerAction::Kind::Release : TComputerAction::Kind::Hold;
            action.Die = i;
            return action;
        }
    }
    action.What = TComputerAction::Kind::Throw;
    return action;
}

TComputerAction TComputerTurn::Step(TTurnEngine &engine)
{
    // Finishes a roll in progress and evaluates it, so that Next does not return Wait for dice
    // still rolling or unevaluated.
    if (engine.Phase() == TurnPhase::Rolling)
        engine.RollToRest();
    engine.EvaluateIfPending();
    const TComputerAction action = Next(engine);
    Perform(engine, action);
    return action;
}

void TComputerTurn::Perform(TTurnEngine &engine, const TComputerAction &action)
{
    switch (action.What) {
    case TComputerAction::Kind::Throw:
        (void)engine.ClickCup();
        break;
    case TComputerAction::Kind::Hold:
    case TComputerAction::Kind::Release:
        (void)engine.ClickDie(action.Die);
        break;
    case TComputerAction::Kind::Choose:
        // Clearing the plan before the entry makes the next call decide afresh rather than repeat
        // this field.
        m_Planned = false;
        engine.ChooseFieldUnasked(action.Column, action.Row);
        break;
    case TComputerAction::Kind::Wait:
        break;
    }
}

// ---------------------------------------------------------------------------

void PlayTurnHeadless(TAdvisor &advisor, TSheetState &sheet, IRandomSource &random, const THeadlessPick &pick)
{
    const TStrategy &strategy = advisor.Table();
    TTurnSituation s;
    // Sets up a one-column situation at a turn's start: all throws left and no dice lying.
    s.Columns.resize(1);
    s.Columns[0].Sheet = sheet;
    s.ThrowsLeft = strategy.Throws();
    s.CanChoose = true;
    for (;;) {
        TAdvice advice = advisor.Advise(s);
        const int chosen = pick(s, advice);
        // An index outside the choices ends the turn and leaves the sheet unchanged.
        if (chosen < 0 || chosen >= static_cast<int>(advice.Choices.size()))
            return;
        const TTurnChoice &c = advice.Choices[static_cast<std::size_t>(chosen)];
        if (c.What == TTurnChoice::Kind::Field) {
            // A field choice writes its score into the sheet and ends the turn.
            sheet = SheetAfter(sheet, Strategy::FieldOfRow(c.Row), FieldScoreOf(s, c));
            return;
        }
        // Only dice the choice does not hold are thrown again, each face drawn from 0 to Faces-1.
        for (int i = 0; i < Strategy::Dice; ++i)
            if (!c.Hold[static_cast<std::size_t>(i)])
                s.Faces[static_cast<std::size_t>(i)] = random.Next(Strategy::Faces);
        s.Held = c.Hold;
        ++s.ThrowsUsed;
        --s.ThrowsLeft;
        s.DiceLying = true;
        TTurnSituation::Column &column = s.Columns[0];
        // The scores are recomputed for the new faces, and bit f of Offered is set for each field
        // scoring nonzero points.
        column.Scores = strategy.ScoresFor(sheet, s.Faces);
        column.Offered = 0;
        for (int f = 0; f < Strategy::Fields; ++f)
            if (column.Scores[static_cast<std::size_t>(f)].Points != 0)
                column.Offered |= 1u << f;
    }
}

int BestChoice(const TTurnSituation &, TAdvice &advice)
{
    // Index 0 is the best of a best-first list; an empty list gives -1, which ends the headless
    // turn.
    return advice.Choices.empty() ? -1 : 0;
}

TSimulationResult SimulateGames(const TStrategy &strategy, TStrength strength, int games, std::uint64_t seed)
{
    TSimulationResult result;
    // An unsolved strategy or a non-positive game count returns the zeroed result.
    if (!strategy.IsSolved() || games <= 0)
        return result;
    TAdvisor advisor(strategy);
    TSeededRandom random(seed);
    // One seeded generator serves both the dice and the strength's random picks, so the seed alone
    // fixes the whole run.
    const THeadlessPick pick = [strength, &random](const TTurnSituation &s, TAdvice &advice) {
        return PickChoice(strength, s, advice.Choices, random);
    };
    double sum = 0, squares = 0;
    for (int g = 0; g < games; ++g) {
        TSheetState sheet;
        // Each game plays one turn per field, so the sheet is full at the end.
        for (int turn = 0; turn < Strategy::Fields; ++turn)
            PlayTurnHeadless(advisor, sheet, random, pick);
        // A full sheet's future value is its bonus.
        const double score = sheet.Points + strategy.FutureValue(sheet);
        sum += score;
        squares += score * score;
    }
    result.Games = games;
    result.Mean = sum / games;
    result.StandardError = StandardErrorOfMean(sum, squares, games);
    return result;
}

double StandardErrorOfMean(double sum, double squares, int count)
{
    if (count <= 1)
        return 0;
    // Sample variance from running sums, (Σx² − (Σx)²/n)/(n−1); for the values 1 and 3, sum 4 and
    // squares 10 give (10−8)/1 = 2, and the standard error is √(2/2) = 1.
    const double variance = (squares - sum * sum / count) / (count - 1);
    // Clamping at 0 absorbs a slightly negative variance caused by rounding.
    return std::sqrt(std::max(0.0, variance) / count);
}
