// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "play/faketurnhost.h"
#include "play/uRandom.h"
#include "play/uTTurnEngine.h"
#include "strategyfixture.h"

#include "strategy/uTAdvisor.h"
#include "strategy/uTComputerPlayer.h"
#include "strategy/uTRulesScoring.h"
#include "strategy/uTStrategy.h"

#include <QtTest>

#include <memory>

using namespace StrategyFixture;

namespace {
// Builds n players named "Computer 1" to "Computer n".
QList<TPlayer> players(int n)
{
    QStringList names;
    for (int i = 0; i < n; ++i)
        names << QStringLiteral("Computer %1").arg(i + 1);
    return playersNamed(names);
}
}  // namespace

class TestComputerPlayer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Reseeds before each test, so a test's dice do not depend on which tests ran before it.
    void init() { RandSeed(77); }
    void computersPlayWholeGamesThroughTheEngine_data();
    void computersPlayWholeGamesThroughTheEngine();
    void eachStepIsOneVisibleAction();
    void strengthsHaveSeparatedAverages();
    void severalColumnsAreAdvisedAsApproximate();
    void adviceTakesTheColumnsOwnMoveValues();
    void storedStrengthValues_data();
    void storedStrengthValues();

private:
    // A one-column strategy, solved once in initTestCase and shared by every test. Its Optimum is
    // the yardstick for the strength averages.
    std::unique_ptr<TStrategy> m_Default;
};

void TestComputerPlayer::initTestCase()
{
    m_Default = std::make_unique<TStrategy>(TRulesScoring(RulesWith({.Columns = 1})));
    QVERIFY(m_Default->Solve({0, {}, nullptr}));
}

void TestComputerPlayer::computersPlayWholeGamesThroughTheEngine_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("allowRedo");
    QTest::newRow("one column each") << 1 << false;
    QTest::newRow("take-back allowed: never confirmed") << 1 << true;
    QTest::newRow("two columns each") << 2 << false;
}

// Three computers of three strengths share one game. The engine's CurrentPlayer index picks whose
// Step runs, one visible action at a time. The step cap turns an engine that never ends into a
// failure instead of an endless loop.
void TestComputerPlayer::computersPlayWholeGamesThroughTheEngine()
{
    QFETCH(int, columns);
    QFETCH(bool, allowRedo);
    FakeTurnHost host;
    TTurnEngine engine(host, RulesWith({.Columns = columns, .AllowRedo = allowRedo}), players(3));
    engine.SetTableSize(W, H);
    host.Watch(engine);
    engine.StartGame();
    TSeededRandom random(5);
    const TStrength strengths[] = {TStrength::Beginner, TStrength::Advanced, TStrength::Pro};
    std::vector<std::unique_ptr<TComputerTurn>> computers;
    for (TStrength s : strengths)
        computers.push_back(std::make_unique<TComputerTurn>(*m_Default, s, random));

    int steps = 0;
    while (!engine.GameOver() && steps < 100000) {
        computers[static_cast<std::size_t>(engine.CurrentPlayer())]->Step(engine);
        ++steps;
    }
    QVERIFY(engine.GameOver());
    QCOMPARE(host.Ceremonies, 1);
    // With take-back allowed, an entry could ask for confirmation. The "never confirmed" row
    // checks that a computer's entries raise no such question.
    QVERIFY2(host.Questions.isEmpty(), "a computer's entries ask nothing");
    QVERIFY(host.GiveUpQuestions.isEmpty());
    QCOMPARE(engine.MovesLeft(), 0);
    // Each field needs at least one throw. With 3 players and 13 fields per column, that is at
    // least 39 throws for one column and 78 for two.
    QVERIFY(host.CupThrows >= 3 * 13 * columns);
    for (const TPlayer &p : engine.Players())
        QVERIFY2(p.Points() > 0, qPrintable(p.Name()));
}

// Next only reports the action a Step would take, while Step carries it out. The loop checks that
// a Hold or Release clicks exactly its named die and that every other action clicks none, until
// the first turn ends.
void TestComputerPlayer::eachStepIsOneVisibleAction()
{
    FakeTurnHost host;
    TTurnEngine engine(host, RulesWith({.Columns = 1}), players(1));
    engine.SetTableSize(W, H);
    host.Watch(engine);
    engine.StartGame();
    TSeededRandom random(9);
    TComputerTurn computer(*m_Default, TStrength::Pro, random);

    // The first action of a turn is the cup.
    QCOMPARE(computer.Next(engine).What, TComputerAction::Kind::Throw);
    QCOMPARE(computer.Step(engine).What, TComputerAction::Kind::Throw);
    QCOMPARE(host.CupThrows, 1);
    QCOMPARE(engine.Phase(), TurnPhase::Rolling);
    // While the dice roll the window waits for them.
    QCOMPARE(computer.Next(engine).What, TComputerAction::Kind::Wait);

    int clicks = 0;
    // 40 steps is ample for one turn. Round becomes 1 once the field is entered.
    for (int step = 0; step < 40 && engine.Round() == 0; ++step) {
        const int before = host.DieClicks.size();
        const TComputerAction a = computer.Step(engine);
        const int clicked = host.DieClicks.size() - before;
        if (a.What == TComputerAction::Kind::Hold || a.What == TComputerAction::Kind::Release) {
            QCOMPARE(clicked, 1);
            QCOMPARE(host.DieClicks.last(), a.Die);
            ++clicks;
        } else {
            QCOMPARE(clicked, 0);
        }
    }
    QCOMPARE(engine.Round(), 1);  // the turn ended with a field chosen
    QVERIFY(host.DieClicks.size() == clicks);
}

