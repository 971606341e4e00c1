// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Strategy figures: solving the default rule set on one core and on all,
// loading the cached table, answering a decision, the table's size, the
// optimum of the default and of the classic rules, and the simulated means of
// the three computer strengths, and the "Profi" playing to win against one
// playing for points. "--solve" prints the one-core solve only, "--duels" the duels,
// "--quick" leaves out the classic rules and the simulations.
#include "classicscoring.h"
#include "strategy/uTAdvisor.h"
#include "strategy/uTComputerPlayer.h"
#include "strategy/uTFinalTotals.h"
#include "strategy/uTWinChance.h"
#include "strategy/uTRulesScoring.h"
#include "strategy/uTStrategy.h"
#include "strategy/uTTrainer.h"
#include "strategy/uTWinningPlay.h"
#include "uClocks.h"
#include "uFigureTable.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <future>
#include <numeric>
#include <string>
#include <vector>
#include <thread>

namespace {

TTavolexSettings DefaultRules()
{
    TTavolexSettings rules;
    rules.SetMultTavolex(true);
    rules.SetDiceCount(3);
    rules.SetGameCount(1);
    rules.SetExtOptions(TTavolexSettings::DefaultExtOptions);
    return rules;
}

// The optimum with its six decimals; the shared table rounds to fewer.
void PrintExact(const std::string &figure, double value)
{
    std::printf("%s\t%.6f Punkte\t-\t-\n", figure.c_str(), value);
    std::fflush(stdout);
}

// The median of three solves: the machine is shared, single runs stray.
double SolveMs(TStrategy &strategy, int threads, bool cpu)
{
    TSolveControl control;
    control.Threads = threads;
    std::array<double, 3> times{};
    for (double &t : times) {
        const double wall0 = MonotonicMs();
        const double cpu0 = ThreadCpuMs();
        (void)strategy.Solve(control);
        t = cpu ? ThreadCpuMs() - cpu0 : MonotonicMs() - wall0;
    }
    std::sort(times.begin(), times.end());
    return times[1];
}

// A situation of a simulated turn: some fields filled, a throw lying, two throws left.
TTurnSituation RandomSituation(const TStrategy &strategy, TSeededRandom &random)
{
    TTurnSituation situation;
    TTurnSituation::Column column;
    column.Sheet.Filled = static_cast<unsigned>(random.Next(1 << Strategy::Fields)) & ~(1u << random.Next(13));
    for (TFaces::value_type &face : situation.Faces)
        face = random.Next(6);
    column.Scores = strategy.ScoresFor(column.Sheet, situation.Faces);
    column.Offered = (1u << Strategy::Fields) - 1;
    situation.Columns.push_back(column);
    situation.ThrowsUsed = 1;
    situation.ThrowsLeft = 2;
    situation.DiceLying = true;
    situation.CanChoose = true;
    return situation;
}

// Mean time of one decision over the situations of simulated turns: the
// coach's question in the middle of a turn, with fresh tables each time.
double DecisionMicroseconds(const TStrategy &strategy)
{
    TSeededRandom random(7);
    constexpr int Questions = 2000;
    double spent = 0;
    for (int i = 0; i < Questions; ++i) {
        const TTurnSituation situation = RandomSituation(strategy, random);
        const double t0 = ThreadCpuMs();
        const TAdvice advice = Advise(strategy, situation);
        spent += ThreadCpuMs() - t0;
        if (advice.Choices.empty())
            std::fprintf(stderr, "keine Wahl\n");
    }
    return spent * 1000.0 / Questions;
}

// The trainer's check before a click is carried out, each the first of its
// turn (the turn's tables built anew): it runs on the window's thread
// between two frames. The 99th percentile of 2000, by the wall clock; the
// CPU clock here counts in ticks of 4 ms.
double TrainerCheckMs(const TStrategy &strategy)
{
    TSeededRandom random(8);
    std::vector<double> times;
    for (int i = 0; i < 2000; ++i) {
        const TTurnSituation situation = RandomSituation(strategy, random);
        TTrainer trainer(strategy);
        const double t0 = MonotonicMs();
        (void)trainer.Cost(situation, ThrowDecision(situation), 2);
        times.push_back(MonotonicMs() - t0);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() * 99 / 100];
}

void Simulations(const TStrategy &strategy)
{
    constexpr int Games = 100000;
    const TStrength strengths[] = {TStrength::Pro, TStrength::Advanced, TStrength::Beginner};
    const char *goals[] = {"Optimum ± 3 SE", "220-235", "170-195"};
    std::future<TSimulationResult> results[3];
    for (int i = 0; i < 3; ++i)
        results[i] = std::async(std::launch::async, [&strategy, s = strengths[i], i] {
            return SimulateGames(strategy, s, Games, 1000u + static_cast<unsigned>(i));
        });
    for (int i = 0; i < 3; ++i) {
        const TSimulationResult r = results[i].get();
        const bool met = i == 0 ? std::abs(r.Mean - strategy.Optimum()) <= 3 * r.StandardError
            : i == 1            ? r.Mean >= 220 && r.Mean <= 235
                                : r.Mean >= 170 && r.Mean <= 195;
        char value[64];
        std::snprintf(value, sizeof value, "%.2f ± %.2f Punkte", r.Mean, r.StandardError);
        std::printf("Computer \"%s\", Mittel aus %d Partien\t%s\t%s\t%s\n",
                    StrengthName(strengths[i]).toStdString().c_str(), Games, value, goals[i], met ? "ja" : "NEIN");
        std::fflush(stdout);
        // The edit dialog names the rounded mean of each strength.
        const int named = StrengthMean(strengths[i]);
        std::printf("Text im Dialog \"%s\"\t%.0f Punkte\tgemessen gerundet\t%s\n",
                    StrengthDescription(strengths[i]).toStdString().c_str(), std::round(r.Mean),
                    std::lround(r.Mean) == named ? "ja" : "NEIN");
        std::fflush(stdout);
    }
}

// The "Profi" playing to win against one playing for points, two-player
// games on the default rules, on every core; ties count half.
void Duels(const TStrategy &strategy, int games)
{
    const int parts = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::future<TDuelResult>> results;
    for (int i = 0; i < parts; ++i)
        results.push_back(std::async(std::launch::async, [&strategy, i, parts, games] {
            return SimulateDuels(strategy, games / parts, 2000u + static_cast<unsigned>(i));
        }));
    double won = 0, variance = 0;
    int played = 0;
    for (auto &part : results) {
        const TDuelResult r = part.get();
        won += r.WinShare * r.Games;
        variance += r.StandardError * r.StandardError * r.Games * r.Games;
        played += r.Games;
    }
    const double share = won / played;
    const double error = std::sqrt(variance) / played;
    char value[64];
    std::snprintf(value, sizeof value, "%.2f %% ± %.2f", 100 * share, 100 * error);
    PrintText("\"Profi\" auf Sieg gegen \"Profi\" auf Punkte, Siege in " + std::to_string(played) + " Partien",
             value, "> 50 % um 3 SE", share - 0.5 >= 3 * error);
}

// A one-column sheet of a game played for points up to `turns` turns.
TSheetState PlayedSheet(TAdvisor &advisor, int turns, IRandomSource &random)
{
    TSheetState sheet;
    for (int t = 0; t < turns; ++t)
        PlayTurnHeadless(advisor, sheet, random, BestChoice);
    return sheet;
}

// The final totals of one player's sheet after an entry, the work of a
// chance update: the 99th percentile over sheets of every stage of a game.
double ChanceUpdateMs(const TStrategy &strategy)
{
    TAdvisor advisor(strategy);
    TSeededRandom random(9);
    std::vector<double> times;
    for (int i = 0; i < 260; ++i) {
        const TSheetState sheet = PlayedSheet(advisor, i % 13, random);
        const double t0 = ThreadCpuMs();
        (void)TFinalTotals::Of(strategy, sheet);
        times.push_back(ThreadCpuMs() - t0);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() * 99 / 100];
}

// The "Profi"'s decision once the others' totals are known or one turn
// away: the others' last turn and the dynamic program over the player's
// open field, as TComputerTurn does it. The 99th percentile by the wall
// clock over end positions of games of two to four players.
double EndgameDecisionMs(const TStrategy &strategy)
{
    TAdvisor advisor(strategy);
    TSeededRandom random(10);
    std::vector<double> times;
    for (int i = 0; i < 300; ++i) {
        TTurnSituation situation = RandomSituation(strategy, random);
        TSheetState &own = situation.Columns.front().Sheet;
        own = PlayedSheet(advisor, Strategy::Fields - 1, random);
        situation.Columns.front().Scores = strategy.ScoresFor(own, situation.Faces);
        situation.Points = own.Points + BonusWon(strategy, own);
        for (int o = 0; o < 1 + i % 3; ++o) {
            const TSheetState other = PlayedSheet(advisor, Strategy::Fields - random.Next(2), random);
            situation.Opponents.push_back({{other}, other.Points + BonusWon(strategy, other), true});
        }
        TAdvice advice = advisor.Advise(situation);
        const double t0 = MonotonicMs();
        if (const std::optional<TTotals> beat = TWinningPlay::ToBeat(strategy, situation))
            TWinningPlay(strategy, *beat).Revalue(situation, advice);
        times.push_back(MonotonicMs() - t0);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() * 99 / 100];
}

// Predicted chances against wins, by tenths of the prediction.
struct TCalibration {
    std::array<double, 10> Predicted{};
    std::array<double, 10> Won{};
    std::array<int, 10> Count{};

