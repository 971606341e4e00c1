// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "play/faketurnhost.h"
#include "play/uRandom.h"
#include "play/uTTurnEngine.h"
#include "support/playersnamed.h"
#include "support/rules.h"
#include "support/throwof.h"

#include <QTest>

#include <memory>

namespace {
// The table size handed to SetTableSize. The dice are laid out around its centre, 450 by 300.
constexpr int W = 900;
constexpr int H = 600;

// The host is declared before the engine, so it is built before the engine's constructor receives
// it and is destroyed only after the engine.
struct Game {
    FakeTurnHost host;
    std::unique_ptr<TTurnEngine> engine;

    Game(const QStringList &names, const TTavolexSettings &rules)
        : engine(std::make_unique<TTurnEngine>(host, rules, playersNamed(names)))
    {
        // The size and the host's watch are set up before StartGame, and every test here starts
        // from a game begun in this order.
        engine->SetTableSize(W, H);
        host.Watch(*engine);
        engine->StartGame();
    }

    // A throw rolled to its end, then the faces of `pips` laid down and evaluated.
    void throwDice(const QString &pips = QString())
    {
        // QVERIFY inside a void helper records the failure and returns from the helper only, so
        // the calling test goes on and fails at its own next check.
        QVERIFY(engine->CanStartThrow());
        engine->StartThrow();
        engine->RollToRest();
        // An empty pips string keeps the random faces of the roll, which stay the same from run to
        // run because init seeds the generator. playToTheEnd throws this way.
        if (!pips.isEmpty()) {
            const auto faces = throwOf(pips);
            // Held dice keep their face: only dice not in dsHeld take the face from pips. After
            // three dice are held, the first three faces of "1 1 1 4 4" are therefore ignored.
            for (int i = 0; i < 5; ++i)
                if (engine->Dice()[static_cast<std::size_t>(i)].State() != TDice::dsHeld)
                    engine->Dice()[static_cast<std::size_t>(i)].SetFace(faces[static_cast<std::size_t>(i)]);
        }
        // Evaluation runs after the faces are laid, so the values offered come from pips and not
        // from the random roll underneath.
        engine->EvaluateIfPending();
    }

    // Board column of the current player's first column with `row` open.
    int columnWithOpen(int row) const
    {
        // The search goes through the player's columns from k = 0 upwards and returns the board
        // column, not k. It returns -1 when no column has the row open.
        const int p = engine->CurrentPlayer();
        for (int k = 0; k < engine->ColumnsPerPlayer(); ++k)
            if (engine->PlayerColumn(p, k).IsOpen(row))
                return engine->BoardColumn(p, k);
        return -1;
    }

    // The first open field of the player on turn: (board column, row).
    QPair<int, int> firstOpenField() const
    {
        for (int row = 1; row <= Row::Chance; ++row) {
            if (row > Row::Sixes && row < Row::ThreeOfAKind)
                continue;
            const int column = columnWithOpen(row);
            if (column >= 0)
                return {column, row};
        }
        // {-1, -1} means that the player on turn has no open field left.
        return {-1, -1};
    }

    // Plays turns (one throw, first open field) until the ceremony; returns the entries made.
    int playToTheEnd(int limit = 1000)
    {
        // The limit stops the loop even if the engine never reports GameOver. The count returned
        // then differs from what the calling test expects, and the test fails instead of hanging.
        int entries = 0;
        while (!engine->GameOver() && entries < limit) {
            // One throw with random faces per turn, and each turn ends with exactly one entry.
            throwDice();
            const auto [column, row] = firstOpenField();
            engine->ChooseField(column, row);
            ++entries;
        }
        return entries;
    }

    // The player on turn is looked up anew on every call, so after the turn passes, current()
    // names the next player's column.
    TTavolex &current(int k = 0) { return engine->PlayerColumn(engine->CurrentPlayer(), k); }
};
}  // namespace

class TestTurnEngine : public QObject {
    Q_OBJECT

private slots:
    // A fixed seed before each test makes the random rolls, and so every value entered, the same
    // on every run.
    void init() { RandSeed(1234); }

    void wholeGameEndsWhenNoFieldIsLeft_data()
    {
        QTest::addColumn<int>("players");
        QTest::addColumn<int>("columns");
        // Sixteen rows: every pairing of 1 to 4 players with 1 to 4 columns per player.
        for (int p = 1; p <= 4; ++p)
            for (int c = 1; c <= 4; ++c)
                QTest::addRow("%d players x %d columns", p, c) << p << c;
    }