// Each strength plays 3000 games on its own seed. Pro must lie within three standard errors of the
// optimum. The other two must fall in fixed bands. Each neighbouring pair must differ by more than
// six standard errors of the weaker one.
void TestComputerPlayer::strengthsHaveSeparatedAverages()
{
    // Fewer games than the benchmark's 100,000: the bounds here are wider.
    const TSimulationResult pro = SimulateGames(*m_Default, TStrength::Pro, 3000, 1);
    const TSimulationResult advanced = SimulateGames(*m_Default, TStrength::Advanced, 3000, 2);
    const TSimulationResult beginner = SimulateGames(*m_Default, TStrength::Beginner, 3000, 3);
    QVERIFY2(std::abs(pro.Mean - m_Default->Optimum()) <= 3 * pro.StandardError, qPrintable(QString::number(pro.Mean)));
    QVERIFY2(advanced.Mean >= 215 && advanced.Mean <= 240, qPrintable(QString::number(advanced.Mean)));
    QVERIFY2(beginner.Mean >= 165 && beginner.Mean <= 200, qPrintable(QString::number(beginner.Mean)));
    QVERIFY(pro.Mean - advanced.Mean > 6 * advanced.StandardError);
    QVERIFY(advanced.Mean - beginner.Mean > 6 * beginner.StandardError);
}

// With three columns the advice is marked approximate and says so in its text. After a throw it
// offers every field of every column.
void TestComputerPlayer::severalColumnsAreAdvisedAsApproximate()
{
    FakeTurnHost host;
    TTurnEngine engine(host, RulesWith({.Columns = 3}), players(1));
    engine.SetTableSize(W, H);
    host.Watch(engine);
    engine.StartGame();
    TAdvice advice = Advise(*m_Default, engine);
    QVERIFY(advice.Approximate);
    QCOMPARE(advice.Choices.front().What, TTurnChoice::Kind::Throw);
    QVERIFY(AdviceText(advice).contains(QStringLiteral("Geschätzt")));

    (void)engine.ClickCup();
    rollToRest(engine);
    advice = Advise(*m_Default, engine);
    // Every column offers its fields: 3 x 13 fields beside the keeps.
    int fields = 0;
    for (const TTurnChoice &c : advice.Choices)
        fields += c.What == TTurnChoice::Kind::Field ? 1 : 0;
    QCOMPARE(fields, 3 * Strategy::Fields);
    QVERIFY(ChoiceText(advice.Choices.back(), true).contains(QStringLiteral("(Spalte ")));
}

// A strike taken back leaves its mark, and such a row gets no further five of
// a kind; the advice must price it as the board does, not as a fresh sheet.
void TestComputerPlayer::adviceTakesTheColumnsOwnMoveValues()
{
    FakeTurnHost host;
    TTurnEngine engine(host, RulesWith({.Columns = 1}), players(1));
    engine.SetTableSize(W, H);
    host.Watch(engine);
    engine.StartGame();
    // Before the throw, the column gets a Quintor of 50 and a struck four-of-a-kind row. The
    // advice must read both marks from the board.
    TTavolex &column = engine.PlayerColumn(0, 0);
    column.Enter(Row::Quintor, 50);
    column.Rows(Row::FourOfAKind).Struck = true;
    (void)engine.ClickCup();
    engine.RollToRest();
    for (TDice &die : engine.Dice())
        die.SetFace(5);
    engine.EvaluateIfPending();

    const TAdvice advice = Advise(*m_Default, engine);
    // Finds the field choice offered for a given row.
    const auto fieldOf = [&advice](int row) {
        return *std::find_if(advice.Choices.begin(), advice.Choices.end(), [row](const TTurnChoice &c) {
            return c.What == TTurnChoice::Kind::Field && c.Row == row;
        });
    };
    // Three of a kind is priced at the 100 of a further five of a kind, while the marked row gets
    // the plain 30. Neither choice is a strike.
    QCOMPARE(fieldOf(Row::ThreeOfAKind).Points, 100);
    QVERIFY(!fieldOf(Row::ThreeOfAKind).Strike);
    QCOMPARE(fieldOf(Row::FourOfAKind).Points, 30);  // its own sum, not the 100
    QVERIFY(!fieldOf(Row::FourOfAKind).Strike);
    QCOMPARE(fieldOf(Row::Sixes).Points, 30);
}

// Stored integers 1 to 3 name the three strengths. 0, and values outside that range such as a
// hand-edited 9 or -1, read as a person with no strength name.
void TestComputerPlayer::storedStrengthValues_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("name");
    QTest::newRow("person") << 0 << "";
    QTest::newRow("Anfänger") << 1 << "Anfänger";
    QTest::newRow("Fortgeschritten") << 2 << "Fortgeschritten";
    QTest::newRow("Profi") << 3 << "Profi";
    QTest::newRow("hand-edited 9 is a person") << 9 << "";
    QTest::newRow("hand-edited -1 is a person") << -1 << "";
}

void TestComputerPlayer::storedStrengthValues()
{
    QFETCH(int, stored);
    QFETCH(QString, name);
    QCOMPARE(StrengthName(StrengthOf(stored)), name);
}

QTEST_GUILESS_MAIN(TestComputerPlayer)
#include "tst_computerplayer.moc"
