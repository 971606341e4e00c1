// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamewindow/uCoachPanel.h"
#include "gamewindow/uFormQuintorGameMain.h"
#include "gamewindow/uGameAssist.h"
#include "gamewindow/uGameStatusBar.h"
#include "gamewindow/uPlayfield.h"
#include "gamewindow/uResultPanel.h"
#include "gamewindow/uScoreBoard.h"
#include "gamewindow/uTurnQuestions.h"
#include "media/uDrawSurface.h"
#include "storage/uAnsiText.h"
#include "strategy/uComputerPacer.h"
#include "strategy/uTAdvisor.h"
#include "strategy/uTComputerPlayer.h"
#include "strategy/uTRulesScoring.h"
#include "strategy/uTTrainer.h"
#include "support/throwof.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Limit in milliseconds for WaitForStrategy's qWaitFor; if it runs out, the waiting tests fail
// instead of hanging.
constexpr int StrategyTimeout = 120000;  // a first solve in a debug build; later games read the cache

// One seat, written by TComputerGame::Open to its own PlayerN.qtp file; Strength is stored through
// SetComputer as its int value.
struct TSeat {
    QString Name;
    TStrength Strength;
    // The trainer test seats Anna with 2, two tenths by the unit above; seats that keep 0 are
    // never asked.
    int Trainer = 0;  // tenths of a point; 0 off
};

// A game window over a data folder of its own, driven frame by frame.
struct TComputerGame {
    // Removed together with the struct, so each test writes its ini and player files into a fresh
    // folder; Data is declared before Folder so that Folder's initializer reads the path of an
    // already constructed directory.
    QTemporaryDir Data;
    QString Folder = Data.path() + QStringLiteral("/");
    // Declared last, so it is destroyed first: the window is gone before the temporary folder
    // under it is removed.
    std::unique_ptr<TFormQuintorGameMain> Window;

    // Writes the rules, one player file per seat and the global settings, and only then builds the
    // window over Folder, so every file is in place when it is constructed.
    TFormQuintorGameMain &Open(const QList<TSeat> &seats, int columns = 1)
    {
        TTavolexSettings rules;
        QString error;
        // The error text is not inspected; the tests rely only on the game count set next.
        rules.LoadFromFile(Folder + QStringLiteral("Quintor.ini"), QStringLiteral("Settings"), error);
        // Columns per player; the tests count 13 fields per column, so a full player with two
        // columns has 26 entries.
        rules.SetGameCount(columns);
        rules.SaveToFile(Folder + QStringLiteral("Settings.ini"), QStringLiteral("Settings"));
        // Files are numbered from Player1.qtp in seat order, and the tests rely on seat i being
        // engine player i (Anna, seated first, is player 0).
        for (int i = 0; i < seats.size(); ++i) {
            TPlayer player;
            player.SetName(seats[i].Name);
            player.SetPlays(true);
            player.SetComputer(static_cast<int>(seats[i].Strength));
            player.SetTrainer(seats[i].Trainer);
            player.SaveToFile(Folder + QStringLiteral("Player%1.qtp").arg(i + 1));
        }
        TMainApplication settings;
        settings.SetSound(1);
        settings.SetAnimateCup(3);
        settings.SaveToFile(Folder + QStringLiteral("Global.ini"));
        Window = std::make_unique<TFormQuintorGameMain>(nullptr, Folder, QStringLiteral(QUINTOR_PROGRAM_DIR));
        // The window receives callbacks that do nothing: a pause that returns at once and a report
        // opener that opens nothing; the start time between them is fixed.
        Window->SetPause([](int) {});
        Window->SetStartTime(QStringLiteral("14:05"));
        Window->SetReportOpener([](const QString &) {});
        Window->show();
        // Lets the shown window handle its pending events before a test checks visibility or
        // geometry.
        QCoreApplication::processEvents();
        return *Window;
    }