    void wholeGameEndsWhenNoFieldIsLeft()
    {
        QFETCH(int, players);
        QFETCH(int, columns);
        // mid takes the first `players` names. For 2 players that is Anna and Bert.
        const QStringList names = QStringList{"Anna", "Bert", "Carl", "Dora"}.mid(0, players);
        Game game(names, RulesWith({.Columns = columns}));
        const int entries = game.playToTheEnd();
        // Each column has 13 fields and each turn fills one, so the game takes 13 × players ×
        // columns entries. For example, 3 players with 2 columns make 78 entries.
        QCOMPARE(entries, 13 * players * columns);
        // The ceremony must run exactly once, when the last field is filled.
        QCOMPARE(game.host.Ceremonies, 1);
        QCOMPARE(game.engine->MovesLeft(), 0);
        // Round counts completed rounds of the whole table. Every player fills 13 × columns
        // fields, so 2 columns end at round 26 whatever the number of players.
        QCOMPARE(game.engine->Round(), 13 * columns);
        for (int p = 0; p < players; ++p) {
            int total = 0;
            for (int k = 0; k < columns; ++k)
                total += game.engine->PlayerColumn(p, k).Rows(Row::GrandTotal).Value;
            QCOMPARE(game.engine->Players()[p].Points(), total);
        }
    }

    void throwsPerTurnAreLimited()
    {
        Game game({"Anna"}, RulesWith({.Columns = 1}));
        // Three throws use up the turn under these rules. After them neither a new throw nor the
        // start of one is allowed.
        game.throwDice();
        game.throwDice();
        game.throwDice();
        QVERIFY(!game.engine->CanThrow());
        QVERIFY(!game.engine->CanStartThrow());
        // The entry ends the turn. Anna, the only player, is on turn again with no throws used.
        game.engine->ChooseField(0, Row::Chance);
        QCOMPARE(game.engine->ThrowsUsed(), 0);
        QVERIFY(game.engine->CanStartThrow());
    }

    void heldDiceStayAndAllHeldStopsTheThrow()
    {
        Game game({"Anna"}, RulesWith({.Columns = 1}));
        // Faces are laid only on dice not held, so this first throw sets all five.
        game.throwDice("6 6 6 2 3");
        // Holds the three sixes.
        for (int i = 0; i < 3; ++i)
            QVERIFY(game.engine->ToggleHold(i));
        // The held die's position is recorded, because a held die must not move in the next throw.
        const int x = game.engine->Dice()[0].X();
        game.throwDice("1 1 1 4 4");
        // Faces count from 0, so the held six reads 5.
        QCOMPARE(game.engine->Dice()[0].Face(), 5);
        QCOMPARE(game.engine->Dice()[0].X(), x);
        QCOMPARE(game.engine->Dice()[0].State(), int(TDice::dsHeld));
        // The dice now show 6 6 6 4 4, and ThreeOfAKind offers their sum: 18 + 8 = 26.
        QCOMPARE(game.current().Rows(Row::ThreeOfAKind).MoveValue, 26);
        QVERIFY(game.engine->ToggleHold(3));
        QVERIFY(game.engine->ToggleHold(4));
        // With all five dice held, there is nothing left to throw, so the cup stays shut.
        QVERIFY(game.engine->AllDiceHeld());
        QVERIFY(!game.engine->CanStartThrow());
        // Releasing works on a held die; a die never thrown cannot be held.
        QVERIFY(game.engine->ToggleHold(4));
        game.engine->ChooseField(0, Row::Chance);
        // After the entry the next turn has no die thrown, so nothing can be held.
        QVERIFY(!game.engine->ToggleHold(0));
    }

    // People's clicks and computers' moves take the same commands; the host
    // animates and sounds only what really happened.
    void cupAndDieCommandsGoThroughTheHost()
    {
        Game game({"Anna"}, RulesWith({.Columns = 1}));
        // ClickDie is refused before any die has been thrown.
        QVERIFY(!game.engine->ClickDie(0));  // nothing thrown yet
        QVERIFY(game.engine->ClickCup());
        QCOMPARE(game.host.CupThrows, 1);
        QCOMPARE(game.engine->Phase(), TurnPhase::Rolling);
        QVERIFY(!game.engine->ClickCup());  // still rolling
        game.engine->RollToRest();
        game.engine->EvaluateIfPending();
        // Only indices 0 to 4 name a die, so -1, 5 and 99 are refused.
        for (int die : {-1, 5, 99})
            QVERIFY(!game.engine->ClickDie(die));
        for (int i = 0; i < 5; ++i)
            QVERIFY(game.engine->ClickDie(i));
        // The host hears each accepted click, in the order the clicks were made.
        QCOMPARE(game.host.DieClicks, QList<int>({0, 1, 2, 3, 4}));
        QVERIFY(!game.engine->ClickCup());  // all five held
        // The refused cup click never reaches the host, so no second throw is animated or counted.
        QCOMPARE(game.host.CupThrows, 1);
        QCOMPARE(game.engine->ThrowsUsed(), 1);
        // Releasing die 2 leaves a die to throw, so the cup accepts and ThrowsUsed rises to 2.
        QVERIFY(game.engine->ClickDie(2));
        QCOMPARE(game.engine->Dice()[2].State(), int(TDice::dsLying));
        QVERIFY(game.engine->ClickCup());
        QCOMPARE(game.engine->ThrowsUsed(), 2);
    }

