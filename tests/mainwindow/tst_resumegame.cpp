// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow/MenuFixture.h"
#include "support/modalanswer.h"

#include "dialogs/uFormQuintorGameWaitForNextPlayer.h"
#include "gamewindow/uFormQuintorGameMain.h"
#include "mainwindow/uFormQuintorMenu.h"
#include "play/uTGameSave.h"
#include "storage/uIniFile.h"

#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTest>

#include <functional>

// The way back into an interrupted game through the windows: the game is
// left behind as a kill leaves it, the main window offers it, and "Ja"
// opens it as it was.
namespace {

// What the game window shows that must survive a resume, taken once before the game is left and
// once after it is reopened, then compared field by field.
struct TSeenGame {
    QList<int> Faces;
    QList<int> States;
    int Points = 0;
    qint64 Played = 0;
};

// Collects the face and state of each die in engine order, the first player's points and the
// played time, so two snapshots compare with plain equality.
TSeenGame Seen(const TFormQuintorGameMain &game)
{
    TSeenGame seen;
    for (const TDice &die : game.Engine()->Dice()) {
        seen.Faces << die.Face();
        seen.States << die.State();
    }
    seen.Points = game.Engine()->Players()[0].Points();
    seen.Played = game.PlayedMilliseconds();
    return seen;
}

// Anna enters Chance and Bert Ones, then Anna throws and holds her first die.
void PlayAWhile(TFormQuintorGameMain &game)
{
    TTurnEngine &engine = *game.Engine();
    // With two players Anna and Bert each fill one row; with one player Anna takes both turns.
    // Either way the next turn starts in round 2.
    for (const int row : {Row::Chance, Row::Ones}) {
        QVERIFY(engine.ClickCup());
        engine.RollToRest();
        engine.EvaluateIfPending();
        engine.ChooseFieldUnasked(engine.CurrentPlayer(), row);
    }
    // One throw of the next turn is left used and die 0 held, which is what the tests later find
    // in the save as ThrowsUsed 1 and DieStates[0] held.
    QVERIFY(engine.ClickCup());
    engine.RollToRest();
    engine.EvaluateIfPending();
    QVERIFY(engine.ClickDie(0));
}

// Every open field entered, then the turn passes and the ceremony runs.
void FinishGame(TFormQuintorGameMain &game)
{
    TTurnEngine &engine = *game.Engine();
    // Enters 1 in every row of the list that is still open in column 0, for each player, then
    // refreshes that player's sums so the totals match the entries.
    for (int p = 0; p < engine.Players().size(); ++p) {
        TTavolex &column = engine.PlayerColumn(p, 0);
        for (int row : {1, 2, 3, 4, 5, 6, 12, 13, 14, 15, 16, 17, 18})
            if (column.IsOpen(row))
                column.Enter(row, 1);
        engine.RefreshSums(p);
    }
    // Passing the turn after the last entry lets EndOfTurnCheck find the game over and start the
    // ceremony.
    engine.NextPlayer();
    engine.EndOfTurnCheck();
}

// Clicks the button of the next message box whose text is `text`.
void ClickInNextBox(const QString &text, QString *question = nullptr)
{
    // Queues the answer for the next message box; the box text is stored before any button is
    // pressed, so it can be checked after the box is gone.
    AnswerNext<QMessageBox>([text, question](QMessageBox *box) {
        if (question)
            *question = box->text();
        for (QAbstractButton *button : box->buttons())
            if (button->text() == text) {
                button->click();
                return;
            }
        // A missing button fails the test and names both the wanted text and the box text.
        QFAIL(qPrintable(QStringLiteral("no button %1 in: %2").arg(text, box->text())));
        box->buttons().constFirst()->click();
    });
}

void ClickInNextBox(QMessageBox::StandardButton which)
{
    // Presses one of the box's standard buttons rather than matching a caption.
    AnswerNext<QMessageBox>([which](QMessageBox *box) { box->button(which)->click(); });
}

// A game started from the menu, played a while and left by `leave`.
void PlayAndLeave(const TDataFolder &data, const std::function<void(TFormQuintorGameMain *)> &leave)
{
    // The answer for the game window is queued before the start click, so it is ready when the
    // window opens; `leave` has to end that window.
    const std::unique_ptr<TFormQuintorMenu> menu = OpenMenu(data);
    AnswerNext<TFormQuintorGameMain>([leave](TFormQuintorGameMain *game) {
        PlayAWhile(*game);
        leave(game);
    });
    menu->ButtonStartClick();
}

// Overwrites the file and fails unless every byte was written.
void WriteFile(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Each section of Stats.ini counts as one recorded game.
int RecordedGames(const TDataFolder &data)
{
    const TIniFile stats(data.Path + QStringLiteral("Stats.ini"));
    return static_cast<int>(stats.ReadSections().size());
}

}  // namespace

// Each slot drives a whole round trip through the windows on its own TDataFolder, then checks what
// is left on disk in Spielstand.ini, Stats.ini and the Spiel_*.html reports.
class TestResumeGame : public QObject {
    Q_OBJECT
private slots:
    void killedGameGoesOnAsItWasAndIsRecordedOnce();
    void laterKeepsTheGameAndDiscardRemovesIt();
    void abortQuestionRunningOutKeepsTheGame();
    void handEditedSaveIsRefusedAndRemoved();
    void gameKilledAtTheCeremonyIsRecordedAtTheNextStart();
};

void TestResumeGame::killedGameGoesOnAsItWasAndIsRecordedOnce()
{
    TDataFolder data;
    data.AddPlayer(QStringLiteral("Anna"), true);
    data.AddPlayer(QStringLiteral("Bert"), true);
    const TGameSave save(data.Path);
    TSeenGame before;
    QByteArray leftBehind;
    PlayAndLeave(data, [&](TFormQuintorGameMain *game) {
        // Flushing first makes the file on disk match the state that `before` records.
        game->Saver()->Flush();
        before = Seen(*game);
        // What a kill at this moment leaves on the disk.
        leftBehind = data.Read(QStringLiteral("Spielstand.ini"));
        // Accepting the wait question aborts the game, which deletes the save.
        AnswerNext<TFormQuintorGameWaitForNextPlayer>([](TFormQuintorGameWaitForNextPlayer *question) {
            question->done(TFormQuintorGameWaitForNextPlayer::ResultAccepted);
        });
        game->CloseWith(TFormQuintorGameMain::ResultClosed);
    });
    QVERIFY(!save.Exists());  // the abort removed it
    QVERIFY(!leftBehind.isEmpty());
    // Putting the copied bytes back recreates the disk as a kill would have left it.
    WriteFile(save.FileName(), leftBehind);

    // The program starts again: the question comes once the window shows.
    TSeenGame after;
    QString question;
    bool continued = false;
    // Queued before the menu opens because the resume question only comes once the window is
    // shown.
    ClickInNextBox(QStringLiteral("&Ja"), &question);
    AnswerNext<TFormQuintorGameMain>([&](TFormQuintorGameMain *game) {
        continued = true;
        after = Seen(*game);
        FinishGame(*game);
        game->CloseWith(TFormQuintorGameMain::ResultMainMenu);
    });
    const std::unique_ptr<TFormQuintorMenu> menu = OpenMenu(data);
    menu->show();
    QTRY_VERIFY(continued);
    // Both names and round 2 come from the two turns played in PlayAWhile.
    QVERIFY2(question.contains(QStringLiteral("(Anna und Bert, Runde 2)")), qPrintable(question));
    QCOMPARE(after.Faces, before.Faces);
    QCOMPARE(after.States, before.States);
    QCOMPARE(after.States[0], int(TDice::dsHeld));
    QCOMPARE(after.Points, before.Points);
    // The time played goes on from what the save kept, the interruption left out.
    TGameSnapshot kept;
    QCOMPARE(TGameSave::Decode(leftBehind, kept), TGameSave::TLoad::Loaded);
    // At least the saved time and less than five seconds more: the running clock starts from the
    // stored value and the time between abort and restart is not counted.
    QVERIFY(after.Played >= kept.PlayedMs);
    QVERIFY(after.Played < kept.PlayedMs + 5000);
    QTRY_VERIFY(menu->isVisible());
    // Finishing the resumed game records it exactly once and removes the save.
    QCOMPARE(RecordedGames(data), 1);
    QVERIFY(!save.Exists());
}

void TestResumeGame::laterKeepsTheGameAndDiscardRemovesIt()
{
    TDataFolder data;
    data.AddPlayer(QStringLiteral("Anna"), true);
    const TGameSave save(data.Path);
    PlayAndLeave(data, [](TFormQuintorGameMain *game) {
        AnswerNext<TFormQuintorGameWaitForNextPlayer>([](TFormQuintorGameWaitForNextPlayer *question) {
            // The third button keeps the save and closes without aborting.
            QVERIFY(question->ButtonThird());
            QCOMPARE(question->ButtonThird()->text(), QStringLiteral("&Später fortsetzen"));
            question->ButtonThird()->click();
        });
        game->CloseWith(TFormQuintorGameMain::ResultClosed);
    });
    QVERIFY(save.Exists());
    {
        const std::unique_ptr<TFormQuintorMenu> menu = OpenMenu(data);
        // A new game asks first; "Nein" keeps the interrupted one.
        ClickInNextBox(QMessageBox::No);
        // If a game window opened anyway it is rejected; the returned timer is deleted afterwards
        // so an unused answer cannot act on a later window.
        const QPointer<QTimer> noGame = AnswerNext<TFormQuintorGameMain>([](TFormQuintorGameMain *game) { game->reject(); });
        menu->ButtonStartClick();
        delete noGame.data();
        QVERIFY(save.Exists());
    }
    TGameSnapshot game;
    QCOMPARE(save.Load(game), TGameSave::TLoad::Loaded);
    // ThrowsUsed 1 shows the save holds the interrupted turn, not a fresh one.
    QCOMPARE(game.Turn.ThrowsUsed, 1);

    // Discarding at the next start removes the save without recording a game.
    ClickInNextBox(QStringLiteral("Spiel &verwerfen"));
    const std::unique_ptr<TFormQuintorMenu> menu = OpenMenu(data);
    menu->show();
    QTRY_VERIFY(!save.Exists());
    QCOMPARE(RecordedGames(data), 0);
}

// Nobody answers: the question accepts by itself, the window closes, and the
// unattended game stays for later.
void TestResumeGame::abortQuestionRunningOutKeepsTheGame()
{
    TDataFolder data;
    data.AddPlayer(QStringLiteral("Anna"), true);
    bool timedOut = false;
    PlayAndLeave(data, [&timedOut](TFormQuintorGameMain *game) {
        AnswerNext<TFormQuintorGameWaitForNextPlayer>([&timedOut](TFormQuintorGameWaitForNextPlayer *question) {
            // TimedOut is read when the dialog finishes, because the dialog is gone by the time
            // the lambda's caller returns.
            QObject::connect(question, &QDialog::finished, question, [&timedOut, question] { timedOut = question->TimedOut(); });
            // A 1 ms animation interval lets the countdown run out at once instead of waiting.
            question->TimerAnimate()->setInterval(1);
        });
        game->CloseWith(TFormQuintorGameMain::ResultClosed);
    });
    QVERIFY(timedOut);
    TGameSnapshot game;
    QCOMPARE(TGameSave(data.Path).Load(game), TGameSave::TLoad::Loaded);
    QCOMPARE(game.Turn.ThrowsUsed, 1);
    QCOMPARE(game.Turn.DieStates[0], int(TDice::dsHeld));
}

void TestResumeGame::handEditedSaveIsRefusedAndRemoved()
{
    TDataFolder data;
    data.AddPlayer(QStringLiteral("Anna"), true);
    const TGameSave save(data.Path);
    PlayAndLeave(data, [](TFormQuintorGameMain *game) {
        // Terminate writes the save without asking, so the bytes below come from a real save.
        game->Terminate();  // as SIGTERM: saved without a question
        game->done(TFormQuintorGameMain::ResultClosed);
    });
    QByteArray bytes = data.Read(QStringLiteral("Spielstand.ini"));
    QVERIFY(bytes.contains("ThrowsUsed=1"));
    // The edited count no longer matches the rest of the save, so the next start must refuse it,
    // tell the user and delete the file.
    bytes.replace("ThrowsUsed=1", "ThrowsUsed=0");
    WriteFile(save.FileName(), bytes);
    QString message;
    ClickInNextBox(QStringLiteral("OK"), &message);
    const std::unique_ptr<TFormQuintorMenu> menu = OpenMenu(data);
    menu->show();
    QTRY_VERIFY(!save.Exists());
    QVERIFY2(message.contains(QStringLiteral("von Hand verändert")), qPrintable(message));
}

void TestResumeGame::gameKilledAtTheCeremonyIsRecordedAtTheNextStart()
{
    TDataFolder data;
    data.AddPlayer(QStringLiteral("Anna"), true);
    data.AddPlayer(QStringLiteral("Bert"), true);
    const TGameSave save(data.Path);
    PlayAndLeave(data, [](TFormQuintorGameMain *game) {
        FinishGame(*game);
        // The ceremony has already written its report by this point.
        QVERIFY(!game->ReportFileName().isEmpty());
        // Killed while the ceremony shows: nothing recorded, the save left behind.
        game->done(TFormQuintorGameMain::ResultClosed);
    });
    // Closing during the ceremony records nothing; the save stays with GameOver set and the
    // report's name.
    QCOMPARE(RecordedGames(data), 0);
    TGameSnapshot over;
    QCOMPARE(save.Load(over), TGameSave::TLoad::Loaded);
    QVERIFY(over.Turn.GameOver);
    const QStringList reports = QDir(data.Path).entryList({QStringLiteral("Spiel_*.html")});
    // Exactly one report exists, and it is the one the save names.
    QCOMPARE(reports, QStringList{over.Report});

    // The next start records it silently, with the report the ceremony wrote.
    const QPointer<QTimer> noQuestion = AnswerNext<QMessageBox>([](QMessageBox *box) {
        QFAIL(qPrintable(box->text()));
        box->buttons().constFirst()->click();
    });
    const std::unique_ptr<TFormQuintorMenu> menu = OpenMenu(data);
    menu->show();
    QTRY_VERIFY(!save.Exists());
    // Deleting the unused answer keeps it from catching a box in later code.
    delete noQuestion.data();
    QCOMPARE(RecordedGames(data), 1);
    // No second report is written; the recorded game points at the ceremony's report.
    QCOMPARE(QDir(data.Path).entryList({QStringLiteral("Spiel_*.html")}), reports);
    const TIniFile stats(data.Path + QStringLiteral("Stats.ini"));
    QVERIFY(stats.ReadString(stats.ReadSections().constFirst(), QStringLiteral("GameReport"), QString())
                .contains(reports.constFirst()));
}

// Builds the test binary with a QApplication, which the windows need.
QTEST_MAIN(TestResumeGame)
#include "tst_resumegame.moc"