    // Both accessors dereference pointers from the window and are only usable after Open.
    TTurnEngine &Engine() { return *Window->Engine(); }
    TGameAssist &Assist() { return *Window->Assist(); }
    // qWaitFor keeps processing events while it polls, and returns false if the strategy is not
    // ready within StrategyTimeout.
    bool WaitForStrategy() { return QTest::qWaitFor([this] { return Assist().StrategyReady(); }, StrategyTimeout); }
    // The window's frame timer, one tick.
    void Frame() { emit Window->Surface()->Timer(); }
    // Checks done before every tick and stops silently at limit; for example, with the default
    // 20000 and a condition that never holds, 20000 frames run and the caller's following QVERIFY
    // reports the failure.
    void FramesUntil(const std::function<bool()> &done, int limit = 20000)
    {
        for (int i = 0; i < limit && !done(); ++i)
            Frame();
    }
    // True only when the phase is Lying and the throw is also evaluated, so dice that are still
    // rolling, or that lie but are not yet scored, do not count.
    bool DiceLie() { return Engine().Phase() == TurnPhase::Lying && Engine().ThrowEvaluated(); }
    // Counts the filled fields of one player over all columns and the same 13 rows that
    // PersonPlaysQuickly walks; a column is full at 13.
    int Entries(int player)
    {
        int entries = 0;
        for (int k = 0; k < Engine().ColumnsPerPlayer(); ++k)
            for (int row : {1, 2, 3, 4, 5, 6, 12, 13, 14, 15, 16, 17, 18})
                entries += Engine().PlayerColumn(player, k).IsOpen(row) ? 0 : 1;
        return entries;
    }
    // The person on turn throws once by a click on the cups and enters the
    // first open field by a click on the board.
    void PersonPlaysQuickly()
    {
        TDrawSurface *surface = Window->Surface();
        // The point 20 pixels from the left and 10 above the bottom edge is the spot every test
        // clicks to throw from the cups.
        Click(surface, QPoint(20, surface->height() - 10));
        FramesUntil([this] { return DiceLie(); });
        const int p = Engine().CurrentPlayer();
        // Takes the first open field in column-then-row order, whatever the dice show; with no
        // field open, nothing is entered.
        for (int k = 0; k < Engine().ColumnsPerPlayer(); ++k)
            for (int row : {1, 2, 3, 4, 5, 6, 12, 13, 14, 15, 16, 17, 18})
                if (Engine().PlayerColumn(p, k).IsOpen(row)) {
                    // The entry is made by emitting the score board's signal with the board column
                    // that BoardColumn gives for player and column index, not by a simulated mouse
                    // click.
                    emit Window->ScoreBoard()->FieldClicked(Engine().BoardColumn(p, k), row);
                    return;
                }
    }
    void Click(QWidget *widget, QPoint at)
    {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    }
    // Gives an empty string when the report file cannot be opened, so checks with contains then
    // see no analysis.
    QString ReportText()
    {
        QFile file(Window->ReportFileName());
        // The report bytes are read whole and converted by FromAnsi before any text search.
        return file.open(QIODevice::ReadOnly) ? FromAnsi(file.readAll()) : QString();
    }
};

// Builds a throw choice from the dice to keep and an expected value; all other fields keep their
// defaults.
TTurnChoice ThrowChoice(std::array<bool, 5> hold, double expected)
{
    TTurnChoice choice;
    choice.What = TTurnChoice::Kind::Throw;
    choice.Hold = hold;
    choice.Expected = expected;
    return choice;
}

// Builds a choice that ends the turn in a field, with its points and expected value; the kept dice
// stay at their default.
TTurnChoice FieldChoice(int column, int row, int points, double expected)
{
    TTurnChoice choice;
    choice.What = TTurnChoice::Kind::Field;
    choice.Column = column;
    choice.Row = row;
    choice.Points = points;
    choice.Expected = expected;
    return choice;
}

}  // namespace

// Needed so that TAdvice can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(TAdvice)