    // The table's size comes once per layout, not with every rule call: the
    // dice start from its centre, and lying dice follow a new centre.
    void tableSizeGovernsTheDice()
    {
        Game game({"Anna"}, RulesWith({.Columns = 1}));
        // A 400 by 300 table puts the centre at 200, 150, and every die starts from there.
        game.engine->SetTableSize(400, 300);
        game.engine->StartThrow();
        for (const TDice &die : game.engine->Dice())
            QCOMPARE(QPair(die.StartX(), die.StartY()), QPair(200, 150));
        game.engine->RollToRest();
        // The size changes while the dice are lying, and they move with it.
        game.engine->SetTableSize(800, 600);
        for (const TDice &die : game.engine->Dice()) {
            QCOMPARE(die.State(), int(TDice::dsLying));
            // A lying die sits two die sizes from the new centre, 400, 300, along its direction.
            // The cast truncates toward zero.
            QCOMPARE(die.X(), 400 + static_cast<int>(2 * die.Size() * die.DirX()));
            QCOMPARE(die.Y(), 300 + static_cast<int>(2 * die.Size() * die.DirY()));
        }
    }

    // The window's end of the game and the playfield's tipped cup are engine commands.
    void endGameAndTheTippedCupChangeTheStateThroughTheEngine()
    {
        Game game({"Anna", "Bert"}, RulesWith({.Columns = 1}));
        QVERIFY(game.engine->ClickCup());
        // The entry passes the turn to Bert while Anna's cup is still shaking, and the phase goes
        // back to AwaitThrow.
        game.engine->ChooseField(0, Row::Chance);  // the turn passes while the cup shakes
        QCOMPARE(game.engine->Phase(), TurnPhase::AwaitThrow);
        // Tipping the cup starts the roll. Coming to rest afterwards leads to Lying.
        game.engine->CupEmptied();
        QCOMPARE(game.engine->Phase(), TurnPhase::Rolling);
        game.engine->RollToRest();
        QCOMPARE(game.engine->Phase(), TurnPhase::Lying);

        // EndGame ends the game at once: the ceremony is the last thing logged, and no throw can
        // start afterwards.
        game.engine->EndGame();
        QVERIFY(game.engine->GameOver());
        QCOMPARE(game.host.Log.last(), QStringLiteral("ceremony"));
        QVERIFY(!game.engine->CanStartThrow());
        game.engine->ChooseField(1, Row::Chance);
        QVERIFY(game.engine->PlayerColumn(1, 1).IsOpen(Row::Chance));
    }

    void unaskedChoiceNeedsNoAnswer_data()
    {
        QTest::addColumn<bool>("allowRedo");
        QTest::addColumn<QString>("pips");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("value");
        // The same throw, 1 1 1 2 2, is worth 0 in LargeStraight, so that entry is a strike, and
        // 25 in FullHouse.
        QTest::newRow("strike after values were shown") << false << "1 1 1 2 2" << int(Row::LargeStraight) << 0;
        QTest::newRow("entry with take-back allowed") << true << "1 1 1 2 2" << int(Row::FullHouse) << 25;
    }

    void unaskedChoiceNeedsNoAnswer()
    {
        QFETCH(bool, allowRedo);
        QFETCH(QString, pips);
        QFETCH(int, row);
        QFETCH(int, value);
        Game game({"Anna", "Bert"}, RulesWith({.Columns = 1, .AllowRedo = allowRedo}));
        // Both scripted answers are declines. If either were used, the field would stay open and
        // Anna would keep the turn, so the checks below would fail.
        game.host.Answers = {false, false};
        game.throwDice(pips);
        game.engine->ChooseFieldUnasked(0, row);
        QVERIFY(game.host.Questions.isEmpty());
        QCOMPARE(game.engine->PlayerColumn(0, 0).Rows(row).Value, value);
        QCOMPARE(game.engine->CurrentPlayer(), 1);
        // Unlike ChooseField with take-back on, the unasked entry plays "Choose" waiting even when
        // AllowRedo is set.
        QVERIFY(game.host.WasPlayedWaiting("Choose"));
    }

