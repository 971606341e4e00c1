// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "play/faketurnhost.h"
#include "play/uRandom.h"
#include "play/uTGameSave.h"
#include "play/uTTurnEngine.h"
#include "storage/uTools.h"
#include "storage/uWriteError.h"
#include "strategy/uTGameAnalysis.h"
#include "support/WriteFaults.h"
#include "support/playersnamed.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <functional>
#include <memory>

#include <sys/wait.h>
#include <unistd.h>

namespace {
// Table size given to every engine; restored dice must lie inside it.
constexpr int W = 900;
constexpr int H = 600;

// The description holds "Key" inside a value, so only a line that starts with "Key=" may count as
// the signature.
TTavolexSettings RulesWith(int columns, bool allowRedo)
{
    TTavolexSettings rules;
    rules.SetGameCount(columns);
    rules.SetAllowRedo(allowRedo);
    rules.SetDescription(QStringLiteral("Keyboard-Runde"));  // "Key" inside a value is signed too
    return rules;
}

// Takes the first count of four names; Keyla, the third name, again puts "Key" inside a value, and
// the tamper test edits it as Name3.
QList<TPlayer> Players(int count)
{
    QList<TPlayer> players =
        playersNamed(QStringList{QStringLiteral("Anna"), QStringLiteral("Bärbel"), QStringLiteral("Keyla"),
                                 QStringLiteral("Dora")}
                         .mid(0, count));
    for (int i = 0; i < players.size(); ++i) {
        // File names count from 1; playersComeFromTheirProfiles writes profiles under the same
        // names in its own folder.
        players[i].SetFileName(QStringLiteral("/data/Player%1.qtp").arg(i + 1));
        // Dice type and background differ from player to player, so a round trip that mixed
        // players up would change the save.
        players[i].SetDiceType(i);
        players[i].SetBackgroundIndex(i + 2);
    }
    if (count > 1)
        players[1].SetComputer(2);  // a computer on turn is saved as any player
    return players;
}

// Answers the take-back question as scripted and calls `atQuestion` first,
// as the window's save runs while the question shows.
class THost : public FakeTurnHost {
public:
    // Set by a test to run while the question is open, before the scripted answer is given.
    std::function<void()> AtTakeBack;
    bool Ask(const TTurnQuestion &question) override
    {
        if (question.What == TTurnQuestion::Kind::TakeBack && AtTakeBack)
            AtTakeBack();
        return FakeTurnHost::Ask(question);
    }
};

// A game in an engine with its analysis; every game starts alike.
struct TGame {
    // Host is declared before Engine, so it is already built when Engine's constructor receives
    // it, and it is destroyed after the engine.
    THost Host;
    TTurnEngine Engine;
    TGameAnalysis Analysis;

    TGame(const TTavolexSettings &rules, const QList<TPlayer> &players) : Engine(Host, rules, players)
    {
        Engine.SetTableSize(W, H);
        Engine.SetObserver(&Analysis);
        // Every TGame starts a new game here; Continued then replaces that state through Restore.
        Engine.StartGame();
        Engine.HighlightCurrentPlayer();  // as the window starts a game
    }

    // The start time, playing time and game number are fixed, so two games in equal states encode
    // to equal bytes; questionNamesDatePlayersAndRound expects this start time in its text.
    [[nodiscard]] TGameSnapshot Snapshot() const
    {
        TGameSnapshot s;
        s.Rules = Engine.Rules();
        s.Players = Engine.Players();
        s.Turn = Engine.State();
        s.Started = QDateTime(QDate(2026, 12, 13), QTime(19, 5, 30));
        s.PlayedMs = 1234567;
        s.GameNumber = 17;
        s.Analysis = Analysis.DecisionLines();
        return s;
    }