class TestComputerPlayers : public QObject {
    Q_OBJECT

private slots:
    // QTest runs each private slot as a test; a slot ending in _data supplies the rows for the
    // slot of the same name without that suffix.
    void computersOfEveryStrengthPlayTheGameToTheCeremony_data();
    void computersOfEveryStrengthPlayTheGameToTheCeremony();
    void clicksDuringTheComputersTurnAreIgnored();
    void reportAnalysesThePeopleOnly();
    void computerWaitsVisiblyUntilTheStrategyIsReady();
    void coachHintMarksWhatTheAdviceSays_data();
    void coachHintMarksWhatTheAdviceSays();
    void coachShowsDiceFieldAndThreeChoicesForThePersonOnTurn();
    void trainerAsksBeforeCostlyChoicesOfItsPersonOnly();
    void coachListsEveryChoiceOnRequest();
    void chanceToWinStandsBesideTheSums_data();
    void chanceToWinStandsBesideTheSums();
};

void TestComputerPlayers::computersOfEveryStrengthPlayTheGameToTheCeremony_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("players");
    // Three computers with one column each, then two computers with two columns each.
    QTest::newRow("one column each, three computers") << 1 << 3;
    QTest::newRow("two columns each, two computers") << 2 << 2;
}

void TestComputerPlayers::computersOfEveryStrengthPlayTheGameToTheCeremony()
{
    QFETCH(int, columns);
    QFETCH(int, players);
    TComputerGame game;
    const QList<TSeat> seats{{"Anton", TStrength::Beginner}, {"Berta", TStrength::Advanced}, {"Clara", TStrength::Pro}};
    // mid(3 - players) takes the last seats: with 2 players that is Berta and Clara, with 3 all
    // three strengths play.
    game.Open(seats.mid(3 - players), columns);
    QVERIFY(game.Window->findChild<QPushButton *>(QStringLiteral("ButtonHint"))->isHidden());  // nobody to coach
    QVERIFY(game.WaitForStrategy());
    // The whole game is driven by frames, so the limit is ten times the default.
    game.FramesUntil([&game] { return game.Engine().GameOver(); }, 200000);
    QVERIFY(game.Engine().GameOver());
    QVERIFY(game.Window->ResultPanel()->isVisible());
    // After the game, the assist's status panel is left empty.
    QCOMPARE(game.Window->StatusBar()->PanelText(TGameAssist::StatusPanel), QString());
    for (int p = 0; p < players; ++p) {
        // Every one of the 13 fields in each column is filled, so no computer left a field open or
        // gave up early.
        QCOMPARE(game.Entries(p), 13 * columns);
        QVERIFY(game.Engine().Players()[p].InGame());  // never gives up
    }
    // Nobody to analyse: the report ends as it always did.
    QVERIFY(!game.ReportText().contains(QStringLiteral("Spielanalyse")));
}

void TestComputerPlayers::clicksDuringTheComputersTurnAreIgnored()
{
    TComputerGame game;
    game.Open({{"Anna", TStrength::Person}, {"Zora", TStrength::Pro}});
    QVERIFY(game.WaitForStrategy());
    TTurnEngine &engine = game.Engine();
    QVERIFY(game.Window->findChild<QPushButton *>(QStringLiteral("ButtonHint"))->isVisible());
    QVERIFY(!game.Assist().IgnoresClicks());
    // Anna throws by a click on the cups and enters her first field by a click on the board.
    TDrawSurface *surface = game.Window->Surface();
    // Anna throws with the cups click, then at most 20000 frames run until the dice lie and are
    // evaluated.
    game.Click(surface, QPoint(20, surface->height() - 10));
    game.FramesUntil([&game] { return game.DiceLie(); });
    QVERIFY(game.DiceLie());
    // Anna enters board column 0, row 18, which ends her turn and passes it to Zora.
    emit game.Window->ScoreBoard()->FieldClicked(0, 18);
    QCOMPARE(engine.CurrentPlayer(), 1);
    QVERIFY(game.Assist().IgnoresClicks());
    // Just after the switch the panel is still empty; the "Computer am Zug" text appears only
    // after one frame.
    QCOMPARE(game.Window->StatusBar()->PanelText(TGameAssist::StatusPanel), QString());
    game.Frame();
    QCOMPARE(game.Window->StatusBar()->PanelText(TGameAssist::StatusPanel), QStringLiteral("Computer am Zug"));

    // Frames run until the computer's throw lies; every click below must then leave it unchanged.
    game.FramesUntil([&game] { return game.DiceLie(); });
    QVERIFY(game.DiceLie());
    const int throws = engine.ThrowsUsed();
    const TDice &die = engine.Dice()[0];
    const int before = die.State();
    // A click on the first die would normally change its hold state; during the computer's turn
    // that state stays as it was.
    game.Click(surface, QPoint(die.X(), die.Y()));
    QCOMPARE(die.State(), before);
    // A cups click neither starts a throw nor uses one, and the phase stays Lying.
    game.Click(surface, QPoint(20, surface->height() - 10));
    QCOMPARE(engine.Phase(), TurnPhase::Lying);
    QCOMPARE(engine.ThrowsUsed(), throws);
    // A field click and a give-up click for Zora are both ignored: she still has no entry and is
    // still in the game.
    emit game.Window->ScoreBoard()->FieldClicked(1, 18);
    emit game.Window->ScoreBoard()->GiveUpClicked(1);
    QCOMPARE(game.Entries(1), 0);
    QVERIFY(engine.Players()[1].InGame());

    // Once the computer has finished on its own, it has exactly one entry and clicks are accepted
    // again.
    game.FramesUntil([&engine] { return engine.CurrentPlayer() == 0; });
    QCOMPARE(game.Entries(1), 1);
    QVERIFY(!game.Assist().IgnoresClicks());
}