    void observerHearsDecisionsBeforeTheyAreCarriedOut()
    {
        // The recorder logs every observer call together with the engine state at that moment.
        // FieldChoosing logs whether the field is still open, so a 1 shows that the call comes
        // before the entry is made.
        struct Recorder : ITurnObserver {
            QStringList Heard;
            void ThrowStarting(const TTurnEngine &e) override { Heard << QStringLiteral("throw %1").arg(e.ThrowsUsed()); }
            void FieldChoosing(const TTurnEngine &e, int column, int row) override
            {
                Heard << QStringLiteral("field %1 %2 %3").arg(column).arg(row).arg(e.PlayerColumn(0, 0).IsOpen(row));
            }
            void FieldTakenBack(const TTurnEngine &, int column, int row) override
            {
                Heard << QStringLiteral("back %1 %2").arg(column).arg(row);
            }
        } recorder;
        Game game({"Anna"}, RulesWith({.Columns = 1, .AllowRedo = true}));
        game.engine->SetObserver(&recorder);
        // The second choice finds the script empty and is accepted.
        game.host.Answers = {false};  // the first entry is taken back
        QVERIFY(game.engine->ClickCup());
        game.engine->RollToRest();
        game.engine->EvaluateIfPending();
        game.engine->ChooseField(0, Row::Chance);
        game.engine->ChooseField(0, Row::Chance);
        // "throw 0" shows that ThrowStarting is heard before the throw is counted. Chance is row
        // 18 and is open at both choices, because the take-back reopened it.
        QCOMPARE(recorder.Heard, QStringList({"throw 0", "field 0 18 1", "back 0 18", "field 0 18 1"}));
    }

    // A roll that its sample cut short leaves steps on the dice; held, they must
    // not keep the next roll going for ever.
    void heldDieWithStepsLeftDoesNotKeepTheRollGoing()
    {
        Game game({"Anna"}, RulesWith({.Columns = 1}));
        game.engine->StartThrow();
        // One frame and then the settling cuts the roll short, so the dice still have steps left.
        game.engine->StepDice();
        game.engine->ThrowSettled();
        QVERIFY(game.engine->Dice()[0].StepsLeft() > 0);
        QVERIFY(game.engine->ToggleHold(0));
        game.engine->StartThrow();
        int frames = 0;
        // The cap of 1000 ends the loop even if the roll never stops. Fewer than 100 frames shows
        // that the held die's leftover steps do not keep it going.
        while (game.engine->StepDice() && frames < 1000)
            ++frames;
        QVERIFY(frames < 100);
    }

    void entryPassesTheTurnWithChooseAndPause()
    {
        Game game({"Anna", "Bert"}, RulesWith({.Columns = 1}));
        // 1 1 1 2 2 is a full house, worth 25.
        game.throwDice("1 1 1 2 2");
        game.engine->ChooseField(0, Row::FullHouse);
        QCOMPARE(game.engine->PlayerColumn(0, 0).Rows(Row::FullHouse).Value, 25);
        QCOMPARE(game.engine->CurrentPlayer(), 1);
        QVERIFY(game.host.WasPlayedWaiting("Choose"));
        // One pause of 500 follows the entry.
        QCOMPARE(game.host.Pauses, QList<int>{500});
        QCOMPARE(game.host.SoundNames().last(), QStringLiteral("<In>"));
        QCOMPARE(game.engine->Players()[0].Points(), 25);
        QCOMPARE(game.engine->Phase(), TurnPhase::AwaitThrow);
        // When the turn passes, the dice are cleared: a face of -1 means no face.
        QCOMPARE(game.engine->Dice()[2].Face(), -1);
    }

    void clickOnAnotherPlayersOrFilledFieldChangesNothing()
    {
        Game game({"Anna", "Bert"}, RulesWith({.Columns = 1}));
        game.throwDice("1 1 1 2 2");
        // ChooseField refuses a column of a player who is not on turn.
        game.engine->ChooseField(1, Row::Chance);  // Bert's column while Anna is on turn
        QCOMPARE(game.engine->CurrentPlayer(), 0);
        // Anna enters Chance: 1+1+1+2+2 = 7.
        game.engine->ChooseField(0, Row::Chance);
        game.throwDice("2 2 2 2 2");
        game.engine->ChooseField(1, Row::Chance);
        game.throwDice("3 3 3 3 3");
        game.host.Sounds.clear();
        // Anna's Chance is already filled. The click plays only FalseSet, keeps her turn and keeps
        // the 7.
        game.engine->ChooseField(0, Row::Chance);
        QCOMPARE(game.host.SoundNames(), QStringList{"FalseSet"});
        QCOMPARE(game.engine->CurrentPlayer(), 0);
        QCOMPARE(game.engine->PlayerColumn(0, 0).Rows(Row::Chance).Value, 7);
    }