    // One step of a fixed plan: throw, hold the dice of the commonest face,
    // throw again, enter the best field, a strike now and then.
    void Step(int step)
    {
        // Throws whenever a throw can start, except on every third step once a throw is done
        // (steps 2, 5, 8 …), which go on to enter a field, so entries come after one throw as well
        // as after several.
        if (Engine.CanStartThrow() && (Engine.ThrowsUsed() == 0 || step % 3 != 2)) {
            if (Engine.ThrowsUsed() > 0) {
                // Counts the dice showing each face; Face() is used as an index from 0 to 5.
                std::array<int, 6> counts{};
                for (const TDice &d : Engine.Dice())
                    ++counts[static_cast<std::size_t>(d.Face())];
                // On a tie max_element returns the first, lowest face: faces 2, 2, 4, 4, 1 hold
                // the twos.
                const int face = int(std::max_element(counts.begin(), counts.end()) - counts.begin());
                for (int i = 0; i < 5; ++i) {
                    const bool hold = Engine.Dice()[static_cast<std::size_t>(i)].Face() == face;
                    // ClickDie toggles a die, so a die is clicked only where its held state
                    // differs from the wanted one.
                    if (hold != (Engine.Dice()[static_cast<std::size_t>(i)].State() == TDice::dsHeld))
                        Engine.ClickDie(i);
                }
            }
            // A started throw ends the step once the dice lie and are evaluated; if ClickCup
            // refuses, the step enters a field instead.
            if (Engine.ClickCup()) {
                Engine.RollToRest();
                Engine.EvaluateIfPending();
                return;
            }
        }
        const int player = Engine.CurrentPlayer();
        int bestColumn = -1;
        int bestRow = -1;
        // Lower than any move value, so the first open field wins when none shows one; a field
        // without a shown move value counts as -1.
        int bestValue = -1000000;
        for (int k = 0; k < Engine.ColumnsPerPlayer(); ++k) {
            const int column = Engine.BoardColumn(player, k);
            const TTavolex &sheet = Engine.PlayerColumn(player, k);
            // Row 0 is skipped; the fields are rows 1 to Row::Count − 1.
            for (int row = 1; row < Row::Count; ++row) {
                if (!sheet.IsOpen(row))
                    continue;
                const int value = Engine.FieldShowsMoveValue(column, row) ? sheet.Rows(row).MoveValue : -1;
                if (value > bestValue) {
                    bestValue = value;
                    bestColumn = column;
                    bestRow = row;
                }
            }
        }
        // Enters the best open field across all of the current player's columns, addressed by
        // board column.
        Engine.ChooseField(bestColumn, bestRow);
    }
};

// A game restored from `snapshot` through the file's bytes.
std::unique_ptr<TGame> Continued(const TGameSnapshot &snapshot)
{
    // The snapshot passes through Encode and Decode, so the file's bytes are tested, not only the
    // structure.
    TGameSnapshot read;
    if (TGameSave::Decode(TGameSave::Encode(snapshot), read) != TGameSave::TLoad::Loaded)
        return nullptr;
    QList<TPlayer> players = read.Players;
    auto game = std::make_unique<TGame>(read.Rules, players);
    // Restore overwrites the new game that the TGame constructor started.
    game->Engine.Restore(read.Turn);
    // A failure to decode or to restore the decisions gives null.
    if (!game->Analysis.RestoreDecisions(read.Analysis))
        return nullptr;
    return game;
}

// The save's lines without the signature, which follows them: a difference
// shows as the first line that differs.
QList<QByteArray> Encoded(const TGame &game)
{
    // Split into lines so that a mismatch shows the first differing line; the line starting with
    // "Key=" is the signature and is left out.
    QList<QByteArray> lines = TGameSave::Encode(game.Snapshot()).split('\n');
    lines.removeIf([](const QByteArray &line) { return line.startsWith("Key="); });
    return lines;
}
}  // namespace