void TestComputerPlayers::reportAnalysesThePeopleOnly()
{
    TComputerGame game;
    game.Open({{"Anna", TStrength::Person}, {"Zora", TStrength::Pro}});
    QVERIFY(game.WaitForStrategy());
    // With Anna on turn she throws once and enters; with the computer on turn, frames run until
    // clicks are accepted again; the 100 turns bound the loop if the game should not end.
    for (int turns = 0; turns < 100 && !game.Engine().GameOver(); ++turns) {
        if (game.Assist().IgnoresClicks())
            game.FramesUntil([&game] { return !game.Assist().IgnoresClicks(); });
        else
            game.PersonPlaysQuickly();
    }
    QVERIFY(game.Engine().GameOver());
    const QString report = game.ReportText();
    // The analysis section must come after the results, list Anna and not Zora; every search below
    // starts at the analysis heading.
    const qsizetype analysis = report.indexOf(QStringLiteral("<H4>Spielanalyse:</H4>"));
    QVERIFY(analysis > report.indexOf(QStringLiteral("<H4>Ergebnisse:</H4>")));
    QVERIFY(report.indexOf(QStringLiteral("<td align = left>Anna</td>"), analysis) > 0);
    QCOMPARE(report.indexOf(QStringLiteral("<td align = left>Zora</td>"), analysis), -1);
    QVERIFY(report.indexOf(QStringLiteral("<td align = center>13</td>"), analysis) > 0);  // one throw, one entry a turn
}

void TestComputerPlayers::computerWaitsVisiblyUntilTheStrategyIsReady()
{
    TComputerGame game;
    game.Open({{"Zora", TStrength::Pro}});
    // When the strategy comes from the cache it is ready before the first frame, so the waiting
    // state cannot be observed.
    if (game.Assist().StrategyReady())
        QSKIP("the strategy came from the cache before the first frame");
    // One frame shows the waiting text while no throw has been made yet.
    game.Frame();
    QCOMPARE(game.Window->StatusBar()->PanelText(TGameAssist::StatusPanel), QStringLiteral("Computer rechnet …"));
    QCOMPARE(game.Engine().ThrowsUsed(), 0);
    QVERIFY(game.WaitForStrategy());
    // Frames stop at the first throw, so exactly one is used once the strategy is ready.
    game.FramesUntil([&game] { return game.Engine().ThrowsUsed() > 0; });
    QCOMPARE(game.Engine().ThrowsUsed(), 1);
}