    void strikeBeforeTheFirstThrow_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("value");
        QTest::newRow("upper field gets 0") << 3 << 0;
        // The expected value comes from the Ext rule string set below, not from a fixed 25.
        QTest::newRow("lower field gets rule value 25") << Row::LargeStraight << -20;
    }

    void strikeBeforeTheFirstThrow()
    {
        QFETCH(int, row);
        QFETCH(int, value);
        Game game({"Anna", "Bert"}, RulesWith({.Columns = 1, .Ext = "25|-20,"}));
        // Before any throw, choosing a field strikes it at once, with no question asked.
        game.engine->ChooseField(0, row);
        const TTavolexType &field = game.engine->PlayerColumn(0, 0).Rows(row);
        QCOMPARE(field.Value, value);
        QVERIFY(field.Struck);
        QVERIFY(game.host.Questions.isEmpty());
        QCOMPARE(game.host.SoundNames().first(), QStringLiteral("Strike"));
        QCOMPARE(game.engine->CurrentPlayer(), 1);
    }

    void strikeQuestionIsAskedOnlyWhenValuesWereShown_data()
    {
        QTest::addColumn<bool>("showHint");
        QTest::addColumn<bool>("allowRedo");
        QTest::addColumn<QStringList>("questions");
        QTest::newRow("hints on, no take-back: asked")
            << true << false << QStringList{QStringLiteral("strike 0 %1").arg(Row::Sixes)};
        QTest::newRow("hints off: never asked") << false << false << QStringList{};
        // The take-back dialog replaces the strike question.
        QTest::newRow("take-back on: only the entry dialog")
            << true << true << QStringList{QStringLiteral("take-back 0 %1").arg(Row::Sixes)};
    }

    void strikeQuestionIsAskedOnlyWhenValuesWereShown()
    {
        QFETCH(bool, showHint);
        QFETCH(bool, allowRedo);
        QFETCH(QStringList, questions);
        Game game({"Anna"}, RulesWith({.Columns = 1, .AllowRedo = allowRedo, .ShowHint = showHint}));
        // 1 1 1 2 2 offers nothing in Sixes, so choosing that row is a strike.
        game.throwDice("1 1 1 2 2");
        // Values are shown exactly when ShowHint is set.
        QCOMPARE(game.engine->ValuesShown(), showHint);
        game.engine->ChooseField(0, Row::Sixes);  // offers nothing: a strike
        QCOMPARE(game.host.Questions, questions);
        QVERIFY(game.engine->PlayerColumn(0, 0).Rows(Row::Sixes).Struck);
    }

    void declinedStrikeQuestionKeepsTheFieldOpen()
    {
        Game game({"Anna", "Bert"}, RulesWith({.Columns = 1}));
        game.throwDice("1 1 1 2 2");
        // The one scripted answer declines the strike question.
        game.host.Answers = {false};
        game.engine->ChooseField(0, Row::Sixes);
        QVERIFY(game.engine->PlayerColumn(0, 0).IsOpen(Row::Sixes));
        QVERIFY(!game.engine->PlayerColumn(0, 0).Rows(Row::Sixes).Struck);
        QVERIFY(!game.host.SoundNames().contains("Strike"));
        // The host is asked to reopen Sixes in column 0, and Anna keeps her turn.
        QCOMPARE(game.host.Reopened, (QList<QPair<int, int>>{{0, Row::Sixes}}));
        QCOMPARE(game.engine->CurrentPlayer(), 0);
    }

    void takeBackDeclinedThenAccepted()
    {
        Game game({"Anna", "Bert"}, RulesWith({.Columns = 1, .AllowRedo = true}));
        game.throwDice("1 1 1 2 2");
        game.throwDice("1 1 1 2 2");
        // Baseline count after the two throws, so that only the reopening is counted below.
        const int shows = game.host.MoveValueShows;
        game.host.Answers = {false};
        game.engine->ChooseField(0, Row::FullHouse);
        QVERIFY(game.engine->PlayerColumn(0, 0).IsOpen(Row::FullHouse));
        QCOMPARE(game.engine->CurrentPlayer(), 0);
        // The take-back neither uses nor returns a throw: ThrowsUsed stays at 2.
        QCOMPARE(game.engine->ThrowsUsed(), 2);
        // The declined entry shows the move value once more, and the field offers it again.
        QCOMPARE(game.host.MoveValueShows, shows + 1);
        QVERIFY(game.engine->FieldShowsMoveValue(0, Row::FullHouse));

        game.engine->ChooseField(0, Row::FullHouse);  // the script has run out: accepted
        QCOMPARE(game.engine->PlayerColumn(0, 0).Rows(Row::FullHouse).Value, 25);
        QCOMPARE(game.engine->CurrentPlayer(), 1);
        const QString takeBack = QStringLiteral("take-back 0 %1").arg(Row::FullHouse);
        // Each choice asks its own take-back question, so two choices ask twice.
        QCOMPARE(game.host.Questions, (QStringList{takeBack, takeBack}));
        // With take-back on, "choose" plays without waiting and no pause follows.
        QVERIFY(!game.host.WasPlayedWaiting("Choose"));
        QVERIFY(game.host.Pauses.isEmpty());
    }

    void takenBackStrikeKeepsItsMark()
    {
        Game game({"Anna"}, RulesWith({.Columns = 1, .AllowRedo = true}));
        game.throwDice("1 1 1 2 2");
        game.host.Answers = {false};
        // With take-back on, the strike is questioned; the one scripted decline takes it back.
        game.engine->ChooseField(0, Row::Quintor);  // nothing offered: a strike
        const TTavolexType &field = game.engine->PlayerColumn(0, 0).Rows(Row::Quintor);
        QVERIFY(game.engine->PlayerColumn(0, 0).IsOpen(Row::Quintor));
        // The field is open again, yet it keeps its Struck mark.
        QVERIFY(field.Struck);
    }

    void bonusSoundPlaysOncePerColumn()
    {
        Game game({"Anna"}, RulesWith({.Columns = 2}));
        // Each row number equals the pip counted in it, 6 down to 1. The throws are worth 18, 15,
        // 12, 9, 8 and 4.
        const QList<QPair<QString, int>> turns{{"6 6 6 1 2", 6}, {"5 5 5 1 2", 5}, {"4 4 4 1 2", 4},
                                               {"3 3 3 1 2", 3}, {"2 2 2 2 1", 2}, {"1 1 1 1 3", 1}};
        QStringList boni;
        for (const auto &[pips, row] : turns) {
            game.throwDice(pips);
            game.host.Sounds.clear();
            game.engine->ChooseField(0, row);
            // Sounds are cleared before each entry, so this records only whether that entry played
            // Boni waiting.
            boni << (game.host.WasPlayedWaiting("Boni") ? "Boni" : "-");
        }
        // 18+15+12+9 = 54, +8 = 62 (no bonus), +4 = 66: the bonus first applies at the sixth entry.
        QCOMPARE(boni, (QStringList{"-", "-", "-", "-", "-", "Boni"}));
        // Another entry in the same column does not play Boni again.
        game.throwDice("6 6 6 1 2");
        game.host.Sounds.clear();
        game.engine->ChooseField(0, Row::Chance);
        QVERIFY(!game.host.SoundNames().contains("Boni"));
        // The other column reaches its bonus on its own.
        for (const auto &[pips, row] : turns) {
            game.throwDice(pips);
            game.host.Sounds.clear();
            game.engine->ChooseField(1, row);
        }
        // For the entry that earns column 1's bonus, Boni is played waiting and Choose is not.
        QVERIFY(game.host.WasPlayedWaiting("Boni"));
        QVERIFY(!game.host.WasPlayedWaiting("Choose"));
    }

    void fiveOfAKindPlaysRisingHits()
    {
        Game game({"Anna"}, RulesWith({.Columns = 1}));
        game.throwDice("4 4 4 4 4");
        // The first five of a kind in Quintor plays Hit1.
        game.engine->ChooseField(0, Row::Quintor);
        QVERIFY(game.host.WasPlayedWaiting("Hit1"));
        game.throwDice("2 2 2 2 2");
        // After Quintor is filled, a second five of a kind marks ThreeOfAKind as a joker.
        QVERIFY(game.current().Rows(Row::ThreeOfAKind).Joker);
        game.engine->ChooseField(0, Row::ThreeOfAKind);
        QVERIFY(game.host.WasPlayedWaiting("Hit2"));
        // The joker is worth 100, not the pips' sum of 10, and QuintorCount reaches 2.
        QCOMPARE(game.current().Rows(Row::ThreeOfAKind).Value, 100);
        QCOMPARE(game.current().QuintorCount(), 2);
        // Twos entered in the upper row are no joker: no hit.
        game.throwDice("2 2 2 2 2");
        game.host.Sounds.clear();
        // Row 2 is Twos.
        game.engine->ChooseField(0, 2);
        QVERIFY(!game.host.SoundNames().contains("Hit3"));
    }

    // The samples and the questions of a stretch of play, in their order.
    void samplesAndQuestionsComeInTheirOrder_data()
    {
        QTest::addColumn<bool>("allowRedo");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("strike question, no take-back")
            << false
            << QStringList{"ask: strike 0 6",  // declined
                           "ask: strike 0 6", "Strike", "Choose (to its end)", "pause 500", "<In>",
                           "Hit1 (to its end)", "Choose (to its end)", "pause 500", "<In>",
                           "FalseSet",
                           "Wait", "ask: give up 0",  // declined
                           "Wait", "ask: give up 0", "Cancel",
                           "Wait", "ask: give up 1, the last", "Cancel",
                           "last player gave up"};
        QTest::newRow("take-back")
            << true
            << QStringList{"Strike", "Choose", "ask: take-back 0 6",  // taken back
                           "Strike", "Choose", "ask: take-back 0 6", "<In>",
                           "Hit1 (to its end)", "Choose", "ask: take-back 1 17", "<In>",
                           "FalseSet",
                           "Wait", "ask: give up 0",
                           "Wait", "ask: give up 0", "Cancel",
                           "Wait", "ask: give up 1, the last", "Cancel",
                           "last player gave up"};
    }

    void samplesAndQuestionsComeInTheirOrder()
    {
        QFETCH(bool, allowRedo);
        QFETCH(QStringList, log);
        Game game({"Anna", "Bert"}, RulesWith({.Columns = 1, .AllowRedo = allowRedo}));
        // Answers are used one per question, in order. Without take-back, false then true decide
        // the two Sixes strike questions and the rest stays unused. With take-back, the third
        // answer, true, keeps Bert's entry in Quintor, row 17.
        game.host.Answers = {false, true, true, false};
        game.throwDice("1 1 1 2 2");
        game.engine->ChooseField(0, Row::Sixes);
        game.engine->ChooseField(0, Row::Sixes);
        game.throwDice("4 4 4 4 4");
        // Bert, now on turn, enters his five fours in Quintor.
        game.engine->ChooseField(1, Row::Quintor);
        game.engine->ChooseField(0, Row::Sixes);  // filled
        // The script is replaced: the first give-up question is declined, and the second finds the
        // script empty and is accepted.
        game.host.Answers = {false};
        game.engine->GiveUp(0);
        game.engine->GiveUp(0);
        game.engine->GiveUp(1);
        QCOMPARE(game.host.Log, log);
    }

    void middlePlayerGivesUp()
    {
        Game game({"Anna", "Bert", "Carl"}, RulesWith({.Columns = 1}));
        game.throwDice("1 1 1 2 2");
        game.engine->ChooseField(0, Row::FullHouse);
        QCOMPARE(game.engine->CurrentPlayer(), 1);
        // Bert is on turn, so the give-up icon applies to him, and the unscripted question is
        // accepted.
        game.engine->GiveUp(1);
        QCOMPARE(game.host.GiveUpQuestions, QStringList{"give up 1"});
        QCOMPARE(game.host.RemovedPlayers, QList<int>{1});
        QVERIFY(!game.engine->Players()[1].InGame());
        QCOMPARE(game.engine->CurrentPlayer(), 2);
        // Removing the player triggers exactly one new layout.
        QCOMPARE(game.host.Layouts, 1);
        QCOMPARE(game.engine->GiveUps().size(), 1);
        const RGiveUp &quit = game.engine->GiveUps().first();
        QCOMPARE(quit.Name, QStringLiteral("Bert"));
        QCOMPARE(quit.Points, 0);
        // Bert gives up before his first entry, so the record shows 0 points and round 1.
        QCOMPARE(quit.Round, 1);
        QVERIFY(game.host.SoundNames().contains("Cancel"));
        // The rest of the game is Anna's 12 and Carl's 13 fields.
        QCOMPARE(game.playToTheEnd(), 25);
        QCOMPARE(game.host.Ceremonies, 1);
    }

    void giveUpDeclinedChangesNothing()
    {
        Game game({"Anna", "Bert"}, RulesWith({.Columns = 2}));
        game.host.Answers = {false};
        // The declined question leaves Anna in the game and on turn, with no record made.
        game.engine->GiveUp(0);
        QVERIFY(game.engine->Players()[0].InGame());
        QCOMPARE(game.engine->CurrentPlayer(), 0);
        QVERIFY(game.engine->GiveUps().isEmpty());
        game.engine->GiveUp(1);  // not on turn: no icon, nothing happens
        QCOMPARE(game.host.GiveUpQuestions.size(), 1);
    }

    void lastPlayerGivingUpClosesWithoutRecord()
    {
        Game game({"Anna", "Bert"}, RulesWith({.Columns = 1}));
        // With no script, both questions are accepted. Bert, the only one left, gets the "the
        // last" question.
        game.engine->GiveUp(0);
        game.engine->GiveUp(1);
        QCOMPARE(game.host.GiveUpQuestions.last(), QStringLiteral("give up 1, the last"));
        QCOMPARE(game.host.LastPlayerGaveUp, 1);
        // When the last player gives up, the game closes with no ceremony.
        QCOMPARE(game.host.Ceremonies, 0);
    }

    void roundNumberInTheGiveUpLine()
    {
        Game game({"Anna", "Bert"}, RulesWith({.Columns = 1}));
        for (int i = 0; i < 6; ++i)
            game.engine->ChooseField(game.engine->CurrentPlayer(), game.firstOpenField().second);
        QCOMPARE(game.engine->Round(), 3);
        game.engine->GiveUp(0);
        // Round() counts completed rounds, 3 here, while the give-up record names the round being
        // played, 4.
        QCOMPARE(game.engine->GiveUps().first().Round, 4);
    }

    void viewingAnotherPlayerBlocksTheTurn()
    {
        Game game({"Anna", "Bert"}, RulesWith({.Columns = 2}));
        game.throwDice("1 1 1 2 2");
        // Viewing another player's columns blocks throws and entries until Anna returns to her own
        // view.
        game.engine->ViewPlayer(1);
        QCOMPARE(game.engine->Phase(), TurnPhase::Viewing);
        QVERIFY(!game.engine->CanStartThrow());
        game.engine->ChooseField(0, Row::FullHouse);
        QVERIFY(game.engine->PlayerColumn(0, 0).IsOpen(Row::FullHouse));
        game.engine->ViewPlayer(0);
        QCOMPARE(game.engine->Phase(), TurnPhase::Lying);
        // Back in her own view, the dice lie again and board column 1, Anna's second column,
        // offers its move value.
        QVERIFY(game.engine->FieldShowsMoveValue(1, Row::FullHouse));
        game.engine->ChooseField(1, Row::FullHouse);
        // Board column 1 is player 0's column k = 1, and FullHouse gives it 25.
        QCOMPARE(game.engine->PlayerColumn(0, 1).Rows(Row::FullHouse).Value, 25);
    }

    // Rule values of -1 make every strike and entry worth -1; the game must still end.
    void entriesWorthMinusOneStillEndTheGame()
    {
        Game game({"Anna"}, RulesWith({.Columns = 1, .Ext = "14|-1,15|-1,16|-1,17|-1,24|-1,25|-1,"}));
        // The single column's 13 fields end the game well within the loop's limit.
        QCOMPARE(game.playToTheEnd(), 13);
        QCOMPARE(game.host.Ceremonies, 1);
    }

    // A hand-edited rule set may ask for anything; the table has 4 x 4 columns.
    void outOfRangeRulesAndPlayersAreBroughtIntoRange()
    {
        TTavolexSettings rules = RulesWith({.Columns = 1});
        // 7 asks for more columns than the table holds, and a dice count of -2 is below range.
        rules.SetGameCount(7);
        rules.SetDiceCount(-2);
        FakeTurnHost host;
        TTurnEngine engine(host, rules, playersNamed({"A", "B", "C", "D", "E", "F"}));
        engine.SetTableSize(W, H);
        engine.StartGame();
        // Six players are cut to 4, 7 columns to 4, and the dice count is raised to 1. That leaves
        // 4 × 4 × 13 = 208 moves.
        QCOMPARE(engine.Players().size(), 4);
        QCOMPARE(engine.ColumnsPerPlayer(), 4);
        QCOMPARE(engine.Rules().DiceCount(), 1);
        QCOMPARE(engine.MovesLeft(), 4 * 4 * 13);
    }
};

// The tests run without any application object; engine and fake host need none.
QTEST_APPLESS_MAIN(TestTurnEngine)
#include "tst_turnengine.moc"