class TestGameSave : public QObject {
    Q_OBJECT

private slots:
    // The same seed for every test, so each test throws the same dice in every run.
    void init() { RandSeed(4711); }
    void roundTripsEveryMomentAndPlaysOnAlike_data();
    void roundTripsEveryMomentAndPlaysOnAlike();
    void pendingTakeBackIsAskedAgain();
    void heldDiceAndFacesComeBackAsTheyLay();
    void handEditedSaveIsRefused_data();
    void handEditedSaveIsRefused();
    void failingWriteKeepsTheLastGoodSave_data();
    void failingWriteKeepsTheLastGoodSave();
    void fullTmpfsKeepsTheLastGoodSave();
    void killedWriterNeverLeavesABrokenSave();
    void writerTellsAFailureOnceAndDiscardRemoves();
    void secondProgramNeitherWritesNorRemoves();
    void playersComeFromTheirProfiles();
    void questionNamesDatePlayersAndRound();
};

void TestGameSave::roundTripsEveryMomentAndPlaysOnAlike_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("players");
    QTest::addColumn<bool>("redo");
    // The rows vary the columns per player, the number of players and take-back; the host answers
    // every take-back question with true, which keeps the entry.
    QTest::newRow("one column, two players") << 1 << 2 << false;
    QTest::newRow("one column, four players, take-back") << 1 << 4 << true;
    QTest::newRow("three columns, three players") << 3 << 3 << false;
    QTest::newRow("single player, four columns") << 4 << 1 << false;
}

// At every step of a scripted game (before the first throw, between throws
// with held dice, after the last throw, after entries, with a computer on
// turn) the game is saved, read back into a new engine, and both play on
// with the same dice: they must reach the same end, sheet for sheet.
void TestGameSave::roundTripsEveryMomentAndPlaysOnAlike()
{
    QFETCH(int, columns);
    QFETCH(int, players);
    QFETCH(bool, redo);
    TGame game(RulesWith(columns, redo), Players(players));
    int checked = 0;
    // The 2000-step cap ends the loop should the plan never finish the game.
    for (int step = 0; !game.Engine.GameOver() && step < 2000; ++step) {
        const QList<QByteArray> saved = Encoded(game);
        std::unique_ptr<TGame> continued = Continued(game.Snapshot());
        QVERIFY(continued);
        // After a restore, the continued game must encode to the same lines and have the same
        // moves, throws and points.
        QCOMPARE(Encoded(*continued), saved);
        QCOMPARE(continued->Engine.MovesLeft(), game.Engine.MovesLeft());
        QCOMPARE(continued->Engine.ThrowsLeft(), game.Engine.ThrowsLeft());
        QCOMPARE(continued->Engine.CanStartThrow(), game.Engine.CanStartThrow());
        for (int p = 0; p < players; ++p)
            QCOMPARE(continued->Engine.Players()[p].Points(), game.Engine.Players()[p].Points());
        // Every fifth moment both play the game to its end with the same dice.
        if (step % 5 == 0) {
            TGame &original = game;
            const int seed = 1000 + step;
            std::unique_ptr<TGame> ahead = Continued(original.Snapshot());
            RandSeed(seed);
            // The copies start at the current step, so they follow the plan with the same step
            // numbers the original would use.
            for (int s = step; !ahead->Engine.GameOver() && s < 2000; ++s)
                ahead->Step(s);
            std::unique_ptr<TGame> again = Continued(original.Snapshot());
            RandSeed(seed);
            for (int s = step; !again->Engine.GameOver() && s < 2000; ++s)
                again->Step(s);
            QVERIFY(ahead->Engine.GameOver());
            QCOMPARE(Encoded(*again), Encoded(*ahead));
            // Reseeding puts the original game's dice on a sequence that does not depend on how
            // many numbers the copies drew.
            RandSeed(seed + 1);
        }
        // The original moves on only after this moment has been checked.
        game.Step(step);
        ++checked;
    }
    QVERIFY(game.Engine.GameOver());
    const std::unique_ptr<TGame> over = Continued(game.Snapshot());
    // A finished game also survives the round trip, keeping every recorded decision.
    QVERIFY(over->Engine.GameOver());
    QCOMPARE(over->Analysis.Decisions().size(), game.Analysis.Decisions().size());
    // More moments must have been checked than 13 for each column of each player, so the loop did
    // not end early.
    QVERIFY(checked > 13 * columns * players);
}