void TestComputerPlayers::coachHintMarksWhatTheAdviceSays_data()
{
    QTest::addColumn<TAdvice>("advice");
    QTest::addColumn<bool>("diceLying");
    QTest::addColumn<QString>("keep");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    // Marks dice 0 and 3 as kept, which the keep row expects as "x--x-".
    const std::array<bool, 5> twoSixes{true, false, false, true, false};
    // In each row the first choice also has the higher expected value: throwing 241.5 over 239.0,
    // the field 250.0 over 244.0, throwing 240.0 over 200.0.
    TAdvice keep{{ThrowChoice(twoSixes, 241.5), FieldChoice(0, 6, 12, 239.0)}, false};
    TAdvice field{{FieldChoice(0, 16, 40, 250.0), ThrowChoice(twoSixes, 244.0)}, false};
    TAdvice start{{ThrowChoice({}, 240.0), FieldChoice(0, 17, 0, 200.0)}, false};
    QTest::newRow("between throws: the dice to keep") << keep << true << "x--x-" << -1 << -1;
    QTest::newRow("ending the turn is best: the field") << field << true << "-----" << 0 << 16;
    // With the dice not lying, even an advised throw marks no dice and no field, and empty advice
    // marks nothing either.
    QTest::newRow("before the first throw: nothing to mark") << start << false << "-----" << -1 << -1;
    QTest::newRow("dice rolling: no advice") << TAdvice{} << false << "-----" << -1 << -1;
}

void TestComputerPlayers::coachHintMarksWhatTheAdviceSays()
{
    QFETCH(TAdvice, advice);
    QFETCH(bool, diceLying);
    QFETCH(QString, keep);
    QFETCH(int, column);
    QFETCH(int, row);
    // Only DiceLying is set; everything else in the situation keeps its default.
    TTurnSituation situation;
    situation.DiceLying = diceLying;
    const TCoachHint hint = CoachHint(advice, situation);
    QString marked;
    for (bool kept : hint.KeepDice)
        marked += kept ? QLatin1Char('x') : QLatin1Char('-');
    QCOMPARE(marked, keep);
    QCOMPARE(hint.Column, column);
    QCOMPARE(hint.Row, row);
    // Every row, including empty advice, still has a text for the coach to show.
    QVERIFY(!hint.Text.isEmpty());
}

void TestComputerPlayers::coachShowsDiceFieldAndThreeChoicesForThePersonOnTurn()
{
    TComputerGame game;
    TFormQuintorGameMain &window = game.Open({{"Anna", TStrength::Person}, {"Bert", TStrength::Person}});
    auto *button = window.findChild<QPushButton *>(QStringLiteral("ButtonHint"));
    QVERIFY(button);
    QVERIFY(button->isHidden());  // a game of people looks as it always did until someone asks
    QVERIFY(game.WaitForStrategy());
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The T key shows the hint button and the coach, which lists its choices one per line.
    QTest::keyClick(&window, Qt::Key_T);
    QVERIFY(button->isVisible());
    TCoachPanel &coach = *game.Assist().Coach();
    QCOMPARE(coach.Text().count(QLatin1Char('\n')), 2);  // three choices, one a line
    const TStrategy &strategy = *game.Assist().Strategy();
    TTurnEngine &engine = game.Engine();
    TDrawSurface *surface = window.Surface();
    // Recomputes the hint from the engine's current state on each call, so it follows dice the
    // test has set itself.
    const auto expected = [&] {
        const TTurnSituation situation = SituationOf(engine);
        return CoachHint(Advise(strategy, situation), situation);
    };
    const auto checkMarks = [&](const TCoachHint &hint) {
        QCOMPARE(window.Playfield()->HintDice(), hint.KeepDice);
        QCOMPARE(coach.FieldMark()->isVisible(), hint.Column >= 0);
        if (hint.Column >= 0) {
            QLabel *field = window.ScoreBoard()->Field(hint.Column, hint.Row);
            QCOMPARE(coach.FieldMark()->geometry(), QRect(field->mapTo(&window, QPoint(0, 0)), field->size()));
        }
        QCOMPARE(coach.Text(), hint.Text);
    };

    // Between throws: the dice of the best keep carry the mark.
    game.Click(surface, QPoint(20, surface->height() - 10));
    game.FramesUntil([&game] { return game.DiceLie(); });
    // The throw is replaced with fixed faces, and EvaluateThrow scores them before the coach is
    // asked; the best keep is then the first three dice.
    const auto faces = throwOf(QStringLiteral("6 6 6 1 2"));
    for (std::size_t i = 0; i < 5; ++i)
        engine.Dice()[i].SetFace(faces[i]);
    engine.EvaluateThrow();
    button->click();
    // One frame lets the window bring the marks in line with the advice.
    game.Frame();
    const TCoachHint given = expected();
    QCOMPARE(given.KeepDice, (std::array<bool, 5>{true, true, true, false, false}));
    checkMarks(given);
    QCOMPARE(engine.ThrowsUsed(), 1);  // the coach never moves
    QCOMPARE(engine.CurrentPlayer(), 0);

    // One advised die clicked: the rings stay on the advised dice until the next throw.
    const TDice &first = engine.Dice()[0];
    // Holding the first advised die changes its state to held, yet after a frame the coach and the
    // original marks are still shown.
    game.Click(surface, QPoint(first.X(), first.Y()));
    QCOMPARE(first.State(), int(TDice::dsHeld));
    game.Frame();
    QVERIFY(coach.Shown());
    checkMarks(given);
    // The next throw clears the coach, the dice rings and the field mark.
    game.Click(surface, QPoint(20, surface->height() - 10));
    game.FramesUntil([&game] { return game.DiceLie(); });
    QVERIFY(!coach.Shown());
    QCOMPARE(window.Playfield()->HintDice(), (std::array<bool, 5>{}));
    QVERIFY(coach.FieldMark()->isHidden());

    // After the last throw: the best field is marked on the board.
    while (engine.ThrowsLeft() > 0) {
        game.Click(surface, QPoint(20, surface->height() - 10));
        game.FramesUntil([&game] { return game.DiceLie(); });
    }
    QTest::keyClick(&window, Qt::Key_T);
    game.Frame();
    const TCoachHint last = expected();
    QVERIFY(last.Column >= 0);
    checkMarks(last);
    QCOMPARE(coach.Text().count(QLatin1Char('\n')), 2);
}

