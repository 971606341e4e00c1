// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "play/faketurnhost.h"
#include "play/uRandom.h"
#include "play/uTTurnEngine.h"
#include "strategy/uTAdvisor.h"
#include "strategy/uTComputerPlayer.h"
#include "strategy/uTGameAnalysis.h"
#include "strategy/uTRulesScoring.h"
#include "strategy/uTStrategy.h"
#include "strategyfixture.h"

#include <QtTest>

#include <memory>

using namespace StrategyFixture;

namespace {
// A person at the board: clicks dice and cup for the given keep, or a field.
void carryOut(TTurnEngine &engine, const TTurnChoice &choice)
{
    // A field choice goes straight to ChooseField. For a keep, a click flips a die between held
    // and free, so only the dice whose held state differs from the choice are clicked. Then the
    // cup is thrown and the dice are settled.
    if (choice.What == TTurnChoice::Kind::Field) {
        engine.ChooseField(choice.Column, choice.Row);
        return;
    }
    for (int i = 0; i < Strategy::Dice; ++i) {
        const bool held = engine.Dice()[static_cast<std::size_t>(i)].State() == TDice::dsHeld;
        if (held != choice.Hold[static_cast<std::size_t>(i)])
            (void)engine.ClickDie(i);
    }
    QVERIFY(engine.ClickCup());
    rollToRest(engine);
}
}  // namespace

class TestGameAnalysis : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Reseeds before each test, so its games do not depend on earlier tests.
    void init() { RandSeed(4711); }
    void scriptedGameGivesAwayOnlyItsOneSlip();
    void severalColumnsAreMarkedApproximate();
    void luckOfOptimalPlayEvensOut();

private:
    // Solved once in initTestCase. Advise and Evaluate in every test read this one table.
    std::unique_ptr<TStrategy> m_Default;
};

void TestGameAnalysis::initTestCase()
{
    m_Default = std::make_unique<TStrategy>(TRulesScoring(RulesWith({.Columns = 1})));
    QVERIFY(m_Default->Solve({0, {}, nullptr}));
}

// Anna plays the best choice throughout, except that in round 2 she enters
// chance straight after her first throw; her first entry of all is taken
// back and chosen again. The computer beside her is not analysed.
void TestGameAnalysis::scriptedGameGivesAwayOnlyItsOneSlip()
{
    FakeTurnHost host;
    // The one prepared answer is false, so Anna's first entry is declined and her sheet stays as
    // it was.
    host.Answers = {false};
    TTurnEngine engine(host, RulesWith({.Columns = 1, .AllowRedo = true}), playersNamed({QStringLiteral("Anna"), QStringLiteral("Bot")}));
    engine.SetTableSize(W, H);
    TGameAnalysis analysis;
    // Player 1, the bot, is not recorded, so Evaluate returns a row for Anna only.
    analysis.SetRecorded(1, false);
    engine.SetObserver(&analysis);
    engine.StartGame();
    TSeededRandom random(3);
    TComputerTurn bot(*m_Default, TStrength::Pro, random);

    int decisions = 0;
    double slipCost = 0;
    QString slipBest;
    bool takenBack = false;
    while (!engine.GameOver()) {
        if (engine.CurrentPlayer() == 1) {
            bot.Step(engine);
            continue;
        }
        const TAdvice advice = Advise(*m_Default, engine);
        QVERIFY(!advice.Choices.empty());
        TTurnChoice choice = advice.Choices.front();
        // Round counts from 0, so Round 1 is the second round, which the analysis reports as Round
        // 2. ThrowsUsed of 1 means right after the first throw.
        const bool slip = engine.Round() == 1 && engine.ThrowsUsed() == 1;
        if (slip) {
            const auto chance = std::find_if(advice.Choices.begin(), advice.Choices.end(),
                                             [](const TTurnChoice &c) { return c.Row == Row::Chance; });
            QVERIFY(chance != advice.Choices.end());
            choice = *chance;
            // The slip's cost is the expected final score of the best choice less that of entering
            // chance.
            slipCost = advice.Choices.front().Expected - chance->Expected;
            slipBest = ChoiceText(advice.Choices.front(), false);
        }
        // A keep before any throw is not counted as a decision. Choosing a field counts even then,
        // and any choice after a throw counts.
        const bool decides = engine.ThrowsUsed() > 0 || choice.What == TTurnChoice::Kind::Field;
        const int openBefore = engine.MovesLeft();
        carryOut(engine, choice);
        // A field chosen while player 0 still moves and MovesLeft is unchanged means the entry was
        // declined. The same position comes again and is not counted twice.
        if (choice.What == TTurnChoice::Kind::Field && engine.CurrentPlayer() == 0 && engine.MovesLeft() == openBefore
            && !takenBack) {
            takenBack = true;  // declined: the same decision comes again
            continue;
        }
        decisions += decides ? 1 : 0;
    }
    QVERIFY(takenBack);
    // The slip must cost more than a point, so that it stands out from the noise of the other
    // decisions.
    QVERIFY(slipCost > 1);

    const QList<TPlayerAnalysis> rows = analysis.Evaluate(*m_Default, {QStringLiteral("Anna"), QStringLiteral("Bot")});
    QCOMPARE(rows.size(), 1);
    const TPlayerAnalysis &anna = rows.front();
    QCOMPARE(anna.Name, QStringLiteral("Anna"));
    QCOMPARE(anna.Decisions, decisions);
    QVERIFY(!anna.Approximate);
    // Every other choice of Anna's was the best one, so all the points given away are the slip's,
    // within 0.01.
    QVERIFY2(std::abs(anna.PointsGivenAway - slipCost) < 0.01,
             qPrintable(QStringLiteral("%1 against %2").arg(anna.PointsGivenAway).arg(slipCost)));
    QVERIFY(anna.Costliest.has_value());
    QCOMPARE(anna.Costliest->Round, 2);
    QVERIFY2(anna.Costliest->Done.startsWith(QStringLiteral("Chance")), qPrintable(anna.Costliest->Done));
    QCOMPARE(anna.Costliest->Best, slipBest);
    QVERIFY(std::abs(anna.Costliest->Cost - slipCost) < 0.01);
    // The slip is the one decision above the noise, listed with its throw and dice.
    QCOMPARE(anna.Costly.size(), std::size_t(1));
    QCOMPARE(anna.Costly.front().Round, 2);
    QCOMPARE(anna.Costly.front().Throw, 1);
    // The dice text is five faces from 1 to 6, separated by single spaces.
    QVERIFY2(QRegularExpression(QStringLiteral("^[1-6]( [1-6]){4}$")).match(anna.Costly.front().Dice).hasMatch(),
             qPrintable(anna.Costly.front().Dice));
    QCOMPARE(anna.Costly.front().Done, anna.Costliest->Done);
    QCOMPARE(anna.Optimum, m_Default->Optimum());
    QVERIFY(!anna.Computer);
}