// Killed while the take-back question shows: the entry comes back pending,
// the question is asked again, and "take back" reopens the field.
void TestGameSave::pendingTakeBackIsAskedAgain()
{
    TGame game(RulesWith(1, true), Players(2));
    game.Engine.ClickCup();
    game.Engine.RollToRest();
    game.Engine.EvaluateIfPending();
    std::optional<TGameSnapshot> atQuestion;
    // Captures the snapshot while the take-back question is open, as the window's save would.
    game.Host.AtTakeBack = [&] { atQuestion = game.Snapshot(); };
    game.Engine.ChooseField(0, Row::Chance);
    QVERIFY(atQuestion);
    // At that moment the entry is made but still pending.
    QCOMPARE(atQuestion->Turn.PendingRow, Row::Chance);

    std::unique_ptr<TGame> continued = Continued(*atQuestion);
    // Once restored, the entry is still pending and the field is already closed.
    QVERIFY(continued->Engine.EntryPending());
    QVERIFY(!continued->Engine.PlayerColumn(0, 0).IsOpen(Row::Chance));
    // The answer false means take back: the question is asked once, labelled with column 0 and the
    // row of Chance (18), and the field opens again.
    continued->Host.Answers = {false};
    continued->Engine.ResumePendingEntry();
    QCOMPARE(continued->Host.Questions, QStringList{QStringLiteral("take-back 0 18")});
    QVERIFY(!continued->Engine.EntryPending());
    QVERIFY(continued->Engine.PlayerColumn(0, 0).IsOpen(Row::Chance));
    // After the take-back the same player keeps the turn with its one throw used, and no decision
    // was recorded.
    QCOMPARE(continued->Engine.CurrentPlayer(), 0);
    QCOMPARE(continued->Engine.ThrowsUsed(), 1);
    QVERIFY(continued->Analysis.Decisions().empty());
}

void TestGameSave::heldDiceAndFacesComeBackAsTheyLay()
{
    TGame game(RulesWith(1, false), Players(2));
    game.Engine.ClickCup();
    game.Engine.RollToRest();
    game.Engine.EvaluateIfPending();
    // Holds two dice, leaving three in the cup.
    game.Engine.ClickDie(1);
    game.Engine.ClickDie(3);
    std::unique_ptr<TGame> continued = Continued(game.Snapshot());
    for (int i = 0; i < 5; ++i) {
        const TDice &was = game.Engine.Dice()[static_cast<std::size_t>(i)];
        const TDice &is = continued->Engine.Dice()[static_cast<std::size_t>(i)];
        QCOMPARE(is.Face(), was.Face());
        QCOMPARE(is.State(), was.State());
        // Each die must lie where HitTest finds it at its own position, inside the table.
        QVERIFY(is.HitTest(is.X(), is.Y()));  // on the table where it can be clicked
        QVERIFY(is.X() > 0 && is.X() < W && is.Y() > 0 && is.Y() < H);
    }
    // Restored after a throw, the dice lie on the table and 5 − 2 held = 3 are in the cup.
    QCOMPARE(continued->Engine.Phase(), TurnPhase::Lying);
    QCOMPARE(continued->Engine.DiceInCup(), 3);
    // The move values of the throw lying are on the board again.
    bool shown = false;
    for (int row = 1; row < Row::Count; ++row)
        shown = shown || continued->Engine.FieldShowsMoveValue(0, row);
    QVERIFY(shown);
}