void TestComputerPlayers::trainerAsksBeforeCostlyChoicesOfItsPersonOnly()
{
    TComputerGame game;
    TFormQuintorGameMain &window =
        game.Open({{"Anna", TStrength::Person, 2}, {"Bert", TStrength::Person}, {"Zora", TStrength::Beginner}});
    QVERIFY(game.WaitForStrategy());
    QStringList asked;
    QList<TTrainerAnswer> answers;
    // Records every question, and answers from the queued list in order or with Anyway once the
    // list is empty.
    game.Assist().SetTrainerAsk([&](const QString &question) {
        asked << question;
        return answers.isEmpty() ? TTrainerAnswer::Anyway : answers.takeFirst();
    });
    TTurnEngine &engine = game.Engine();
    TDrawSurface *surface = window.Surface();
    // Throws by the cups click, waits until the dice lie, then forces the given faces and
    // evaluates them.
    const auto throwAs = [&](const char *pips) {
        game.Click(surface, QPoint(20, surface->height() - 10));
        game.FramesUntil([&game] { return game.DiceLie(); });
        const auto faces = throwOf(QLatin1String(pips));
        for (std::size_t i = 0; i < 5; ++i)
            engine.Dice()[i].SetFace(faces[i]);
        engine.EvaluateThrow();
    };
    // A separate trainer over the same strategy computes the cost, so the expected question text
    // can be built independently.
    TTrainer trainer(*game.Assist().Strategy());

    // Throwing all of three sixes again: asked; reconsidered, the dice stay.
    throwAs("6 6 6 1 2");
    // Called with 2, the same value as Anna's Trainer setting; a value here means throwing again
    // is costly enough to ask.
    const std::optional<TDecisionCost> keep = trainer.ThrowCost(engine, 2);
    QVERIFY(keep);
    answers = {TTrainerAnswer::Rethink};
    // A cups click with no die held throws all dice; answering Rethink cancels it, so only one
    // throw is used.
    game.Click(surface, QPoint(20, surface->height() - 10));
    QCOMPARE(asked, QStringList{TrainerQuestionText(*keep, false)});
    QCOMPARE(engine.ThrowsUsed(), 1);

    // Five sixes into the chance: asked; the better move is shown as the coach marks it.
    const auto five = throwOf(QStringLiteral("6 6 6 6 6"));
    for (std::size_t i = 0; i < 5; ++i)
        engine.Dice()[i].SetFace(five[i]);
    engine.EvaluateThrow();
    answers = {TTrainerAnswer::ShowBetter};
    // ShowBetter leaves Chance open and opens the coach, whose field mark lands on Quintor after
    // one frame.
    emit window.ScoreBoard()->FieldClicked(0, Row::Chance);
    QCOMPARE(asked.size(), 2);
    QVERIFY2(asked.back().startsWith(QStringLiteral("Ein besserer Zug bringt im Mittel ")), qPrintable(asked.back()));
    QVERIFY2(asked.back().endsWith(QStringLiteral(": Quintor (50) statt Chance (30).")), qPrintable(asked.back()));
    QVERIFY(engine.PlayerColumn(0, 0).IsOpen(Row::Chance));
    TCoachPanel &coach = *game.Assist().Coach();
    QVERIFY(coach.Shown());
    game.Frame();
    QVERIFY(coach.FieldMark()->isVisible());
    QCOMPARE(coach.FieldMark()->geometry().topLeft(),
             window.ScoreBoard()->Field(0, Row::Quintor)->mapTo(&window, QPoint(0, 0)));

    // The best move asks nothing; "Trotzdem so" would have carried out the entry.
    emit window.ScoreBoard()->FieldClicked(0, Row::Quintor);
    QCOMPARE(asked.size(), 2);
    QVERIFY(!engine.PlayerColumn(0, 0).IsOpen(Row::Quintor));

    // Bert has no trainer: his costly choice goes through unasked.
    QCOMPARE(engine.CurrentPlayer(), 1);
    throwAs("6 6 6 6 6");
    emit window.ScoreBoard()->FieldClicked(1, Row::Chance);
    QVERIFY(!engine.PlayerColumn(1, 1).IsOpen(Row::Chance));
    // Nor is a computer asked, whatever it plays.
    game.FramesUntil([&engine] { return engine.CurrentPlayer() == 0; });
    QCOMPARE(asked.size(), 2);

    // "Trotzdem so": Anna's costly entry is made.
    throwAs("6 6 6 6 6");
    // Answering Anyway lets the costly entry through: a third question is recorded and Chance is
    // filled.
    answers = {TTrainerAnswer::Anyway};
    emit window.ScoreBoard()->FieldClicked(0, Row::Chance);
    QCOMPARE(asked.size(), 3);
    QVERIFY(!engine.PlayerColumn(0, 0).IsOpen(Row::Chance));
}

