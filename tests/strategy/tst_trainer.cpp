// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "play/faketurnhost.h"
#include "play/uRandom.h"
#include "play/uTTurnEngine.h"
#include "strategy/uTAdvisor.h"
#include "strategy/uTRulesScoring.h"
#include "strategy/uTStrategy.h"
#include "strategy/uTTrainer.h"
#include "strategyfixture.h"

#include <QElapsedTimer>
#include <QtTest>

#include <memory>

using namespace StrategyFixture;

namespace {
// Anna alone at the table, the game started.
struct TSoloGame {
    // Declared before Engine so it is built first: Engine is constructed with a reference to it.
    FakeTurnHost Host;
    // One column and one player, so the player's only column is column 0.
    TTurnEngine Engine{Host, RulesWith({.Columns = 1}), playersNamed({QStringLiteral("Anna")})};

    TSoloGame()
    {
        Engine.SetTableSize(W, H);
        Engine.StartGame();
    }
};

// Clicks only the dice whose held state differs from keep.Hold and leaves matching dice alone, so
// afterwards the held dice match the choice exactly.
void holdFor(TTurnEngine &engine, const TTurnChoice &keep)
{
    for (int i = 0; i < Strategy::Dice; ++i) {
        const bool held = engine.Dice()[static_cast<std::size_t>(i)].State() == TDice::dsHeld;
        if (held != keep.Hold[static_cast<std::size_t>(i)])
            (void)engine.ClickDie(i);
    }
}
}  // namespace

class TestTrainer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Reseeded before every test function, so each one sees the same dice whatever order the tests
    // run in.
    void init() { RandSeed(1234); }
    void asksExactlyAboveTheThreshold_data();
    void asksExactlyAboveTheThreshold();
    void staysSilentWhereNothingIsDecided();
    void checkIsFarBelowAFrame();

private:
    // Solved once in initTestCase and shared by every test, since a TTrainer built on it keeps a
    // reference.
    std::unique_ptr<TStrategy> m_Default;
};

void TestTrainer::initTestCase()
{
    m_Default = std::make_unique<TStrategy>(TRulesScoring(RulesWith({.Columns = 1})));
    // Every later test relies on the solved tables, so a failed Solve stops the run here.
    QVERIFY(m_Default->Solve({0, {}, nullptr}));
}

void TestTrainer::asksExactlyAboveTheThreshold_data()
{
    QTest::addColumn<int>("tenths");
    // One data row per threshold the trainer offers, given in tenths of a point.
    for (const int tenths : TTrainer::Thresholds)
        QTest::addRow("%d tenths", tenths) << tenths;
}

// A whole game in which every choice of every moment, keeps and fields, is
// put to the trainer: it asks exactly for those that cost more than the
// threshold, names the best choice and the one made with its points.
void TestTrainer::asksExactlyAboveTheThreshold()
{
    QFETCH(int, tenths);
    TSoloGame game;
    TTurnEngine &engine = game.Engine;
    TTrainer trainer(*m_Default);
    int asked = 0;
    int silent = 0;
    while (!engine.GameOver()) {
        // No dice lie before the turn's first throw, so no choice exists to weigh.
        if (engine.ThrowsUsed() == 0) {
            QVERIFY(!trainer.ThrowCost(engine, tenths));  // the turn's first throw decides nothing
            QVERIFY(engine.ClickCup());
            rollToRest(engine);
            continue;
        }
        const TAdvice advice = Advise(*m_Default, engine);
        QVERIFY(!advice.Choices.empty());
        const TTurnChoice &best = advice.Choices.front();
        for (const TTurnChoice &choice : advice.Choices) {
            // Cost is the gap to the front choice, the best one. For example, best 30.5 and choice
            // 29.9 give a cost of 0.6, which is asked at 5 tenths but not at 10.
            const double cost = best.Expected - choice.Expected;
            std::optional<TDecisionCost> verdict;
            if (choice.What == TTurnChoice::Kind::Field) {
                verdict = trainer.FieldCost(engine, choice.Column, choice.Row, tenths);
            } else {
                // ThrowCost judges the holds currently set on the engine, so the dice are first
                // set to this choice's holds. The next holdFor call resets them.
                holdFor(engine, choice);
                verdict = trainer.ThrowCost(engine, tenths);
            }
            // Strictly above: a cost exactly equal to the threshold stays silent.
            QCOMPARE(verdict.has_value(), cost > tenths / 10.0);
            if (!verdict) {
                ++silent;
                continue;
            }
            ++asked;
            QVERIFY(SameChoice(verdict->Done, choice));
            QVERIFY(SameChoice(verdict->Best, best));
            QCOMPARE(verdict->Done.Points, choice.Points);
            QVERIFY(std::abs(verdict->Cost - cost) < 1e-9);
        }
        // Plays on well, a little differently each turn: the second best now and then.
        const TTurnChoice &next = advice.Choices[advice.Choices.size() > 1 && engine.Round() % 3 == 1 ? 1 : 0];
        if (next.What == TTurnChoice::Kind::Field) {
            engine.ChooseField(next.Column, next.Row);
        } else {
            holdFor(engine, next);
            QVERIFY(engine.ClickCup());
            rollToRest(engine);
        }
    }
    // Both counts must be large, so the game has exercised both the asking and the silent branch
    // many times.
    QVERIFY(asked > 20);
    QVERIFY(silent > 20);
}