void TestGameAnalysis::severalColumnsAreMarkedApproximate()
{
    FakeTurnHost host;
    TTurnEngine engine(host, RulesWith({.Columns = 2}), playersNamed({QStringLiteral("Anna")}));
    engine.SetTableSize(W, H);
    TGameAnalysis analysis;
    engine.SetObserver(&analysis);
    engine.StartGame();
    // The first advice, before any throw, is carried out as a throw. The last choice offered after
    // it is a field other than the best, so Anna makes one decision and it gives points away.
    carryOut(engine, Advise(*m_Default, engine).Choices.front());
    carryOut(engine, Advise(*m_Default, engine).Choices.back());
    const QList<TPlayerAnalysis> rows = analysis.Evaluate(*m_Default, {QStringLiteral("Anna")});
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.front().Decisions, 1);
    QVERIFY(rows.front().Approximate);
    QVERIFY(rows.front().PointsGivenAway > 0);
    QVERIFY(rows.front().Costliest->Best != rows.front().Costliest->Done);
}

// A computer that plays optimally gives nothing away, so its luck is its
// final score less the optimum; over many games that must average out to
// nothing, or the optimum and the game's score would not measure the same.
void TestGameAnalysis::luckOfOptimalPlayEvensOut()
{
    // Luck is the final score less the optimum. Its standard error is the square root of the mean
    // of squares less the squared mean, divided by the game count. The mean must lie within four
    // of these errors of zero.
    constexpr int Games = 200;
    TSeededRandom random(11);
    // The generator carries on from game to game rather than restarting, so the 200 games differ.
    TComputerTurn pro(*m_Default, TStrength::Pro, random);
    double sum = 0;
    double squares = 0;
    for (int game = 0; game < Games; ++game) {
        FakeTurnHost host;
        TTurnEngine engine(host, RulesWith({.Columns = 1}), playersNamed({QStringLiteral("Bot")}));
        engine.SetTableSize(W, H);
        TGameAnalysis analysis;
        // Marking player 0 as a computer sets the Computer flag of its row.
        analysis.SetComputer(0, true);
        engine.SetObserver(&analysis);
        engine.StartGame();
        while (!engine.GameOver())
            pro.Step(engine);
        QList<TPlayerAnalysis> rows = analysis.Evaluate(*m_Default, {QStringLiteral("Bot")});
        QCOMPARE(rows.size(), 1);
        TPlayerAnalysis &bot = rows.front();
        QVERIFY(bot.Computer);
        QVERIFY2(bot.PointsGivenAway < 0.01, qPrintable(QString::number(bot.PointsGivenAway)));
        QVERIFY(bot.Costly.empty());
        // Luck() reads Final, so Final is set from the engine's score before the sums use it.
        bot.Final = engine.Players().front().Points();
        sum += bot.Luck();
        squares += bot.Luck() * bot.Luck();
    }
    const double mean = sum / Games;
    const double error = std::sqrt((squares / Games - mean * mean) / Games);
    QVERIFY2(std::abs(mean) < 4 * error, qPrintable(QStringLiteral("mean luck %1, standard error %2").arg(mean).arg(error)));
}

QTEST_GUILESS_MAIN(TestGameAnalysis)
#include "tst_gameanalysis.moc"