void TestComputerPlayers::coachListsEveryChoiceOnRequest()
{
    TComputerGame game;
    TFormQuintorGameMain &window = game.Open({{"Anna", TStrength::Person}});
    QVERIFY(game.WaitForStrategy());
    TDrawSurface *surface = window.Surface();
    game.Click(surface, QPoint(20, surface->height() - 10));
    game.FramesUntil([&game] { return game.DiceLie(); });
    TCoachPanel &coach = *game.Assist().Coach();
    // Only an offered coach shows the All button, and only once a hint is shown.
    coach.SetOffered(true);
    QVERIFY(coach.AllButton()->isHidden());
    coach.ShowHint();
    QVERIFY(coach.AllButton()->isVisible());
    coach.AllButton()->click();
    // The advice is recomputed from the engine, and the list must hold every one of its choices.
    const TAdvice advice = Advise(*game.Assist().Strategy(), game.Engine());
    QListWidget *list = coach.AllChoices();
    QVERIFY(list && list->isVisible());
    QCOMPARE(list->count(), static_cast<int>(advice.Choices.size()));
    // The first entry matches the coach's first line; the last matches the last line of AdviceText
    // built with all choices.
    QCOMPARE(list->item(0)->text(), coach.Text().section(QLatin1Char('\n'), 0, 0));
    QCOMPARE(list->item(list->count() - 1)->text(),
             AdviceText(advice, static_cast<int>(advice.Choices.size())).section(QLatin1Char('\n'), -1));
    // The list goes with the hint when the game moves on.
    game.Click(surface, QPoint(20, surface->height() - 10));
    game.Frame();
    QVERIFY(!list->isVisible());
}