void TestTrainer::staysSilentWhereNothingIsDecided()
{
    TSoloGame game;
    TTurnEngine &engine = game.Engine;
    TTrainer trainer(*m_Default);
    QVERIFY(engine.ClickCup());
    // While the dice roll a click strikes blindly: nothing to weigh.
    QVERIFY(!trainer.FieldCost(engine, 0, Row::Chance, 2));
    rollToRest(engine);
    const TAdvice advice = Advise(*m_Default, engine);
    const TTurnChoice &worst = advice.Choices.back();
    // The worst choice costs more than 5 points, far above the 0.2 points that 2 tenths stand for,
    // so the next check must ask.
    QVERIFY(advice.Choices.front().Expected - worst.Expected > 5);
    QVERIFY(worst.What == TTurnChoice::Kind::Field);
    QVERIFY(trainer.FieldCost(engine, worst.Column, worst.Row, 2));
    // A threshold of 0 tenths switches the trainer off entirely.
    QVERIFY2(!trainer.FieldCost(engine, worst.Column, worst.Row, 0), "off");
    QVERIFY2(!trainer.FieldCost(engine, worst.Column, Row::UpperTotal, 2), "no field");
    // The table has only column 0, so column 3 belongs to no one.
    QVERIFY2(!trainer.FieldCost(engine, 3, worst.Row, 2), "no column of the player");
    engine.ChooseField(worst.Column, worst.Row);
    QVERIFY(engine.ClickCup());
    rollToRest(engine);
    // The field was filled last turn, so choosing it is no longer a decision.
    QVERIFY2(!trainer.FieldCost(engine, worst.Column, worst.Row, 2), "a filled field");
}

// The trainer is asked on a click; the first question of a turn builds the
// turn's tables. Both must stay far below a frame (16 ms).
void TestTrainer::checkIsFarBelowAFrame()
{
    TSoloGame game;
    TTurnEngine &engine = game.Engine;
    TTrainer trainer(*m_Default);
    // Slowest check seen so far, in nanoseconds.
    qint64 worst = 0;
    while (!engine.GameOver()) {
        QVERIFY(engine.ClickCup());
        rollToRest(engine);
        const TAdvice advice = Advise(*m_Default, engine);
        QElapsedTimer clock;
        clock.start();
        const TTurnChoice &last = advice.Choices.back();
        (void)trainer.FieldCost(engine, std::max(0, last.Column), last.Row, 2);
        (void)trainer.ThrowCost(engine, 2);
        worst = std::max(worst, clock.nsecsElapsed());
        // A field is always chosen after the first throw, so every loop pass begins a new turn.
        // The timed check therefore always includes building that turn's tables.
        const auto field = std::find_if(advice.Choices.begin(), advice.Choices.end(),
                                        [](const TTurnChoice &c) { return c.What == TTurnChoice::Kind::Field; });
        engine.ChooseField(field->Column, field->Row);
    }
    qInfo("slowest trainer check (two questions, new turn): %.3f ms", static_cast<double>(worst) / 1e6);
    // 16 ms is 16,000,000 ns.
    QVERIFY2(worst < 16'000'000, "a trainer check took a frame");
}

QTEST_GUILESS_MAIN(TestTrainer)
#include "tst_trainer.moc"