    void Add(const TCalibration &other)
    {
        for (std::size_t i = 0; i < Count.size(); ++i) {
            Predicted[i] += other.Predicted[i];
            Won[i] += other.Won[i];
            Count[i] += other.Count[i];
        }
    }
};

// Games of two and of three players for points; in each, the chances are
// predicted after one entry chosen at random and set against the winner.
TCalibration CalibrationGames(const TStrategy &strategy, int games, std::uint64_t seed)
{
    TCalibration calibration;
    TAdvisor advisor(strategy);
    TSeededRandom random(seed);
    for (int g = 0; g < games; ++g) {
        const int players = 2 + g % 2;
        std::vector<TSheetState> sheets(static_cast<std::size_t>(players));
        const int moment = 1 + random.Next(Strategy::Fields * players - 1);
        std::vector<double> chances;
        for (int entry = 0; entry < Strategy::Fields * players; ++entry) {
            PlayTurnHeadless(advisor, sheets[static_cast<std::size_t>(entry % players)], random, BestChoice);
            if (entry + 1 != moment)
                continue;
            std::vector<TPlayerOutlook> outlooks;
            for (const TSheetState &sheet : sheets)
                outlooks.push_back({{sheet}, sheet.Points + BonusWon(strategy, sheet), true});
            chances = TWinChance(strategy).Compute(outlooks).Chances;
        }
        std::vector<int> totals;
        for (const TSheetState &sheet : sheets)
            totals.push_back(sheet.Points + BonusWon(strategy, sheet));
        const int top = *std::max_element(totals.begin(), totals.end());
        const auto tied = static_cast<double>(std::count(totals.begin(), totals.end(), top));
        for (int p = 0; p < players; ++p) {
            const double chance = chances[static_cast<std::size_t>(p)];
            const auto tenth = static_cast<std::size_t>(std::clamp(static_cast<int>(chance * 10), 0, 9));
            calibration.Predicted[tenth] += chance;
            calibration.Won[tenth] += totals[static_cast<std::size_t>(p)] == top ? 1.0 / tied : 0.0;
            ++calibration.Count[tenth];
        }
    }
    return calibration;
}

// The chance to win, honest: predictions grouped in tenths against the
// share of wins, over games on every core.
void Calibration(const TStrategy &strategy, int games)
{
    const int parts = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::future<TCalibration>> results;
    for (int i = 0; i < parts; ++i)
        results.push_back(std::async(std::launch::async, [&strategy, i, parts, games] {
            return CalibrationGames(strategy, games / parts, 3000u + static_cast<unsigned>(i));
        }));
    TCalibration all;
    for (auto &part : results)
        all.Add(part.get());
    double worst = 0;
    std::string groups;
    for (std::size_t i = 0; i < all.Count.size(); ++i) {
        if (all.Count[i] == 0)
            continue;
        const double predicted = 100 * all.Predicted[i] / all.Count[i];
        const double won = 100 * all.Won[i] / all.Count[i];
        char group[96];
        std::snprintf(group, sizeof group, "%s%zu0-%zu0 %%: %.1f/%.1f (%d)", groups.empty() ? "" : "; ", i, i + 1,
                      predicted, won, all.Count[i]);
        groups += group;
        if (all.Count[i] >= 500)
            worst = std::max(worst, std::abs(predicted - won));
    }
    std::printf("Gewinnchance je Zehntel: vorhergesagt/beobachtet (Anzahl)\t%s\t-\t-\n", groups.c_str());
    PrintFigure("Gewinnchance, größte Abweichung eines Zehntels (ab 500), " + std::to_string(games) + " Partien",
                worst, "Prozentpunkte", "<= 3", worst <= 3);
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const TRulesScoring scoring(DefaultRules());
    TStrategy strategy(scoring);
    const double oneCore = SolveMs(strategy, 1, true);
    PrintFigure("Strategie lösen, Standardregeln, ein Kern (CPU, Median aus 3)", oneCore, "ms", "<= 1000 ms", oneCore <= 1000);
    if (argc > 1 && std::strcmp(argv[1], "--chance") == 0) {
        const double endgame = EndgameDecisionMs(strategy);
        PrintFigure("\"Profi\" auf Sieg: Entscheidung am Ende, 99. Perzentil (Wanduhr)", endgame, "ms", "<= 50 ms",
                    endgame <= 50);
        Calibration(strategy, argc > 2 ? std::atoi(argv[2]) : 20000);
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--duels") == 0) {
        Duels(strategy, argc > 2 ? std::atoi(argv[2]) : 400000);
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--solve") == 0) {
        PrintExact("Optimum der Standardregeln", strategy.Optimum());
        return 0;
    }
    TStrategy parallel(scoring);
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const double allCores = SolveMs(parallel, 0, false);
    PrintInformation("Strategie lösen, alle " + std::to_string(cores) + " Kerne (Wanduhr, Median aus 3)", allCores, "ms");

    QTemporaryDir folder;
    const QString file = folder.path() + QStringLiteral("/table.bin");
    (void)strategy.SaveFile(file);
    TStrategy loaded(scoring);
    const double load0 = MonotonicMs();
    const bool ok = loaded.LoadFile(file);
    const double loadMs = MonotonicMs() - load0;
    PrintFigure("Gelöste Tabelle aus dem Cache laden", loadMs, "ms", "<= 20 ms", ok && loadMs <= 20);

    const double decision = DecisionMicroseconds(strategy);
    PrintFigure("Eine Entscheidung (Rat mitten im Zug)", decision, "µs", "<= 1000 µs", decision <= 1000);
    const double trainer = TrainerCheckMs(strategy);
    PrintFigure("Trainerfrage vor einem Klick, 99. Perzentil (Wanduhr)", trainer, "ms", "<= 2 ms", trainer <= 2);
    const double mb = static_cast<double>(strategy.Bytes()) / (1024.0 * 1024.0);
    PrintFigure("Speicher der gelösten Strategie", mb, "MB", "<= 8 MB", mb <= 8);
    const double endgame = EndgameDecisionMs(strategy);
    PrintFigure("\"Profi\" auf Sieg: Entscheidung am Ende, 99. Perzentil (Wanduhr)", endgame, "ms", "<= 50 ms",
                endgame <= 50);
    const double update = ChanceUpdateMs(strategy);
    PrintFigure("Gewinnchance nach einem Eintrag, 99. Perzentil (CPU)", update, "ms", "<= 100 ms", update <= 100);

    PrintExact("Optimum der Standardregeln", strategy.Optimum());
    if (argc > 1 && std::strcmp(argv[1], "--quick") == 0)
        return 0;
    TStrategy classic{TClassicScoring(true)};
    (void)classic.Solve({0, {}, nullptr});
    PrintExact("Optimum der klassischen Regeln mit Joker und Extrabonus", classic.Optimum());
    TStrategy plain{TClassicScoring(false)};
    (void)plain.Solve({0, {}, nullptr});
    PrintExact("Optimum der klassischen Regeln ohne", plain.Optimum());

    Simulations(strategy);
    Calibration(strategy, 20000);
    Duels(strategy, 400000);
    return 0;
}