void TestComputerPlayers::chanceToWinStandsBesideTheSums_data()
{
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("columns");
    // One player with one column, two players with one column, three players with two columns.
    QTest::newRow("alone") << 1 << 1;
    QTest::newRow("two people, one column") << 2 << 1;
    QTest::newRow("three people, two columns") << 3 << 2;
}

// After an entry every player's chance stands below the line over the
// totals, adding up to the whole; with several columns in the players'
// panels, marked as an estimate; alone there is none.
void TestComputerPlayers::chanceToWinStandsBesideTheSums()
{
    QFETCH(int, players);
    QFETCH(int, columns);
    TComputerGame game;
    const QList<TSeat> seats{{"Anna", TStrength::Person}, {"Ben", TStrength::Person}, {"Cleo", TStrength::Person}};
    TFormQuintorGameMain &window = game.Open(seats.mid(0, players), columns);
    QVERIFY(game.WaitForStrategy());
    game.PersonPlaysQuickly();
    QCOMPARE(game.Entries(0), 1);
    // Stops the run with qFatal when a label is missing, instead of going on with a null pointer.
    const auto label = [&window](const QString &name) {
        auto *found = window.findChild<QLabel *>(name);
        if (!found)
            qFatal("no label %s", qPrintable(name));
        return found;
    };
    // Strips "ca. " and " %": "ca. 48 %" gives 48, and "33 %" gives 33.
    const auto percent = [](QString text) {
        text.remove(QStringLiteral("ca. ")).remove(QStringLiteral(" %"));
        return text.toInt();
    };
    if (players == 1) {
        // Waits 200 ms so any late update could have shown the labels before they are checked as
        // hidden.
        QTest::qWait(200);
        QVERIFY(!label(QStringLiteral("LabelChanceCaption"))->isVisible());
        QVERIFY(!label(QStringLiteral("LabelChance0"))->isVisible());
        return;
    }
    int sum = 0;
    if (columns == 1) {
        // With one column, each player's LabelChance label shows a plain percentage without "ca.";
        // the wait is for the label of player 1.
        QVERIFY(QTest::qWaitFor([&] { return label(QStringLiteral("LabelChance1"))->isVisible(); }, 10000));
        QCOMPARE(label(QStringLiteral("LabelChanceCaption"))->text().trimmed(), QStringLiteral("Gewinnchance"));
        for (int p = 0; p < players; ++p) {
            const QString text = label(QStringLiteral("LabelChance%1").arg(p))->text();
            QVERIFY2(text.endsWith(QStringLiteral(" %")) && !text.startsWith(QStringLiteral("ca.")), qPrintable(text));
            sum += percent(text);
        }
    } else {
        // With several columns, each player's panel shows "Chance ca. N %", and section after
        // "Chance " leaves "ca. N %" for percent.
        const auto panel = [&label](int p) { return label(QStringLiteral("PanelPlayerC%1").arg(p)); };
        QVERIFY(QTest::qWaitFor([&] { return panel(players - 1)->isVisible(); }, 10000));
        for (int p = 0; p < players; ++p) {
            const QString text = panel(p)->text().trimmed();
            QVERIFY2(text.startsWith(QStringLiteral("Chance ca. ")), qPrintable(text));
            sum += percent(text.section(QStringLiteral("Chance "), 1));
        }
        QVERIFY(!label(QStringLiteral("LabelChanceCaption"))->isVisible());
    }
    // Each rounded to a whole percent.
    QVERIFY2(std::abs(sum - 100) <= players, qPrintable(QString::number(sum)));
}

// Builds the application object and runs every private slot; the class is declared in this file,
// so its moc output is included below.
QTEST_MAIN(TestComputerPlayers)
#include "tst_ComputerPlayers.moc"