void TestGameSave::handEditedSaveIsRefused_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    // Each row edits the save in one place: a value, a face put in front, a name that contains
    // Key, a counter, an extra signature line or an extra line.
    QTest::newRow("a score") << QByteArray("Values=-1,") << QByteArray("Values=-2,");
    QTest::newRow("a face") << QByteArray("Faces=") << QByteArray("Faces=5,");
    QTest::newRow("a name holding Key") << QByteArray("Name3=Keyla") << QByteArray("Name3=Keylb");
    QTest::newRow("the throws used") << QByteArray("ThrowsUsed=1") << QByteArray("ThrowsUsed=0");
    // Lines in the save end in \r\n, so inserted lines use the same ending.
    QTest::newRow("a second signature") << QByteArray("[Rules]") << QByteArray("[Rules]\r\nKey=AAAA");
    QTest::newRow("a line added") << QByteArray("[Rules]") << QByteArray("[Rules]\r\nShowHint=0");
}

void TestGameSave::handEditedSaveIsRefused()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    TGame game(RulesWith(1, false), Players(3));
    game.Engine.ClickCup();
    game.Engine.RollToRest();
    game.Engine.EvaluateIfPending();
    QByteArray bytes = TGameSave::Encode(game.Snapshot());
    TGameSnapshot read;
    // The unedited bytes load, so only the edit can make the second load fail.
    QCOMPARE(TGameSave::Decode(bytes, read), TGameSave::TLoad::Loaded);
    // The text to edit must be in the save, or the replace below would change nothing.
    QVERIFY2(bytes.contains(from), bytes.constData());
    // Only the first occurrence is replaced.
    bytes.replace(bytes.indexOf(from), from.size(), to);
    QCOMPARE(TGameSave::Decode(bytes, read), TGameSave::TLoad::Tampered);
}

void TestGameSave::failingWriteKeepsTheLastGoodSave_data()
{
    QTest::addColumn<int>("fault");
    QTest::newRow("short write") << int(TWriteFault::ShortWrite);
    QTest::newRow("failing flush") << int(TWriteFault::FailingFlush);
    QTest::newRow("failing rename") << int(TWriteFault::FailingRename);
}

void TestGameSave::failingWriteKeepsTheLastGoodSave()
{
    QFETCH(int, fault);
    QTemporaryDir dir;
    const TGameSave save(dir.path());
    TGame game(RulesWith(1, false), Players(2));
    // This first write succeeds, and its bytes are the good save.
    save.Write(game.Snapshot());
    const QByteArray good = TGameSave::Encode(game.Snapshot());
    game.Step(0);
    {
        // While steps lives, writes to Spielstand.ini fail in the chosen way; it is destroyed at
        // the closing brace, before the checks.
        const TFaultyWriteSteps steps(static_cast<TWriteFault>(fault), QStringLiteral("Spielstand.ini"));
        QVERIFY_THROWS_EXCEPTION(EWriteError, save.Write(game.Snapshot()));
    }
    QFile file(save.FileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file still holds the good save, byte for byte.
    QCOMPARE(file.readAll(), good);
    // Hidden files are counted too: no temporary file from the failed write may remain beside the
    // save.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Spielstand.ini")});
}

void TestGameSave::fullTmpfsKeepsTheLastGoodSave()
{
    // A 256 KiB tmpfs that can be filled; without root the test is skipped.
    const TSmallTmpfs disk("size=256k");
    if (!disk.Mounted())
        QSKIP("mounting a tmpfs needs root");
    const TGameSave save(disk.Folder());
    // Four columns and four players after 60 steps make a large save.
    TGame game(RulesWith(4, false), Players(4));
    save.Write(game.Snapshot());
    const QByteArray good = TGameSave::Encode(game.Snapshot());
    for (int step = 0; step < 60; ++step)
        game.Step(step);
    // With the disk full the write must throw and leave the good save unchanged and loadable.
    QVERIFY(disk.Fill());
    QVERIFY_THROWS_EXCEPTION(EWriteError, save.Write(game.Snapshot()));
    TGameSnapshot read;
    QCOMPARE(save.Load(read), TGameSave::TLoad::Loaded);
    QFile file(save.FileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), good);
    // Once space is free again the next write succeeds and holds the current round.
    disk.Free();
    save.Write(game.Snapshot());
    QCOMPARE(save.Load(read), TGameSave::TLoad::Loaded);
    QCOMPARE(read.Turn.Round, game.Engine.Round());
}

// A writer killed at any moment leaves the save before or after its write,
// never a broken one.
void TestGameSave::killedWriterNeverLeavesABrokenSave()
{
    QTemporaryDir dir;
    const TGameSave save(dir.path());
    TGame game(RulesWith(2, false), Players(3));
    // Holds the bytes of every snapshot, so the file after a kill can be matched against each
    // version a write could leave.
    QList<QByteArray> versions;
    QList<TGameSnapshot> snapshots;
    for (int step = 0; step < 40; ++step) {
        game.Step(step);
        snapshots << game.Snapshot();
        versions << TGameSave::Encode(game.Snapshot());
    }
    // A save exists before the first kill.
    save.Write(snapshots.front());
    for (int round = 0; round < 12; ++round) {
        const pid_t child = fork();
        QVERIFY(child >= 0);
        // The child writes the snapshots in a loop until it is killed; a throwing write ends it
        // with _exit, which runs no destructors in the copied test process.
        if (child == 0) {
            // Cycles through all 40 snapshots, so consecutive writes change the file's contents.
            for (int i = 0;; i = (i + 1) % int(snapshots.size())) {
                try {
                    save.Write(snapshots[i]);
                } catch (...) {
                    _exit(2);
                }
            }
        }
        // Waits 3 ms plus 1.7 ms per round, so each kill lands at a different point of a write.
        QThread::usleep(static_cast<unsigned long>(3000 + round * 1700));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // The child must have died by the signal, not by a failed write.
        QVERIFY(WIFSIGNALED(status));
        QFile file(save.FileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file must equal one of the versions exactly and must load.
        QVERIFY(versions.contains(file.readAll()));
        TGameSnapshot read;
        QCOMPARE(save.Load(read), TGameSave::TLoad::Loaded);
    }
}

void TestGameSave::writerTellsAFailureOnceAndDiscardRemoves()
{
    QTemporaryDir dir;
    TGame game(RulesWith(1, false), Players(2));
    TGameSaveWriter writer(dir.path());
    // Counts the failures the writer reports by signal.
    QSignalSpy failed(&writer, &TGameSaveWriter::SaveFailed);
    writer.Save(game.Snapshot());
    writer.Flush();
    QVERIFY(QFileInfo::exists(writer.FileName()));
    {
        const TFaultyWriteSteps steps(TWriteFault::FailingFlush, QStringLiteral("Spielstand.ini"));
        // Three saves in a row fail while the fault is set.
        for (int step = 0; step < 3; ++step) {
            game.Step(step);
            writer.Save(game.Snapshot());
            writer.Flush();
        }
        // The signal may already have arrived during Flush, in which case wait times out; either
        // way there must be exactly one, and the extra 50 ms let a late second one show.
        QVERIFY(failed.wait(2000) || failed.count() == 1);
        QTest::qWait(50);
        QCOMPARE(failed.count(), 1);
        // The message says that the file cannot be written.
        QVERIFY(failed.front().front().toString().contains(QStringLiteral("kann nicht geschrieben werden")));
    }
    // Without the fault the next save works again.
    writer.Save(game.Snapshot());
    writer.Flush();
    TGameSnapshot read;
    QCOMPARE(TGameSave(dir.path()).Load(read), TGameSave::TLoad::Loaded);
    QCOMPARE(read.Turn.ThrowsUsed, game.Engine.ThrowsUsed());
    // Discard removes the file and returns true; saves after it write nothing.
    QVERIFY(writer.Discard());
    QVERIFY(!QFileInfo::exists(writer.FileName()));
    writer.Save(game.Snapshot());  // too late: the game was given up
    writer.Flush();
    QVERIFY(!QFileInfo::exists(writer.FileName()));
}

// Two programs on one data folder: the first holds the save; the second's
// writer is told so and touches nothing.
void TestGameSave::secondProgramNeitherWritesNorRemoves()
{
    QTemporaryDir dir;
    TGame game(RulesWith(1, false), Players(2));
    TGameSaveWriter first(dir.path());
    // The first writer in the folder owns the save.
    QVERIFY(first.Owned());
    first.Save(game.Snapshot());
    first.Flush();
    const QByteArray kept = TGameSave::Encode(game.Snapshot());
    game.Step(0);
    {
        TGameSaveWriter second(dir.path());
        // The second writer sees that the save is owned elsewhere; its save and its discard do
        // nothing.
        QVERIFY(!second.Owned());
        QVERIFY(TGameSave(dir.path()).InUseElsewhere());
        second.Save(game.Snapshot());
        second.Flush();
        QVERIFY(!second.Discard());
    }
    QFile file(first.FileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file still holds the first writer's save after the second writer is gone.
    QCOMPARE(file.readAll(), kept);
}

void TestGameSave::playersComeFromTheirProfiles()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    TGame game(RulesWith(1, false), Players(2));
    for (int i = 0; i < 2; ++i) {
        TPlayer profile;
        profile.SetName(QStringLiteral("Umbenannt %1").arg(i));
        profile.SetMatchesWon(5 + i);
        // Profiles in this folder under the saved file names, with other names and records.
        profile.SaveToFile(folder + QStringLiteral("Player%1.qtp").arg(i + 1));
    }
    QString problem;
    // Players rebuilds each player from the profile in folder with the saved file name; problem
    // stays empty when every profile is found.
    const QList<TPlayer> players = TGameSave::Players(folder, game.Snapshot(), problem);
    QVERIFY(problem.isEmpty());
    QCOMPARE(players.size(), 2);
    // The name is the one saved at the game's start, the match record is the profile's, the
    // computer level comes from the save, and the file name points into folder.
    QCOMPARE(players[1].Name(), QStringLiteral("Bärbel"));  // the name of the game's start
    QCOMPARE(players[1].MatchesWon(), 6);                    // the profile's record as it is now
    QCOMPARE(players[1].Computer(), 2);
    QCOMPARE(players[1].FileName(), folder + QStringLiteral("Player2.qtp"));

    QVERIFY(QFile::remove(folder + QStringLiteral("Player2.qtp")));
    // One missing profile gives no players at all, and problem names the player whose profile is
    // missing.
    QVERIFY(TGameSave::Players(folder, game.Snapshot(), problem).isEmpty());
    QVERIFY(problem.contains(QStringLiteral("Bärbel")));
}

void TestGameSave::questionNamesDatePlayersAndRound()
{
    TGame game(RulesWith(1, false), Players(3));
    for (int step = 0; step < 12; ++step)
        game.Step(step);
    TGameSnapshot snapshot = game.Snapshot();
    // Round counts from 0 and is shown counting from 1, so 4 appears as Runde 5; the names are
    // joined with commas and und.
    snapshot.Turn.Round = 4;
    QCOMPARE(TGameSave::Question(snapshot),
             QStringLiteral("Es gibt ein unterbrochenes Spiel vom 13.12.2026 19:05 (Anna, Bärbel und Keyla, "
                            "Runde 5). Möchten Sie es fortsetzen?"));
}

// The test needs no window, so it runs without a GUI application.
QTEST_GUILESS_MAIN(TestGameSave)
#include "tst_gamesave.moc"
