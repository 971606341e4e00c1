// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/uFormQuintorGameWaitForNextPlayer.h"
#include "dialogs/uFormQuintorTempSettings.h"
#include "gamewindow/uCoachPanel.h"
#include "gamewindow/uFormQuintorGameMain.h"
#include "gamewindow/uGameAccess.h"
#include "gamewindow/uGameAssist.h"
#include "gamewindow/uGameKeys.h"
#include "gamewindow/uGameStatusBar.h"
#include "gamewindow/uPlayfield.h"
#include "gamewindow/uResultPanel.h"
#include "gamewindow/uScoreBoard.h"
#include "media/uDrawSurface.h"
#include "media/uSoundCatalogue.h"
#include "play/faketurnhost.h"
#include "play/uRandom.h"
#include "play/uTKeyboardPlay.h"
#include "storage/uAnsiText.h"
#include "storage/uIniFile.h"
#include "storage/uTStatistics.h"
#include "storage/uTools.h"
#include "support/NoActivation.h"
#include "support/WriteFaults.h"
#include "support/modalanswer.h"
#include "support/playersnamed.h"
#include "support/throwof.h"
#include "uVersion.h"
#include "windowkit/uFormCaption.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLockFile>
#include <QPointer>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <functional>
#include <memory>

namespace {
// Answers the next modal dialog or message box with `result` and records its text.
struct ModalAnswers {
    // Every question text seen, in the order the dialogs showed: a message box's own text, or the
    // text of a child label named Label1. Tests compare this list to learn which questions came
    // up; an empty list means none did.
    QStringList Texts;
    // The standing answerer set by AcceptAll or PressAll. Assigning a new one destroys the
    // previous one, so only the latest stays in force.
    std::unique_ptr<QTimer> Always;
    // One-shot answerers armed by Press and Answer. A QPointer turns null once its timer is
    // deleted, so the list may hold timers that have already done their work.
    QList<QPointer<QTimer>> Pending;

    // An answer no window asked for ends with its test.
    ~ModalAnswers()
    {
        // A timer already deleted reads as null here, and deleting null does nothing; only timers
        // still waiting are removed, so none of them can answer a dialog of a later test.
        for (const QPointer<QTimer> &timer : Pending)
            delete timer.data();
    }

    // Every question from now on is answered "&Ja" as soon as it shows.
    void AcceptAll()
    {
        // done(1) closes any QDialog with result 1 without reading it, so these answers add
        // nothing to Texts.
        Always = AnswerEvery<QDialog>([](QDialog *dialog) { dialog->done(1); });
    }

    // Every question from now on is answered by pressing `key` in it.
    void PressAll(Qt::Key key)
    {
        // Unlike AcceptAll, the answer goes through the keyboard, so the dialog's own key handling
        // decides what the key means; PressIn also records the label text.
        Always = AnswerEvery<QDialog>([this, key](QDialog *dialog) { PressIn(dialog, key); });
    }

    // The next question is answered by pressing `key` in it.
    void Press(Qt::Key key)
    {
        // Kept in Pending so that the destructor removes it if no dialog ever appears.
        Pending << AnswerNext<QDialog>([this, key](QDialog *dialog) { PressIn(dialog, key); });
    }

    // Records the Label1 text when the dialog has such a child, then sends the key to the dialog's
    // focused child, or to the dialog itself when nothing in it has the focus.
    void PressIn(QDialog *dialog, Qt::Key key)
    {
        if (auto *label = dialog->findChild<QLabel *>(QStringLiteral("Label1")))
            Texts << label->text();
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, key);
    }

    // Arms an answer for the next modal window of any kind, not only a QDialog, so a QMessageBox
    // is caught too; `result` is passed on to QDialog::done.
    void Answer(int result)
    {
        Pending << AnswerNext<QWidget>([this, result](QWidget *modal) { AnswerNow(modal, result); });
    }

    // A message box is accepted whatever `result` is. Other windows record their Label1 text and,
    // if they are a QDialog, end with `result`. Example: Answer(7) before a strike question
    // records the question and closes it with 7, which the tests then expect to act as a refusal.
    void AnswerNow(QWidget *modal, int result)
    {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            Texts << box->text();
            box->accept();
            return;
        }
        if (auto *label = modal->findChild<QLabel *>(QStringLiteral("Label1")))
            Texts << label->text();
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->done(result);
    }
};

// Where the text of `label` is drawn, in its own coordinates: the label is
// rendered alone (no children over it) with and without its text.
QRect NameBounds(QLabel *label)
{
    // Each render starts from a magenta fill. Only the window background flag is passed, so child
    // widgets such as marker pictures never appear in the image.
    const auto render = [label] {
        QImage image(label->size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        label->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        return image;
    };
    const QImage with = render();
    const QString text = label->text();
    // Rendering again without the text gives the same picture minus the glyphs. The text is
    // restored at once, so the label looks unchanged to the test afterwards.
    label->setText(QString());
    const QImage without = render();
    label->setText(text);
    QRect bounds;
    // Every pixel that differs between the two images belongs to the text, and their union is its
    // bounding box. It stays empty if the text draws nothing, for example for an empty label.
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// One per test: a fresh data folder, the files a game reads, the window under test and the modal
// answerer. Members are destroyed in reverse order: Modal's pending answerers go first, then the
// window, and the temporary folder last.
struct GameFixture {
    QTemporaryDir Data;
    QString Folder;
    std::unique_ptr<TFormQuintorGameMain> Window;
    ModalAnswers Modal;

    // Folder ends in a slash so that file names can be appended directly.
    GameFixture() : Folder(Data.path() + QStringLiteral("/")) {}

    // Starts from whatever Quintor.ini in the data folder yields, sets columns per player, redo
    // and hints, and saves the result as Settings.ini, the file the window reads.
    void WriteRules(int columns, bool allowRedo = false, bool showHint = true)
    {
        TTavolexSettings rules;
        QString error;
        rules.LoadFromFile(Folder + QStringLiteral("Quintor.ini"), QStringLiteral("Settings"), error);
        rules.SetGameCount(columns);
        rules.SetAllowRedo(allowRedo);
        rules.SetShowHint(showHint);
        rules.SaveToFile(Folder + QStringLiteral("Settings.ini"), QStringLiteral("Settings"));
    }

    // Writes Player1.qtp, Player2.qtp and so on, numbered from 1; each player plays and gets a
    // dice type equal to its index.
    void WritePlayers(const QStringList &names)
    {
        for (int i = 0; i < names.size(); ++i) {
            TPlayer player;
            player.SetName(names[i]);
            player.SetPlays(true);
            player.SetDiceType(i);
            player.SaveToFile(Folder + QStringLiteral("Player%1.qtp").arg(i + 1));
        }
    }

    // Sound off and the cup animation off unless asked for: the suite never waits for samples.
    void WriteGlobal(int sound = 1, int animateCup = 3)
    {
        // The values are saved to Global.ini. Tests that call this before Open with other values
        // keep them, because Open leaves an existing file alone.
        TMainApplication settings;
        settings.SetSound(sound);
        settings.SetAnimateCup(animateCup);
        settings.SaveToFile(Folder + QStringLiteral("Global.ini"));
    }

    TFormQuintorGameMain &Open(const QStringList &names, int columns, bool allowRedo = false,
                               bool showHint = true)
    {
        WriteRules(columns, allowRedo, showHint);
        WritePlayers(names);
        // Global.ini is written only when it is absent, so a test that wrote its own global
        // settings first keeps them.
        if (!QFile::exists(Folder + QStringLiteral("Global.ini")))
            WriteGlobal();
        return OpenAsWritten();
    }

    TFormQuintorGameMain &OpenAsWritten(QWidget *owner = nullptr)
    {
        // The window gets the data folder and the program folder. Assigning a new window destroys
        // any earlier one the fixture held.
        Window = std::make_unique<TFormQuintorGameMain>(owner, Folder, QStringLiteral(QUINTOR_PROGRAM_DIR));
        // A pause that returns at once, so the game never waits in a test.
        Window->SetPause([](int) {});
        // A fixed start time keeps the time text independent of the real clock.
        Window->SetStartTime(QStringLiteral("14:05"));
        Window->show();
        // One pass of the event loop lets the window lay itself out before the test reads any
        // geometry.
        QCoreApplication::processEvents();
        return *Window;
    }

    TTurnEngine &Engine() { return *Window->Engine(); }
    TResultPanel &Result() { return *Window->ResultPanel(); }

    // Ends the game through the engine: every open field is entered, with
    // `points` in the Chance of each player's first column and `others` in
    // the Chance of the further columns.
    void Finish(const QList<int> &points, int others = 0)
    {
        // points.value(p) gives 0 for a player with no entry in `points`, so a shorter list leaves
        // the remaining players at 0.
        for (int p = 0; p < Engine().Players().size(); ++p) {
            for (int k = 0; k < Engine().ColumnsPerPlayer(); ++k) {
                TTavolex &column = Engine().PlayerColumn(p, k);
                // These 13 rows are every field a player enters. The same list drives
                // ClickFirstOpenField, and it is the reason whole-game tests count 13 entries per
                // column.
                for (int row : {1, 2, 3, 4, 5, 6, 12, 13, 14, 15, 16, 17, 18})
                    if (column.IsOpen(row))
                        column.Enter(row, row == Row::Chance ? (k == 0 ? points.value(p) : others) : 0);
            }
            // Sums are recomputed once per player, after all of that player's columns are filled.
            Engine().RefreshSums(p);
        }
        // The tests that call Finish then expect the ceremony, so passing the turn and running the
        // end-of-turn check is what ends the game here.
        Engine().NextPlayer();
        Engine().EndOfTurnCheck();
    }

    QString Stat(const QString &section, const QString &key)
    {
        return TIniFile(Folder + "Stats.ini").ReadString(section, key, QStringLiteral("<none>"));
    }

    int Gamecount()
    {
        // Read fresh from Global.ini each time, so the count reflects what the window last saved,
        // not its settings in memory.
        TMainApplication settings;
        settings.LoadFromFile(Folder + "Global.ini");
        return settings.Gamecount();
    }

    QString ReportText()
    {
        QFile file(Window->ReportFileName());
        // The report is read as ANSI text. A missing file yields an empty string, so contains()
        // checks on it fail.
        return file.open(QIODevice::ReadOnly) ? FromAnsi(file.readAll()) : QString();
    }
    TPlayfield &Playfield() { return *Window->Playfield(); }
    int SurfaceHeight() { return Window->Surface()->height(); }

    // One frame as the frame timer would draw it, called directly so that tests step the animation
    // one frame at a time.
    void Frame() { Playfield().DXTimerMainTimer(); }

    // Frames until the dice lie and are evaluated.
    void Settle()
    {
        // At most 2000 frames: if the dice never lie evaluated, the loop ends and the test's next
        // checks fail instead of hanging.
        for (int i = 0; i < 2000 && (Engine().Phase() != TurnPhase::Lying || !Engine().ThrowEvaluated()); ++i)
            Frame();
    }

    // A key pressed where a player's key goes: the window's focused control.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // When no widget has the focus, or the focused one belongs to another window such as a
        // prompt, the key goes to the game window itself.
        QWidget *target = QApplication::focusWidget();
        if (!target || target->window() != Window.get())
            target = Window.get();
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    }

    // Keys by letter: S Space and settle, s Space alone, R Return, 1-5 the dice.
    void Keys(const QString &keys)
    {
        // Any other character is taken as a digit, so "3" presses Key_3. Example: "S1S" throws and
        // settles, holds the leftmost die, then throws and settles again.
        for (const QChar c : keys) {
            if (c == QLatin1Char('S') || c == QLatin1Char('s'))
                Key(Qt::Key_Space);
            else if (c == QLatin1Char('R'))
                Key(Qt::Key_Return);
            else
                Key(Qt::Key_0 + c.digitValue());
            // Only a capital S waits for the dice. A lowercase s leaves them rolling, which the
            // rows about rolling dice in keysSoundAndActLikeTheirClicks need.
            if (c == QLatin1Char('S'))
                Settle();
        }
    }

    TGameKeys &GameKeys() { return *Window->Keys(); }
    // The frame counts as on a field when it is visible and has the same parent widget as that
    // field's label.
    [[nodiscard]] bool FrameOn(int column, int row)
    {
        QFrame *frame = Window->ScoreBoard()->FocusFrame();
        return frame && frame->isVisible() && frame->parentWidget() == Field(column, row)->parentWidget();
    }
    [[nodiscard]] bool FrameShown()
    {
        // False both when no focus frame exists and when it exists but is hidden.
        QFrame *frame = Window->ScoreBoard()->FocusFrame();
        return frame && frame->isVisible();
    }

    // The sample names playing now.
    QStringList Playing()
    {
        // Walks every sample the sound layer knows and keeps the names it reports as playing; an
        // empty list means silence.
        QStringList names;
        const ISoundLayer &layer = Window->Sounds()->Layer();
        for (int i = 0; i < layer.Count(); ++i)
            if (layer.Playing(i))
                names << layer.Name(i);
        return names;
    }

    // A click in the cup band, then frames until the dice lie and are evaluated.
    void Throw()
    {
        // x 20, and 10 pixels above the surface's bottom edge, lie in the cup band whatever the
        // surface's height after a resize.
        Playfield().MouseDown(true, 20, SurfaceHeight() - 10);
        for (int i = 0; i < 2000 && (Engine().Phase() != TurnPhase::Lying || !Engine().ThrowEvaluated()); ++i)
            Frame();
    }

    // Column and row are joined without a separator: column 0, row 1 gives
    // "DynScoreSubPanelField01". A field that does not exist yields null.
    QLabel *Field(int column, int row) { return Window->findChild<QLabel *>(QStringLiteral("DynScoreSubPanelField%1%2").arg(column).arg(row)); }

    void Click(QWidget *widget)
    {
        // On a null widget QVERIFY records the failure and returns from this void function, so no
        // click is sent.
        QVERIFY(widget);
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    }

    // The first open field of the player on turn, clicked on the board.
    void ClickFirstOpenField()
    {
        // Columns are searched before rows, and rows in the 13-row order. BoardColumn turns the
        // player's own column number into the index used in field names.
        const int p = Engine().CurrentPlayer();
        for (int k = 0; k < Engine().ColumnsPerPlayer(); ++k)
            for (int row : {1, 2, 3, 4, 5, 6, 12, 13, 14, 15, 16, 17, 18})
                if (Engine().PlayerColumn(p, k).IsOpen(row)) {
                    Click(Field(Engine().BoardColumn(p, k), row));
                    return;
                }
    }
};

using TPrompt = TFormQuintorGameWaitForNextPlayer;

// What a screen reader reads of a widget, and of its child `child` (-1 itself).
QAccessibleInterface *Accessible(QWidget *widget, int child = -1)
{
    // A child of -1, or any negative, returns the widget's own node. A null node is returned as
    // is, so callers check for null.
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(widget);
    return node && child >= 0 ? node->child(child) : node;
}

void DoAction(QAccessibleInterface *node, const QString &action)
{
    // Both checks fail the test before any action runs; the second puts the node's name in the
    // message, showing which control lacked the action.
    QVERIFY(node && node->actionInterface());
    QVERIFY2(node->actionInterface()->actionNames().contains(action), qPrintable(node->text(QAccessible::Name)));
    node->actionInterface()->doAction(action);
}

using TLocate = std::function<QAccessibleInterface *(TFormQuintorGameMain &)>;

// Runs `inside` in the event loop of the next prompt, once it is the active
// window; `inside` must end the prompt.
void InsideNextPrompt(std::function<void(TPrompt *)> inside)
{
    // Parented to the application, so it outlives this function. It polls every millisecond
    // because the prompt runs its own modal event loop, where only timers and events get a chance
    // to act.
    auto *timer = new QTimer(qApp);
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, inside] {
        auto *prompt = qobject_cast<TPrompt *>(QApplication::activeModalWidget());
        // A prompt that is shown but not yet active is skipped, so `inside` runs only once keys
        // sent to the prompt would arrive.
        if (!prompt || !prompt->isActiveWindow())
            return;
        // Stopped and scheduled for deletion before `inside` runs: `inside` may spin the event
        // loop, as QTRY_VERIFY does, and the timer would otherwise fire again and enter a second
        // time.
        timer->stop();
        timer->deleteLater();
        inside(prompt);
    });
    timer->start();
}

// A key as the window system delivers it, accelerators included.
void Press(QWidget &window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Sending to the QWindow instead of a widget makes QTest deliver the key as a window-system
    // event. Shortcuts and Alt accelerators are then processed before any widget sees it.
    QTest::keyClick(window.windowHandle(), key, modifiers);
}

void Activate(QWidget &window)
{
    // Fails the test when the window is not active within QTest's default wait.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// Rows 0-24 of a column whose only value is `chance` (Chance, both sums and the total).
QString EntryRows(int chance)
{
    // 18 zeros fill rows 0 to 17. The value, a zero, the value, two zeros, the value and a zero
    // then fill rows 18 to 24. Example: EntryRows(40) ends in "0|40|0|40|0|0|40|0|", giving 25
    // fields, each followed by "|".
    const QString c = QString::number(chance) + "|";
    return QString("0|").repeated(18) + c + "0|" + c + "0|0|" + c + "0|";
}

QColor Background(QLabel *field)
{
    // The colour of the Window role in the field's palette, the one the tests read as its
    // background.
    return field->palette().color(QPalette::Window);
}
}  // namespace

// Needed so that QTest::addColumn<TLocate> and QFETCH can store a std::function in a data row.
Q_DECLARE_METATYPE(TLocate)

class TestGameWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        InstallHelpKey(qApp);  // as the program does: F1 opens the help viewer
        // Points the help viewer at the program folder's help, which the F1 row of the focus test
        // opens.
        SetHelpFolder(QStringLiteral(QUINTOR_PROGRAM_DIR "/Quintor.help"));
    }

    // Each test and each data row starts from the same seed, so throws, and every expected count
    // built on them, repeat from run to run.
    void init() { RandSeed(99); }

    void creationLoadsInOrderAndLaysOutTheBoard_data()
    {
        QTest::addColumn<int>("players");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("boardLeft");
        QTest::addColumn<int>("columnWidth");
        QTest::addColumn<int>("playLeft");
        // One player with one column gets 387 pixels; three players share the same width as 387 /
        // 3 = 129 each.
        QTest::newRow("one player, one column") << 1 << 1 << 10 << 387 << 520;
        QTest::newRow("three players, one column") << 3 << 1 << 10 << 129 << 520;
        QTest::newRow("two players, four columns") << 2 << 4 << 152 << 71 << 562;
    }

    void creationLoadsInOrderAndLaysOutTheBoard()
    {
        QFETCH(int, players);
        QFETCH(int, columns);
        QFETCH(int, boardLeft);
        QFETCH(int, columnWidth);
        QFETCH(int, playLeft);
        GameFixture game;
        TFormQuintorGameMain &window = game.Open(QStringList{"Anna", "Bert", "Carl"}.mid(0, players), columns);
        // Compared as one list, so both the wording and the order of the loading steps are
        // checked.
        QCOMPARE(window.LoadingMessages(),
                 (QStringList{"Anwendung wird initilisiert.", "Einstellungen werden geladen.",
                              "Grafiken werden geladen.", "Sounds werden geladen."}));
        QCOMPARE(window.windowTitle(), QStringLiteral("Quintor Spiel"));
        QCOMPARE(window.findChild<QWidget *>("PanelScoreboard")->x(), boardLeft);
        QCOMPARE(window.findChild<QWidget *>("PanelDXPlayField")->x(), playLeft);
        QCOMPARE(game.Field(0, 1)->width(), columnWidth);
        // With several columns per player the last column, index columns − 1, is checked;
        // otherwise the last player's, players − 1. Example: two players with four columns checks
        // column 3.
        QVERIFY(game.Field(columns > 1 ? columns - 1 : players - 1, 18));
        QCOMPARE(game.Field(0, 8)->text(), QStringLiteral("0"));
        QCOMPARE(window.BackgroundSelector()->count(), 7);
        QCOMPARE(window.StatusBar()->PanelText(6), QStringLiteral("F1 Hilfe      "));
        QCOMPARE(window.StatusBar()->PanelText(1), QStringLiteral("Version: ") + QLatin1String(QuintorVersion));
    }

    // A compositor that gives no window the focus, or focus-stealing
    // prevention: the window shows everything and takes the keys the
    // platform sends it all the same.
    void shownWithoutActivationShowsEverythingAndPlays()
    {
        // Held for the whole test; its HeldBack counter is read at the end.
        const TNoActivation noFocus;
        GameFixture game;
        TFormQuintorGameMain &window = game.Open({"Anna", "Bert"}, 1);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Quintor Spiel"));
        QCOMPARE(window.StatusBar()->PanelText(0), QStringLiteral("Quintor"));
        QCOMPARE(window.StatusBar()->PanelText(6), QStringLiteral("F1 Hilfe      "));
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("DynLabelTop0"))->text(), QStringLiteral("Anna"));
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("DynLabelTop1"))->text(), QStringLiteral("Bert"));
        // The table and the cup are drawn by themselves, frame by frame.
        const auto drawn = [&window] {
            const QImage &frame = window.Surface()->Frame();
            // RGB_MASK drops the alpha byte, so only a black pixel counts as not drawn.
            return (frame.pixel(frame.width() / 2, frame.height() / 2) & RGB_MASK) != 0;
        };
        // Polled, because frames come from the frame timer and not from the test.
        QTRY_VERIFY(drawn());

        Press(window, Qt::Key_Space);
        QCOMPARE(game.Engine().ThrowsUsed(), 1);
        // A zero count means no activation was ever held back. In that case the checks above say
        // nothing about a window that was never activated.
        QVERIFY2(noFocus.HeldBack > 0, "the platform never activated the window: the test proves nothing");
    }

    void throwOffersValuesAndAClickEntersOne()
    {
        GameFixture game;
        game.Open({"Anna", "Bert"}, 1);
        game.Throw();
        QCOMPARE(game.Engine().ThrowsUsed(), 1);
        const TTavolex &column = game.Engine().PlayerColumn(0, 0);
        QLabel *chance = game.Field(0, Row::Chance);
        // Before anything is entered, the Chance field shows the offered MoveValue on light
        // yellow.
        QCOMPARE(chance->text(), QString::number(column.Rows(Row::Chance).MoveValue));
        QCOMPARE(Background(chance), TScoreBoard::LightYellow);
        const int offered = column.Rows(Row::Chance).MoveValue;
        // The click enters the offer; the value is bold, the turn passes to Bert, Anna's fields
        // are disabled and Bert's enabled, and Anna's grand total equals the one value entered.
        game.Click(chance);
        QCOMPARE(column.Rows(Row::Chance).Value, offered);
        QVERIFY(chance->font().bold());
        QCOMPARE(game.Engine().CurrentPlayer(), 1);
        QVERIFY(!game.Field(0, 1)->isEnabled());
        QVERIFY(game.Field(1, 1)->isEnabled());
        QCOMPARE(game.Field(0, Row::GrandTotal)->text(), QString::number(offered));
    }

    void hiddenHintsStillEnterTheValue()
    {
        GameFixture game;
        game.Open({"Anna"}, 1, false, false);
        game.Throw();
        QLabel *chance = game.Field(0, Row::Chance);
        // With hints off the field's text is white; the click below must still enter the offered
        // value.
        QCOMPARE(chance->palette().color(QPalette::WindowText), QColor(Qt::white));
        const int offered = game.Engine().PlayerColumn(0, 0).Rows(Row::Chance).MoveValue;
        game.Click(chance);
        QCOMPARE(game.Engine().PlayerColumn(0, 0).Rows(Row::Chance).Value, offered);
    }

    void clickingADieHoldsAndReleasesIt()
    {
        GameFixture game;
        game.Open({"Anna"}, 1);
        game.Throw();
        const TDice &die = game.Engine().Dice()[2];
        // The die's X and Y are used as the click point; the test relies on that point lying on
        // the die.
        game.Playfield().MouseDown(true, die.X(), die.Y());
        QCOMPARE(die.State(), int(TDice::dsHeld));
        // One frame between the two clicks; the second click at the same point returns the die to
        // lying.
        game.Frame();
        game.Playfield().MouseDown(true, die.X(), die.Y());
        QCOMPARE(die.State(), int(TDice::dsLying));
    }

    void strikeQuestionDeclinedKeepsTheField()
    {
        GameFixture game;
        game.Open({"Anna"}, 1);
        game.Throw();
        int strikeRow = -1;
        // Five dice can show at most five of the faces 1 to 6, so at least one of these rows
        // offers 0; the last such row is kept.
        for (int row : {1, 2, 3, 4, 5, 6})
            if (game.Engine().PlayerColumn(0, 0).Rows(row).MoveValue == 0)
                strikeRow = row;
        QVERIFY(strikeRow > 0);  // five dice show at most five faces
        // The strike question is closed with 7, which the checks below expect to leave the field
        // alone.
        game.Modal.Answer(7);
        game.Click(game.Field(0, strikeRow));
        QCOMPARE(game.Modal.Texts, QStringList{"Wollen Sie das Feld streichen ?"});
        QVERIFY(game.Engine().PlayerColumn(0, 0).IsOpen(strikeRow));
        QCOMPARE(Background(game.Field(0, strikeRow)), QColor(Qt::white));
    }

    void takeBackDeclinedShowsTheValuesAgain()
    {
        GameFixture game;
        // With redo allowed, entering asks "Ergebnis eintragen ?" before it counts.
        game.Open({"Anna", "Bert"}, 1, true);
        game.Throw();
        QLabel *chance = game.Field(0, Row::Chance);
        // The first answer declines: nothing is entered, Anna keeps the turn, and the offer shows
        // again on light yellow, not bold.
        game.Modal.Answer(7);
        game.Click(chance);
        QCOMPARE(game.Modal.Texts, QStringList{"Ergebnis eintragen ?"});
        QVERIFY(game.Engine().PlayerColumn(0, 0).IsOpen(Row::Chance));
        QCOMPARE(game.Engine().CurrentPlayer(), 0);
        QCOMPARE(Background(chance), TScoreBoard::LightYellow);
        QVERIFY(!chance->font().bold());
        // The second answer accepts: Chance is filled and the turn passes to Bert.
        game.Modal.Answer(1);
        game.Click(chance);
        QVERIFY(!game.Engine().PlayerColumn(0, 0).IsOpen(Row::Chance));
        QCOMPARE(game.Engine().CurrentPlayer(), 1);
    }

    void giveUpHidesTheColumnAndWidensTheOthers()
    {
        GameFixture game;
        TFormQuintorGameMain &window = game.Open({"Anna", "Bert", "Carl"}, 1);
        game.Modal.Answer(1);
        game.Click(window.findChild<QLabel *>("DynImageDelete0"));
        QCOMPARE(game.Modal.Texts, QStringList{"Will Anna wirklich aufhören ?"});
        QVERIFY(window.findChild<QWidget *>("DynScorePanel0")->isHidden());
        // The two columns left share the board: (500 − 113) / 2 = 193 pixels each, half of the 387
        // that one column gets alone in the creation test.
        QCOMPARE(game.Field(1, 1)->width(), (500 - 113) / 2);
        QCOMPARE(game.Engine().CurrentPlayer(), 1);
        QVERIFY(window.findChild<QLabel *>("DynImageDelete1")->isVisible());
    }

    void lastPlayerGivingUpClosesWithSeven()
    {
        GameFixture game;
        // One player with two columns: giving up ends the game, so the question warns about that
        // instead.
        TFormQuintorGameMain &window = game.Open({"Anna"}, 2);
        game.Modal.Answer(1);
        game.Click(window.findChild<QLabel *>("DynImageDelete0"));
        QCOMPARE(game.Modal.Texts, QStringList{"Wenn dieser Spieler gelöscht wird, endet das Spiel"});
        // The window closes with result 7, and no Stats.ini is written because no game was
        // recorded.
        QCOMPARE(window.result(), 7);
        QVERIFY(!window.isVisible());
        QVERIFY(!QFile::exists(game.Folder + "Stats.ini"));
    }

    void viewingAnotherPlayersSheet()
    {
        GameFixture game;
        TFormQuintorGameMain &window = game.Open({"Anna", "Bert"}, 2);
        game.Throw();
        // Clicking Bert's panel while Anna is on turn switches to viewing his sheet.
        game.Click(window.findChild<QWidget *>("PanelPlayerB1"));
        QCOMPARE(game.Engine().Phase(), TurnPhase::Viewing);
        QVERIFY(!game.Field(0, 1)->isEnabled());
        QCOMPARE(Background(game.Field(0, 1)), TScoreBoard::Silver);
        QVERIFY(window.findChild<QLabel *>("ImageInfo")->isVisible());
        QVERIFY(!window.BackgroundSelector()->isEnabled());
        // Clicking Anna's own panel returns to her turn, with the dice lying as before.
        game.Click(window.findChild<QWidget *>("PanelPlayerB0"));
        QCOMPARE(game.Engine().Phase(), TurnPhase::Lying);
        QVERIFY(game.Field(0, 1)->isEnabled());
        QVERIFY(!window.findChild<QLabel *>("ImageInfo")->isVisible());
    }

    // The name in a top strip starts right of its marker pictures, also while
    // "Nur zur Info" sits in the strip of the viewed player.
    void markersOfTheTopStripLeaveTheNameFree()
    {
        GameFixture game;
        TFormQuintorGameMain &window = game.Open({"Anna", "Bert"}, 2);
        // Anna views Bert, so the "Nur zur Info" picture appears in Bert's top strip.
        game.Click(window.findChild<QWidget *>("PanelPlayerB1"));
        for (const char *name : {"PanelPlayerT0", "PanelPlayerT1"}) {
            auto *strip = window.findChild<QLabel *>(name);
            // NameBounds returns the text in the strip's own coordinates, the same system as the
            // geometry of its child markers.
            const QRect text = NameBounds(strip);
            QVERIFY2(!text.isEmpty(), name);
            // Only visible markers with a picture are checked; hidden or empty child labels draw
            // nothing over the name.
            for (const QLabel *marker : strip->findChildren<QLabel *>())
                if (marker->isVisible() && !marker->pixmap().isNull())
                    QVERIFY2(!marker->geometry().intersects(text),
                             qPrintable(QStringLiteral("%1 covers the name in %2").arg(marker->objectName(), name)));
        }
        QCOMPARE(window.findChild<QLabel *>("ImageInfo")->parentWidget()->objectName(), QString("PanelPlayerT1"));
    }

    // The panels of the players not on turn reach under the board; the board
    // hides them, its caption column included.
    void playerPanelsStayBehindTheBoard()
    {
        GameFixture game;
        TFormQuintorGameMain &window = game.Open({"Anna", "Bert", "Carl"}, 2);
        auto *board = window.findChild<QWidget *>("PanelScoreboard");
        const QRect area = board->geometry();
        // First makes sure a player panel really overlaps the board area; otherwise identical
        // grabs would say nothing.
        QVERIFY(window.findChild<QWidget *>("PanelPlayer1")->geometry().intersects(area));
        // Grabbed with all panels shown and again with all three hidden. Identical images mean
        // that no pixel of a panel shows through the board.
        const QImage shown = window.grab(area).toImage();
        for (int i = 0; i < 3; ++i)
            window.findChild<QWidget *>(QStringLiteral("PanelPlayer%1").arg(i))->hide();
        QCOMPARE(window.grab(area).toImage(), shown);
    }

    void resizingKeepsValuesAndOffers()
    {
        GameFixture game;
        TFormQuintorGameMain &window = game.Open({"Anna", "Bert"}, 1);
        // Anna throws and enters, then Bert throws, so the board holds both an entered value and
        // an offer.
        game.Throw();
        game.ClickFirstOpenField();
        game.Throw();
        const QString entered = game.Field(0, 1)->text();
        const QString offered = game.Field(1, Row::Chance)->text();
        window.resize(1200, 800);
        QCoreApplication::processEvents();
        QCOMPARE(game.Field(0, 1)->text(), entered);
        QCOMPARE(game.Field(1, Row::Chance)->text(), offered);
        // Field height is the board height divided by 24 in whole pixels, and this must still hold
        // after resizing to 1200 × 800.
        QCOMPARE(game.Field(1, 1)->height(), window.findChild<QWidget *>("PanelScoreboard")->height() / 24);
    }

    void handEditedRulesSayCheaterAndPlayOn()
    {
        GameFixture game;
        game.WriteRules(1);
        game.WritePlayers({"Anna"});
        game.WriteGlobal();
        // Changed after WriteRules, so the window reads a dice count it did not write itself.
        TIniFile(game.Folder + "Settings.ini").WriteInteger("Settings", "DiceCount", 6);
        // Armed before the window is built, because the message appears while the window opens.
        game.Modal.Answer(0);
        game.OpenAsWritten();
        QCOMPARE(game.Modal.Texts, QStringList{"Schummler"});
        // The game goes on with the edited value.
        QCOMPARE(game.Engine().Rules().DiceCount(), 6);
    }

    void cupShakesThirtyFramesWithoutSoundThenTipsInThree()
    {
        GameFixture game;
        // Sound 1 is off, going by WriteGlobal's default. Cup animation 2 differs from the off
        // value 3, so the cup is animated.
        game.WriteGlobal(1, 2);
        game.Open({"Anna"}, 1);
        game.Playfield().MouseDown(true, 20, game.SurfaceHeight() - 10);
        QCOMPARE(game.Playfield().Phase(), int(TPlayfield::CupShaking));
        int frames = 0;
        // The 100-frame limit ends the loop if the cup never stops shaking; the count must then be
        // exactly 30.
        while (game.Playfield().Phase() == TPlayfield::CupShaking && frames < 100) {
            game.Frame();
            ++frames;
        }
        QCOMPARE(frames, 30);
        // Two frames after the shake the cup is tipping; one more and it is idle, with the dice
        // rolling.
        game.Frame();
        game.Frame();
        QCOMPARE(game.Playfield().Phase(), int(TPlayfield::CupTipping));
        game.Frame();
        QCOMPARE(game.Playfield().Phase(), int(TPlayfield::CupIdle));
        QCOMPARE(game.Engine().Phase(), TurnPhase::Rolling);
    }

    // With sound on the shake lasts as long as its sample, far longer than 30 frames drawn at once.
    void cupShakesAsLongAsTheSampleWithSound()
    {
        GameFixture game;
        // Sound 0 differs from the off value 1, so the shake follows the sample and still lasts
        // after 40 frames.
        game.WriteGlobal(0, 2);
        game.Open({"Anna"}, 1);
        game.Playfield().MouseDown(true, 20, game.SurfaceHeight() - 10);
        for (int i = 0; i < 40; ++i)
            game.Frame();
        QCOMPARE(game.Playfield().Phase(), int(TPlayfield::CupShaking));
    }

    void statusBarSwitchesAndWheel()
    {
        GameFixture game;
        TFormQuintorGameMain &window = game.Open({"Anna"}, 1);
        TGameStatusBar *bar = window.StatusBar();
        // The click is at x = 4 × 120 + 10 = 490, y 5. The test expects it to switch cup animation
        // from 3 to 2, and the second click back to 3.
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(4 * 120 + 10, 5));
        QCOMPARE(window.Settings().AnimateCup(), 2);
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(4 * 120 + 10, 5));
        QCOMPARE(window.Settings().AnimateCup(), 3);
        // The hint of panel 5 spans exactly two lines, with one newline.
        QCOMPARE(TGameStatusBar::PanelHint(5).count('\n'), 1);
        QVERIFY(TGameStatusBar::PanelHint(TGameStatusBar::KeysPanel).startsWith("Tastatur: Leertaste würfeln"));
        // Nine notches down leave a size of 39 and one notch up gives 42, a step of 3 per notch.
        for (int i = 0; i < 9; ++i)
            game.Playfield().FormMouseWheel(-120);
        QCOMPARE(game.Engine().Dice()[0].Size(), 39);
        game.Playfield().FormMouseWheel(120);
        QCOMPARE(game.Engine().Dice()[0].Size(), 42);
    }

    void backgroundChoiceLastsForThePlayersTurns()
    {
        GameFixture game;
        TFormQuintorGameMain &window = game.Open({"Anna", "Bert"}, 1);
        // One frame with the default background, sampled at (2, 2) before the choice.
        game.Playfield().DXTimerMainTimer();
        const QRgb felt = window.Surface()->Frame().pixel(2, 2);
        // The pine is decoded only now, and the next frame shows it.
        window.BackgroundSelector()->setCurrentIndex(6);
        // setCurrentIndex alone does not emit activated. Emitting it does what a user's pick
        // would, and the choice is stored on the player on turn.
        emit window.BackgroundSelector()->activated(6);
        QCOMPARE(game.Engine().Players()[0].BackgroundIndex(), 6);
        game.Playfield().DXTimerMainTimer();
        const QRgb pine = window.Surface()->Frame().pixel(2, 2);
        // The pixel must change and have a gray value above 20, so a black frame does not pass.
        QVERIFY2(pine != felt && qGray(pine) > 20, qPrintable(QString::number(pine, 16)));
        // Entering passes the turn to Bert, whose background is still index 0. After Bert enters,
        // Anna's turn shows her 6 again.
        game.ClickFirstOpenField();
        QCOMPARE(window.BackgroundSelector()->currentIndex(), 0);
        game.ClickFirstOpenField();
        QCOMPARE(window.BackgroundSelector()->currentIndex(), 6);
    }

    void abortQuestionOnClose()
    {
        GameFixture game;
        TFormQuintorGameMain &window = game.Open({"Anna"}, 1);
        // Removing Global.ini shows whether closing writes it again.
        QFile::remove(game.Folder + "Global.ini");
        // Declined with 7, so the window stays. Accepted with 1, it closes with result 2:
        // Global.ini is saved again, but no Stats.ini exists and Gamecount stays 0.
        game.Modal.Answer(7);
        window.close();
        QVERIFY(window.isVisible());
        game.Modal.Answer(1);
        window.close();
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), 2);
        QVERIFY(QFile::exists(game.Folder + "Global.ini"));
        QVERIFY(!QFile::exists(game.Folder + "Stats.ini"));
        QCOMPARE(game.Gamecount(), 0);
    }

    // Another window of the program taking the focus must not freeze the playfield.
    void frameTimerRunsWhileAPromptIsOpen()
    {
        GameFixture game;
        TFormQuintorGameMain &window = game.Open({"Anna", "Bert"}, 1, true);
        // Activated first, so that the prompt taking the focus is a real change of focus.
        Activate(window);
        game.Throw();
        QVERIFY(window.Surface()->TimerEnabled());
        bool runningDuringPrompt = false;
        int framesDuringPrompt = 0;
        // Runs inside the take-back prompt's own loop. It notes whether the frame timer is
        // enabled, waits for at least three frames drawn while the prompt is open, then declines.
        InsideNextPrompt([&](TPrompt *prompt) {
            runningDuringPrompt = window.Surface()->TimerEnabled();
            const int before = game.Playfield().FrameCounter();
            QTRY_VERIFY(game.Playfield().FrameCounter() > before + 2);
            framesDuringPrompt = game.Playfield().FrameCounter() - before;
            prompt->done(TPrompt::ResultDeclined);
        });
        // With redo allowed, this click opens the prompt and returns only after the callback above
        // has closed it.
        game.Click(game.Field(0, Row::Chance));
        QVERIFY(runningDuringPrompt);
        QVERIFY(framesDuringPrompt > 2);
        QVERIFY(window.Surface()->TimerEnabled());
    }

    void frameTimerStopsForTheCeremony()
    {
        GameFixture game;
        TFormQuintorGameMain &window = game.Open({"Anna"}, 1);
        Activate(window);
        QVERIFY(window.Surface()->TimerEnabled());
        // The ceremony stops the frame timer. Neither the application-active signal nor a resize
        // may turn it back on.
        game.Finish({40});
        QVERIFY(!window.Surface()->TimerEnabled());
        emit qApp->applicationStateChanged(Qt::ApplicationActive);
        window.resize(window.width() + 10, window.height());
        QVERIFY(!window.Surface()->TimerEnabled());
    }

    // Escape at "Ergebnis eintragen ?" once entered the value with no way back.
    void escapeAtTheTakeBackPromptKeepsItOpen()
    {
        GameFixture game;
        TFormQuintorGameMain &window = game.Open({"Anna", "Bert"}, 1, true);
        Activate(window);
        game.Throw();
        bool openAfterEscape = false;
        InsideNextPrompt([&](TPrompt *prompt) {
            // Escape is pressed inside the prompt. The prompt must still be visible afterwards,
            // and No then declines so the field stays open.
            Press(*prompt, Qt::Key_Escape);
            openAfterEscape = prompt->isVisible();
            prompt->ButtonNo()->click();
        });
        game.Click(game.Field(0, Row::Chance));
        QVERIFY(openAfterEscape);
        QVERIFY(game.Engine().PlayerColumn(0, 0).IsOpen(Row::Chance));
        QCOMPARE(game.Engine().CurrentPlayer(), 0);
    }

    void keysInTheGameWindow_data()
    {
        QTest::addColumn<bool>("ended");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("result");  // 0: the window stays open
        const int none = Qt::NoModifier;
        QTest::newRow("during play: Escape asks nothing") << false << int(Qt::Key_Escape) << none << 0;
        QTest::newRow("during play: Return does nothing") << false << int(Qt::Key_Return) << none << 0;
        QTest::newRow("after the end: Escape does nothing") << true << int(Qt::Key_Escape) << none << 0;
        QTest::newRow("after the end: Return is Hauptmenü") << true << int(Qt::Key_Return) << none << 1;
        QTest::newRow("after the end: Alt+H is Hauptmenü") << true << int(Qt::Key_H) << int(Qt::AltModifier) << 1;
        QTest::newRow("after the end: Alt+N plays again") << true << int(Qt::Key_N) << int(Qt::AltModifier) << 4;
        QTest::newRow("after the end: Alt+E quits") << true << int(Qt::Key_E) << int(Qt::AltModifier) << 3;
    }

    void keysInTheGameWindow()
    {
        QFETCH(bool, ended);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, result);
        GameFixture game;
        TFormQuintorGameMain &window = game.Open({"Anna"}, 1);
        window.SetReportOpener([](const QString &) {});
        Activate(window);
        if (ended)
            game.Finish({40});
        QStringList asked;  // any question the key raises is declined
        // Every millisecond, any modal dialog other than the game window is recorded by its title
        // and declined, so a question raised by the key cannot block the test.
        QTimer watch;
        watch.setInterval(1);
        connect(&watch, &QTimer::timeout, this, [&asked, &window] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (dialog && dialog != &window) {
                asked << dialog->windowTitle();
                dialog->done(TPrompt::ResultDeclined);
            }
        });
        watch.start();
        // Pressed through the window handle, so Alt accelerators of the result panel's buttons are
        // processed too.
        Press(window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Only rows that close the window wait for it to disappear.
        if (result != 0)
            QTRY_VERIFY(!window.isVisible());
        QCOMPARE(asked, QStringList());
        // The window is visible exactly when the row expects 0, and its result matches the row, 0
        // for a window still open.
        QCOMPARE(window.isVisible(), result == 0);
        QCOMPARE(window.result(), result);
    }

    void promptsAreSetUpForTheirUse_data()
    {
        QTest::addColumn<QString>("use");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("progressShown");
        QTest::addColumn<int>("interval");
        QTest::addColumn<QString>("defaultButton");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("helpContext");
        QTest::addColumn<QString>("centredOn");
        QTest::newRow("take-back") << "take-back" << 346 << true << 95 << "ButtonCancel" << "Quintor Zugrücknahme" << 0 << "playfield";
        QTest::newRow("give-up") << "give-up" << 500 << false << 10000 << "ButtonNo" << "Quintor Spieler mag nicht mehr" << 41030 << "window";
        QTest::newRow("abort") << "abort" << 440 << false << 10000 << "ButtonCancel" << "Quintor Spielabbruch" << 41020 << "playfield";
    }

    void promptsAreSetUpForTheirUse()
    {
        QFETCH(QString, use);
        QFETCH(int, width);
        QFETCH(bool, progressShown);
        QFETCH(int, interval);
        QFETCH(QString, defaultButton);
        QFETCH(QString, caption);
        QFETCH(int, helpContext);
        QFETCH(QString, centredOn);
        GameFixture game;
        TFormQuintorGameMain &window = game.Open({"Anna", "Bert"}, 1, true);
        Activate(window);
        game.Throw();
        const QWidget *playfield = window.findChild<QWidget *>(QStringLiteral("PanelDXPlayField"));
        QVERIFY(playfield);
        // The take-back and abort prompts are expected centred on the playfield in global
        // coordinates; the give-up prompt is centred on the whole window frame.
        const QPoint expectedCentre = centredOn == "window"
            ? window.frameGeometry().center()
            : QRect(playfield->mapToGlobal(QPoint(0, 0)), playfield->size()).center();
        QStringList seen;
        InsideNextPrompt([&](TPrompt *prompt) {
            // Reported as ButtonNo when No is the default button, otherwise as ButtonCancel; the
            // data rows use both names.
            const QPushButton *defaults = prompt->ButtonNo()->isDefault() ? prompt->ButtonNo() : prompt->ButtonCancel();
            // Seven strings are collected and compared as one list, so a mismatch shows every
            // property at once.
            seen << QString::number(prompt->width()) << QVariant(prompt->ProgressBarMain()->isVisible()).toString()
                 << QString::number(prompt->TimerAnimate()->interval()) << defaults->objectName() << prompt->windowTitle()
                 << QString::number(FormHelpContext(prompt));
            const QPoint offset = prompt->frameGeometry().center() - expectedCentre;
            // Up to 4 pixels of Manhattan distance count as centred: an offset of (3, 1) passes,
            // (3, 2) does not.
            seen << (offset.manhattanLength() <= 4 ? QStringLiteral("centred") : QStringLiteral("off by %1, %2").arg(offset.x()).arg(offset.y()));
            prompt->done(TPrompt::ResultDeclined);
        });
        // Take-back is raised by clicking Chance with redo allowed, give-up by the delete icon,
        // and abort by closing the window.
        if (use == "take-back")
            game.Click(game.Field(0, Row::Chance));
        else if (use == "give-up")
            game.Click(window.findChild<QLabel *>("DynImageDelete0"));
        else
            window.close();
        QCOMPARE(seen, (QStringList{QString::number(width), QVariant(progressShown).toString(), QString::number(interval),
                                    defaultButton, caption, QString::number(helpContext), "centred"}));
    }

    void valueTableOpensCentredOnTheMainWindow()
    {
        QWidget mainWindow;  // hidden while the game runs, as the real one
        mainWindow.setGeometry(300, 200, 726, 619);
        GameFixture game;
        game.WriteRules(1);
        game.WritePlayers({"Anna"});
        game.WriteGlobal();
        // The hidden widget is the window's owner; the value table is expected centred on it.
        TFormQuintorGameMain &window = game.OpenAsWritten(&mainWindow);
        // Moving the game window far away shows that the table follows the owner, not the game
        // window.
        window.move(20, 20);
        game.Click(window.findChild<QPushButton *>(QStringLiteral("ButtonSettings")));
        const QWidget *table = window.ValueTable();
        QVERIFY(table->isVisible());
        QCOMPARE(FormHelpContext(table), 41040);
        const QPoint offset = table->frameGeometry().center() - mainWindow.frameGeometry().center();
        QVERIFY2(offset.manhattanLength() <= 4, qPrintable(QStringLiteral("%1, %2").arg(offset.x()).arg(offset.y())));
    }

    void wheelAnywhereInTheWindowSizesTheDice_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("playfield") << "DXDrawPlayfield";
        QTest::newRow("score field") << "DynScoreSubPanelField01";
        QTest::newRow("background selector") << "ComboBoxTable";
        QTest::newRow("value table button") << "ButtonSettings";
    }

    void wheelAnywhereInTheWindowSizesTheDice()
    {
        QFETCH(QString, control);
        GameFixture game;
        TFormQuintorGameMain &window = game.Open({"Anna", "Bert"}, 1);
        QWidget *target = window.findChild<QWidget *>(control);
        QVERIFY(target);
        const int size = game.Engine().Dice()[0].Size();
        const int background = window.BackgroundSelector()->currentIndex();
        const QPointF at = target->rect().center();
        // One notch down, −120, at the control's centre, given in both local and global
        // coordinates.
        QWheelEvent down(at, target->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&down);  // only the mouse's own wheel events travel up to the window
        // Sent through notify, so the application's event filters and propagation act as they
        // would for a real wheel event.
        qApp->notify(target, &down);
        QCOMPARE(game.Engine().Dice()[0].Size(), size - 3);
        // The wheel over the selector must not change the background choice.
        QCOMPARE(window.BackgroundSelector()->currentIndex(), background);
    }

    void dataFolderThatCannotBeCreatedRefusesTheStart()
    {
        QTemporaryDir dir;
        // A plain file named Dokumente stands where a folder would be needed, so nothing below
        // that path can be created.
        QFile blocker(dir.filePath("Dokumente"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString folder = dir.filePath("Dokumente/Quintor/");
        try {
            // Constructing the window must throw; reaching the next line fails the test.
            TFormQuintorGameMain window(nullptr, folder, QStringLiteral(QUINTOR_PROGRAM_DIR));
            QFAIL("the window was created");
        } catch (const EGameStartError &error) {
            QCOMPARE(error.Message(), QStringLiteral("Der Datenordner %1 kann nicht angelegt werden.").arg(folder));
        }
        // No top-level widget may be left visible by the failed start.
        for (const QWidget *top : QApplication::topLevelWidgets())
            QVERIFY2(!top->isVisible(), qPrintable(top->objectName()));
    }

    void wholeGamesArePlayedOnScreen_data()
    {
        QTest::addColumn<int>("players");
        QTest::addColumn<int>("columns");
        QTest::newRow("three players, one column") << 3 << 1;
        QTest::newRow("two players, two columns") << 2 << 2;
        QTest::newRow("four players, four columns") << 4 << 4;
    }

    void wholeGamesArePlayedOnScreen()
    {
        QFETCH(int, players);
        QFETCH(int, columns);
        GameFixture game;
        TFormQuintorGameMain &window = game.Open(QStringList{"Anna", "Bert", "Carl", "Dora"}.mid(0, players), columns);
        // Every question is accepted, covering the strike questions that come when a field is
        // offered nothing.
        game.Modal.AcceptAll();  // strike questions
        int entries = 0;
        // The limit of 1000 stops a game that never ends; the ceremony's result panel showing
        // marks the end.
        while (!game.Result().isVisible() && entries < 1000) {
            game.Throw();
            game.ClickFirstOpenField();
            ++entries;
        }
        // 13 entries per column: 3 × 1 × 13 = 39, 2 × 2 × 13 = 52 and 4 × 4 × 13 = 208.
        QCOMPARE(entries, 13 * players * columns);
        QVERIFY(game.Engine().GameOver());
        QVERIFY(game.Result().isVisible());
        QVERIFY(QFile::exists(window.ReportFileName()));
        // Hauptmenü records the game: result 1, Stats.ini names the report file, and Gamecount
        // reads 2 after this one recorded game.
        game.Click(game.Result().ButtonMainMenue());
        QCOMPARE(window.result(), 1);
        QCOMPARE(game.Stat("1", "GameReport"), QFileInfo(window.ReportFileName()).fileName());
        QCOMPARE(game.Gamecount(), 2);
    }

    // Space, the dice keys, the arrows and Return only: no click from start to ceremony.
    void wholeGamesArePlayedWithTheKeyboard_data()
    {
        QTest::addColumn<int>("players");
        QTest::addColumn<int>("columns");
        QTest::newRow("two players, one column") << 2 << 1;
        QTest::newRow("one player, two columns") << 1 << 2;
    }

    void wholeGamesArePlayedWithTheKeyboard()
    {
        QFETCH(int, players);
        QFETCH(int, columns);
        GameFixture game;
        TFormQuintorGameMain &window = game.Open(QStringList{"Anna", "Bert"}.mid(0, players), columns);
        // J answers each strike question through the keyboard.
        game.Modal.PressAll(Qt::Key_J);  // strike questions
        int turns = 0;
        while (!game.Result().isVisible() && turns < 200) {
            game.Keys(QStringLiteral("S1S"));  // two throws, the leftmost die held
            // Nothing offered: the first arrow selects the first open field;
            // otherwise it moves the frame off the best offer, in alternate turns into the next column.
            game.Key(turns % 2 ? Qt::Key_Right : Qt::Key_Down);
            // An arrow always leaves a field selected, so the following Return enters something.
            QVERIFY(game.GameKeys().FieldSelected());
            game.Key(Qt::Key_Return);
            ++turns;
        }
        // 13 turns per column: two players with one column and one player with two columns both
        // give 26.
        QCOMPARE(turns, 13 * players * columns);
        QVERIFY(game.Engine().GameOver());
        QVERIFY(QFile::exists(window.ReportFileName()));
        // From the ceremony on the keys are the result panel's own: Return is "&Hauptmenü".
        game.Key(Qt::Key_Return);
        QCOMPARE(window.result(), 1);
        QCOMPARE(game.Gamecount(), 2);
    }

    // Each key does what a click does, sample included; "" means silence.
    // Controls whose caption is a picture, a sign or nothing name what they
    // are and which key does what a click does.
    void keyedControlsNameThemselvesAndTheirKeys_data()
    {
        QTest::addColumn<TLocate>("locate");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        // These build locators that run only once the test has opened a window, since data rows
        // are made before any window exists.
        const auto widget = [](const char *name) {
            return TLocate([name](TFormQuintorGameMain &w) { return Accessible(w.findChild<QWidget *>(name)); });
        };
        const auto item = [](const char *name, int child) {
            return TLocate([name, child](TFormQuintorGameMain &w) { return Accessible(w.findChild<QWidget *>(name), child); });
        };
        QTest::newRow("value table") << widget("ButtonSettings") << int(QAccessible::Button) << "Wertetabelle" << "F2";
        QTest::newRow("background") << widget("ComboBoxTable") << int(QAccessible::ComboBox) << "Spielfeld" << "Alt+F";
        QTest::newRow("sound") << item("StatusBarMain", 3) << int(QAccessible::CheckBox) << "Ton" << "F5";
        QTest::newRow("cup animation") << item("StatusBarMain", 4) << int(QAccessible::CheckBox) << "Becheranimation" << "F6";
        QTest::newRow("dice animation") << item("StatusBarMain", 5) << int(QAccessible::CheckBox) << "Würfelanimation" << "F7";
        // Child 0 of the playfield is the cup and child 3 the third die from the left; the cup's
        // name counts the throws left.
        QTest::newRow("cup") << item("DXDrawPlayfield", 0) << int(QAccessible::Button) << "Becher: noch 3 Würfe" << "Leertaste";
        QTest::newRow("die") << item("DXDrawPlayfield", 3) << int(QAccessible::CheckBox) << "Würfel 3: im Becher" << "Taste 3";
        QTest::newRow("give up") << widget("DynImageDelete0") << int(QAccessible::Graphic) << "Aufhören: Anna" << "Entf";
    }

    void keyedControlsNameThemselvesAndTheirKeys()
    {
        QFETCH(TLocate, locate);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, key);
        GameFixture game;
        // The window is opened here and handed straight to the row's locator.
        QAccessibleInterface *control = locate(game.Open({"Anna", "Bert"}, 1));
        QVERIFY(control);
        QCOMPARE(int(control->role()), role);
        // A combo box says its value on Linux; its label says what it is.
        const auto labels = control->relations(QAccessible::Label);
        // For a combo box with a label relation, the label's name is used with its & and :
        // removed; every other control is compared by its own name.
        const QString named = role == QAccessible::ComboBox && !labels.isEmpty()
            ? labels.first().first->text(QAccessible::Name).remove(QLatin1Char('&')).remove(QLatin1Char(':'))
            : control->text(QAccessible::Name);
        QCOMPARE(named, name);
        // The key only has to appear somewhere in the description.
        QVERIFY2(control->text(QAccessible::Description).contains(key), qPrintable(control->text(QAccessible::Description)));
    }

    // The keys of the controls beyond the game keys do what their clicks do;
    // the switches' check boxes follow.
    void keysReachTheSelectorTheValueTableAndTheSwitches()
    {
        GameFixture game;
        TFormQuintorGameMain &window = game.Open({"Anna"}, 1);
        Activate(window);
        Press(window, Qt::Key_F2);
        // F2 opens the value table. It is hidden again and the window re-activated, so the
        // following keys reach the game window.
        QTRY_VERIFY(window.ValueTable()->isVisible());
        window.ValueTable()->hide();
        Activate(window);
        // Each switch lists its key, its status-bar panel, a reader of its setting and the value
        // meaning off: 1, 3 and 5.
        const struct {
            Qt::Key Key;
            int Panel;
            std::function<int()> Value;
            int Off;
        } switches[] = {
            {Qt::Key_F5, TGameStatusBar::SoundPanel, [&] { return window.Settings().Sound(); }, 1},
            {Qt::Key_F6, TGameStatusBar::CupPanel, [&] { return window.Settings().AnimateCup(); }, 3},
            {Qt::Key_F7, TGameStatusBar::DicePanel, [&] { return window.Settings().AnimateDice(); }, 5},
        };
        for (const auto &s : switches) {
            // One press changes the setting. The panel's check box is checked exactly when the
            // value differs from its off value. A second press restores the value, so each switch
            // leaves the settings as written.
            const int before = s.Value();
            Press(window, s.Key);
            QVERIFY(s.Value() != before);
            QCOMPARE(Accessible(window.StatusBar(), s.Panel)->state().checked, s.Value() != s.Off);
            Press(window, s.Key);
            QCOMPARE(s.Value(), before);
        }
        Press(window, Qt::Key_F, Qt::AltModifier);
        // Alt+F moves the focus to the background selector; polled because the focus change
        // arrives through events.
        QTRY_COMPARE(QApplication::focusWidget(), window.BackgroundSelector());
    }

    // The cup and the dice through the accessibility layer alone: a throw,
    // the dice as they lie from the left, a hold and a release, the last throw.
    void cupAndDiceAreReadAndPlayedThroughTheirActions()
    {
        GameFixture game;
        TFormQuintorGameMain &window = game.Open({"Anna"}, 1);
        QWidget *surface = window.Surface();
        QAccessibleInterface *playfield = Accessible(surface);
        QCOMPARE(playfield->role(), QAccessible::Canvas);
        // Seven children: the cup at 0, the dice at 1 to 5, and one more.
        QCOMPARE(playfield->childCount(), 7);
        QAccessibleInterface *cup = playfield->child(0);
        // Pressing the cup uses a throw at once, before the dice settle.
        DoAction(cup, QAccessibleActionInterface::pressAction());
        QCOMPARE(game.Engine().ThrowsUsed(), 1);
        game.Settle();
        QCOMPARE(cup->text(QAccessible::Name), QStringLiteral("Becher: noch 2 Würfe"));
        // order[n − 1] is the engine index of the nth die from the left, so child n names that
        // die.
        const std::array<int, 5> order = DiceInTableOrder(game.Engine().Dice());
        for (int n = 1; n <= 5; ++n) {
            const TDice &die = game.Engine().Dice()[static_cast<std::size_t>(order[static_cast<std::size_t>(n - 1)])];
            QAccessibleInterface *item = playfield->child(n);
            QCOMPARE(item->text(QAccessible::Name), QStringLiteral("Würfel %1: %2").arg(n).arg(FaceWord(die.Face())));
            QVERIFY(item->state().checkable && !item->state().checked && !item->state().disabled);
            // Where the die lies, for a screen magnifier and a pointer.
            QVERIFY(item->rect().contains(surface->mapToGlobal(QPoint(die.X(), die.Y()))));
        }
        QAccessibleInterface *third = playfield->child(3);
        // Toggling holds the third die from the left; toggling again releases it.
        DoAction(third, QAccessibleActionInterface::toggleAction());
        QCOMPARE(game.Engine().Dice()[static_cast<std::size_t>(order[2])].State(), int(TDice::dsHeld));
        QVERIFY(third->state().checked);
        QVERIFY(third->text(QAccessible::Name).endsWith(QStringLiteral(", gehalten")));
        DoAction(third, QAccessibleActionInterface::toggleAction());
        QVERIFY(!third->state().checked);
        // Two more throws use the last two of three, after which the cup says no throw is left and
        // is disabled.
        for (int i = 0; i < 2; ++i) {
            DoAction(cup, QAccessibleActionInterface::pressAction());
            game.Settle();
        }
        QCOMPARE(cup->text(QAccessible::Name), QStringLiteral("Becher: kein Wurf mehr"));
        QVERIFY(cup->state().disabled);
    }

    // The board as a table: every field a cell naming its row, its player and
    // what it holds or offers; the keyboard's frame; entering by the cell's action.
    void boardReadsAsCellsAndEntersByTheirAction_data()
    {
        QTest::addColumn<bool>("showHint");
        QTest::newRow("values shown") << true;
        QTest::newRow("values hidden") << false;
    }

    void boardReadsAsCellsAndEntersByTheirAction()
    {
        QFETCH(bool, showHint);
        GameFixture game;
        TFormQuintorGameMain &window = game.Open({"Anna", "Bert"}, 1, false, showHint);
        QAccessibleInterface *board = Accessible(window.findChild<QWidget *>("PanelScores"));
        QCOMPARE(board->role(), QAccessible::Table);
        // 19 cells per player column, two players.
        QCOMPARE(board->childCount(), 19 * 2);
        // Finds a cell by the start of its name: row caption, comma, player name and colon.
        // Returns null when no cell matches.
        const auto cell = [&](int column, int row) -> QAccessibleInterface * {
            for (int i = 0; i < board->childCount(); ++i)
                if (board->child(i)->text(QAccessible::Name).startsWith(
                        game.Engine().PlayerColumn(column, 0).Rows(row).Caption.trimmed() + QStringLiteral(", ")
                        + game.Engine().Players()[column].Name() + QLatin1Char(':')))
                    return board->child(i);
            return nullptr;
        };
        QCOMPARE(cell(0, Row::Chance)->text(QAccessible::Name), QStringLiteral("Chance, Anna: offen"));
        QCOMPARE(cell(1, 23)->text(QAccessible::Name), QStringLiteral("= Gesamt, Bert: 0"));
        // Read as a table too: rows with their captions, columns with their players.
        QAccessibleTableInterface *table = board->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 19);
        QCOMPARE(table->columnCount(), 2);
        QCOMPARE(table->columnDescription(1), QStringLiteral("Bert"));
        // Table row 15 is the Chance row; cellAt and the cell's own row and column indices must
        // agree on it.
        QCOMPARE(table->rowDescription(15), QStringLiteral("Chance"));
        QCOMPARE(table->cellAt(15, 0), cell(0, Row::Chance));
        QCOMPARE(cell(1, Row::Chance)->tableCellInterface()->rowIndex(), 15);
        QCOMPARE(cell(1, Row::Chance)->tableCellInterface()->columnIndex(), 1);
        // A keyboard throw, so the frame may be placed on the best offer.
        game.Keys("S");
        const int chance = game.Engine().PlayerColumn(0, 0).Rows(Row::Chance).MoveValue;
        // With hints, "bietet" and the offered value follow "offen"; without hints, the name
        // mentions no offer.
        QCOMPARE(cell(0, Row::Chance)->text(QAccessible::Name).startsWith(
                     showHint ? QStringLiteral("Chance, Anna: offen, bietet %1").arg(chance) : QStringLiteral("Chance, Anna: offen")),
                 true);
        QCOMPARE(cell(0, Row::Chance)->text(QAccessible::Name).contains(QStringLiteral("bietet")), showHint);
        // Cells of the player not on turn carry no actions.
        QVERIFY(cell(1, Row::Chance)->actionInterface()->actionNames().isEmpty());  // not Bert's turn
        // The frame stands on the best offer after a keyboard throw.
        int framed = 0;
        for (int i = 0; i < board->childCount(); ++i)
            framed += board->child(i)->text(QAccessible::Name).endsWith(QStringLiteral(", im Rahmen")) ? 1 : 0;
        // Exactly one cell says it is framed while the frame shows, and none when it does not.
        QCOMPARE(framed, game.FrameShown() ? 1 : 0);
        // The press action enters like a click: the value is stored, the cell's name shows it, and
        // Bert is on turn.
        DoAction(cell(0, Row::Chance), QAccessibleActionInterface::pressAction());
        QCOMPARE(game.Engine().PlayerColumn(0, 0).Rows(Row::Chance).Value, chance);
        QCOMPARE(cell(0, Row::Chance)->text(QAccessible::Name), QStringLiteral("Chance, Anna: %1").arg(chance));
        QCOMPARE(game.Engine().CurrentPlayer(), 1);
    }

    // What happens is said in one text per handler, through the playfield's
    // live notification.
    void announcerSaysThrowHoldEntryAndNextPlayer()
    {
        GameFixture game;
        TFormQuintorGameMain &window = game.Open({"Anna", "Bert"}, 1);
        TGameAnnouncer &announcer = *window.Announcer();
        // Polled, because an announcement may arrive after the call that causes it.
        QTRY_COMPARE(announcer.Said().value(0), QStringLiteral("Anna ist am Zug."));
        game.Keys("S");
        // Each event adds exactly one text: the start, the throw, the hold, the entry with the
        // next player, then Bert's throw and Bert's entry.
        QTRY_COMPARE(announcer.Said().size(), 2);
        QCOMPARE(announcer.Said().last(), ThrowWords(game.Engine()) + QStringLiteral(", noch 2 Würfe."));
        // "Geworfen: " followed by five faces from 1 to 6, separated by a comma and a space.
        QVERIFY(QRegularExpression(QStringLiteral("^Geworfen: [1-6](, [1-6]){4}, noch 2 Würfe.$"))
                    .match(announcer.Said().last()).hasMatch());
        game.Keys("1");
        QTRY_COMPARE(announcer.Said().size(), 3);
        const std::array<int, 5> order = DiceInTableOrder(game.Engine().Dice());
        // The first die key holds the leftmost die, and the announcement names its face.
        const int face = game.Engine().Dice()[static_cast<std::size_t>(order[0])].Face();
        QCOMPARE(announcer.Said().last(), QStringLiteral("Würfel 1: %1, gehalten.").arg(FaceWord(face)));
        const int chance = game.Engine().PlayerColumn(0, 0).Rows(Row::Chance).MoveValue;
        // Entered through the engine, not by a click; one text says both the entry and who is on
        // turn next.
        game.Engine().ChooseField(0, Row::Chance);
        QTRY_COMPARE(announcer.Said().size(), 4);
        QCOMPARE(announcer.Said().last(), QStringLiteral("Anna trägt %1 Punkte bei Chance ein. Bert ist am Zug.").arg(chance));
        // The playfield's live item carries the latest text.
        QAccessibleInterface *live = Accessible(window.Surface(), TPlayfieldItems::LiveItem);
        QCOMPARE(live->role(), QAccessible::Notification);
        QCOMPARE(live->text(QAccessible::Name), announcer.Said().last());
        game.Keys("S");
        QTRY_COMPARE(announcer.Said().size(), 5);
        game.Engine().ChooseField(1, Row::Chance);
        // Bert's Chance value is not known here, so the regex below accepts any number.
        QTRY_VERIFY2(announcer.Said().size() == 6, qPrintable(announcer.Said().join(QLatin1Char('|'))));
        QVERIFY2(QRegularExpression(QStringLiteral("^Bert trägt \\d+ Punkte bei Chance ein. Anna ist am Zug.$"))
                     .match(announcer.Said().last()).hasMatch(), qPrintable(announcer.Said().last()));
    }

    // A computer's moves are said with its name: the throw, a hold, the entry.
    void announcerNamesTheComputerInItsMoves()
    {
        // No window: the engine runs with a fake host, and the announcer listens to the engine
        // directly.
        FakeTurnHost host;
        QList<TPlayer> players = playersNamed({"Bert", "Anna"});
        // Bert, seated first, is made a computer player.
        players[0].SetComputer(2);
        TTavolexSettings rules;
        rules.SetDiceCount(3);
        TTurnEngine engine(host, rules, players);
        engine.SetTableSize(900, 600);
        TGameAnnouncer announcer(engine);
        engine.StartGame();
        // Highlighting the player on turn produces the first announcement.
        engine.HighlightCurrentPlayer();
        QTRY_COMPARE(announcer.Said(), QStringList{"Bert (Computer) ist am Zug."});
        QVERIFY(engine.ClickCup());
        // Without frames, the throw is rolled to rest and evaluated by these two calls.
        engine.RollToRest();
        engine.EvaluateIfPending();
        QTRY_COMPARE(announcer.Said().size(), 2);
        QCOMPARE(announcer.Said().last(), QStringLiteral("Bert: ") + ThrowWords(engine) + QStringLiteral(", noch 2 Würfe."));
        // The leftmost die by engine index; ClickDie holds it.
        const int leftmost = DiceInTableOrder(engine.Dice())[0];
        QVERIFY(engine.ClickDie(leftmost));
        QTRY_COMPARE(announcer.Said().size(), 3);
        QCOMPARE(announcer.Said().last(), QStringLiteral("Bert: Würfel 1: %1, gehalten.")
                                              .arg(FaceWord(engine.Dice()[static_cast<std::size_t>(leftmost)].Face())));
        const int chance = engine.PlayerColumn(0, 0).Rows(Row::Chance).MoveValue;
        // Entered without a question. The entry text already starts with the name, without the
        // "Bert: " prefix of the throw and hold texts.
        engine.ChooseFieldUnasked(0, Row::Chance);
        QTRY_COMPARE(announcer.Said().size(), 4);
        QCOMPARE(announcer.Said().last(), QStringLiteral("Bert trägt %1 Punkte bei Chance ein. Anna ist am Zug.").arg(chance));
    }

    // The coach's answer is said as it is shown, its lines as sentences.
    void coachsHintIsSaid()
    {
        GameFixture game;
        TFormQuintorGameMain &window = game.Open({"Anna"}, 1);
        TCoachPanel &coach = *window.Assist()->Coach();
        // Each line break in the coach's text becomes ". " when said. Example: lines "A" and "B"
        // are said as "Tipp: A. B".
        coach.ShowHint();
        QTRY_VERIFY(window.Announcer()->Said().last().startsWith(QStringLiteral("Tipp: ")));
        QCOMPARE(window.Announcer()->Said().last(),
                 QStringLiteral("Tipp: ") + coach.Text().replace(QLatin1Char('\n'), QStringLiteral(". ")));
    }

    // The ceremony hides the playfield that had the focus: its first button
    // takes it, and Tab walks the buttons in the order they stand.
    void ceremonyHandsTheFocusToItsButtonsInTheirOrder()
    {
        GameFixture game;
        TFormQuintorGameMain &window = game.Open({"Anna"}, 1);
        Activate(window);
        // A game ended with 10 points shows the ceremony; events are processed so the focus can
        // move to its first button.
        game.Finish({10});
        QCoreApplication::processEvents();
        TResultPanel &result = game.Result();
        // Replay, report, quit and main menu, in the order they stand on screen.
        const QList<QPushButton *> buttons{result.ButtonReplay(), result.ButtonPrint(), result.ButtonQuit(),
                                           result.ButtonMainMenue()};
        QCOMPARE(QApplication::focusWidget(), buttons.first());
        for (int i = 1; i < buttons.size(); ++i) {
            const QPoint before = buttons[i - 1]->mapTo(&window, QPoint(0, 0));
            const QPoint now = buttons[i]->mapTo(&window, QPoint(0, 0));
            // Each button lies lower than the previous one, or on the same row further right.
            QVERIFY2(now.y() > before.y() || (now.y() == before.y() && now.x() > before.x()),
                     qPrintable(buttons[i]->text()));
            // Tab must move the focus to exactly the next button in that order.
            Press(window, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), buttons[i]);
        }
    }

    void keysSoundAndActLikeTheirClicks_data()
    {
        QTest::addColumn<QString>("before");  // keys pressed with the sound off
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("sample");
        QTest::addColumn<int>("throwsUsed");
        QTest::addColumn<int>("held");
        QTest::newRow("die key before the first throw") << "" << int(Qt::Key_1) << "False_Game" << 0 << 0;
        QTest::newRow("die key on a lying die") << "S" << int(Qt::Key_3) << "KlickDice" << 1 << 1;
        QTest::newRow("die key on a held die") << "S3" << int(Qt::Key_3) << "KlickDice" << 1 << 0;
        QTest::newRow("die key while the dice roll") << "s" << int(Qt::Key_2) << "False_Game" << 1 << 0;
        QTest::newRow("Space while the dice roll") << "s" << int(Qt::Key_Space) << "False_Game" << 1 << 0;
        // One throw, then all five dice held, so Space is expected to make no sound.
        QTest::newRow("Space with all dice held") << "S12345" << int(Qt::Key_Space) << "" << 1 << 5;
        // Three settled throws use every throw.
        QTest::newRow("Space with no throw left") << "SSS" << int(Qt::Key_Space) << "False_Game" << 3 << 0;
    }

    void keysSoundAndActLikeTheirClicks()
    {
        QFETCH(QString, before);
        QFETCH(int, key);
        QFETCH(QString, sample);
        QFETCH(int, throwsUsed);
        QFETCH(int, held);
        GameFixture game;
        // Without hints no frame is placed, so Return is the throw.
        TFormQuintorGameMain &window = game.Open({"Anna"}, 1, false, false);
        game.Keys(before);
        // Sound is switched on only for the key under test, 0 differing from the off value 1, so
        // Playing lists that one sample alone.
        window.Settings().SetSound(0);
        game.Key(key);
        QCOMPARE(game.Playing(), sample.isEmpty() ? QStringList{} : QStringList{sample});
        QCOMPARE(game.Engine().ThrowsUsed(), throwsUsed);
        // 5 − DiceInCup is the number of dice held out of the cup.
        QCOMPARE(5 - game.Engine().DiceInCup(), held);
        window.Settings().SetSound(1);
        // Sound off again and every sample stopped, so nothing keeps playing into the next test.
        game.Window->Sounds()->StopAllSounds();
    }

    void diceKeysCountFromTheLeftAsTheDiceLie()
    {
        GameFixture game;
        game.Open({"Anna"}, 1);
        game.Keys(QStringLiteral("S"));
        const auto &dice = game.Engine().Dice();
        int lastX = -1;
        for (int n = 1; n <= 5; ++n) {
            std::array<int, 5> before{};
            // The states before the key. Afterwards exactly one die must have changed, and it must
            // be held.
            for (std::size_t i = 0; i < 5; ++i)
                before[i] = dice[i].State();
            game.Key(Qt::Key_0 + n);
            int held = -1;
            for (std::size_t i = 0; i < 5; ++i)
                if (dice[i].State() != before[i]) {
                    QCOMPARE(held, -1);  // one die per key
                    QCOMPARE(dice[i].State(), int(TDice::dsHeld));
                    held = static_cast<int>(i);
                }
            QVERIFY(held >= 0);
            // X never decreases from key 1 to key 5.
            QVERIFY2(dice[static_cast<std::size_t>(held)].X() >= lastX, "keys count from the left");
            lastX = dice[static_cast<std::size_t>(held)].X();
        }
        QVERIFY(game.Engine().AllDiceHeld());
    }

    void diceNumbersShowBesideTheDiceOnlyWhileTheKeyboardIsUsed()
    {
        GameFixture game;
        TFormQuintorGameMain &window = game.Open({"Anna"}, 1);
        game.Throw();  // by mouse: no numbers
        game.Frame();
        // copy() keeps this frame's pixels while the surface goes on drawing.
        const QImage plain = window.Surface()->Frame().copy();
        // An arrow key puts the keyboard in use, which shows the numbers.
        game.Key(Qt::Key_Up);
        QVERIFY(game.Playfield().ShowDiceNumbers());
        game.Frame();
        const QImage numbered = window.Surface()->Frame().copy();
        // Every changed pixel lies beside a die, on none of them.
        int changed = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x) {
                if (plain.pixel(x, y) == numbered.pixel(x, y))
                    continue;
                ++changed;
                bool besideADie = false;
                for (const TDice &die : game.Engine().Dice()) {
                    // A die's square is centred on its X and Y, with its size as the side.
                    const QRect square(die.X() - die.Size() / 2, die.Y() - die.Size() / 2, die.Size(), die.Size());
                    QVERIFY2(!square.contains(x, y), qPrintable(QStringLiteral("%1,%2 on a die").arg(x).arg(y)));
                    // Beside means within 24 pixels of some die's square.
                    besideADie = besideADie || square.adjusted(-24, -24, 24, 24).contains(x, y);
                }
                QVERIFY2(besideADie, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        // More than 100 changed pixels, that is more than 20 per die on average.
        QVERIFY(changed > 5 * 20);
        // A mouse press gives the table back its mouse look.
        QTest::mousePress(window.Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QVERIFY(!game.GameKeys().InUse());
        game.Frame();
        // The frame must match the plain one exactly.
        QCOMPARE(window.Surface()->Frame(), plain);
    }

    // The last throw offers nothing: the frame stands on the coach's strike
    // and Return strikes it as a click would (no question: nothing was offered).
    void returnStrikesAfterALastThrowWithoutOffers()
    {
        GameFixture game;
        game.Open({"Anna", "Bert"}, 1);
        // Waits up to 120000 ms for the strategy.
        QVERIFY(QTest::qWaitFor([&] { return game.Window->Assist()->StrategyReady(); }, 120000));
        // Open are the sixes and the Quintor: the Quintor is the far cheaper strike.
        TTavolex &column = game.Engine().PlayerColumn(0, 0);
        // Zeros in eleven rows leave only rows 6 and 17 open.
        for (int row : {1, 2, 3, 4, 5, 12, 13, 14, 15, 16, 18})
            column.Enter(row, 0);
        // Two throws are settled and a third is started; frames run until the dice lie, before
        // they are evaluated.
        game.Keys(QStringLiteral("SS"));
        game.Key(Qt::Key_Space);
        for (int i = 0; i < 2000 && game.Engine().Phase() != TurnPhase::Lying; ++i)
            game.Frame();
        // The faces are forced to 1 1 2 3 4 before evaluation: no six appears, so neither open row
        // is offered anything.
        const auto faces = throwOf(QStringLiteral("1 1 2 3 4"));
        for (std::size_t i = 0; i < 5; ++i)
            game.Engine().Dice()[i].SetFace(faces[i]);
        game.Frame();  // evaluates
        QVERIFY(game.Engine().ThrowEvaluated());
        QCOMPARE(game.Engine().ThrowsLeft(), 0);
        QVERIFY(game.FrameOn(0, Row::Quintor));
        // A J answer is armed anyway. Texts staying empty shows that no question came; the unused
        // answerer is removed with the fixture.
        game.Modal.Press(Qt::Key_J);
        game.Key(Qt::Key_Return);
        QCOMPARE(game.Modal.Texts, QStringList{});
        QVERIFY(!column.IsOpen(Row::Quintor));
        QVERIFY(column.Rows(Row::Quintor).Struck);
        QCOMPARE(game.Engine().CurrentPlayer(), 1);
    }

    // A die's number stays beside its own die: never on another die, another
    // number or off the table.
    void diceNumbersKeepOffOtherDice_data()
    {
        QTest::addColumn<QList<QRect>>("dice");  // die 0 first; its number is checked below
        QTest::addColumn<QPoint>("place");       // where die 0's number goes
        // The die covers x and y 100 to 159, so its right and bottom edges are at 160; each number
        // is 14 × 18.
        const QRect die(100, 100, 60, 60);
        // The number goes 4 pixels right of the die: x = 160 + 4 = 164, top aligned at 100.
        QTest::newRow("alone: beside the top right corner") << QList<QRect>{die} << QPoint(164, 100);
        // Right is taken by another die, so it goes 4 pixels left: x = 100 − 4 − 14 = 82.
        QTest::newRow("a die at the right: the top left corner")
            << QList<QRect>{die, QRect(166, 80, 60, 60)} << QPoint(82, 100);
        // Both upper sides are taken: bottom aligned, y = 160 − 18 = 142, on the right at x 164.
        QTest::newRow("dice at both sides: beside the lower right corner")
            << QList<QRect>{die, QRect(166, 60, 60, 60), QRect(34, 60, 60, 60)} << QPoint(164, 142);
        // Both sides are taken at the die's height: above it at y = 100 − 4 − 18 = 78, right
        // aligned at x = 160 − 14 = 146.
        QTest::newRow("dice all round the sides: above")
            << QList<QRect>{die, QRect(166, 100, 60, 60), QRect(34, 100, 60, 60)} << QPoint(146, 78);
        // Right of the die would reach 836 + 60 + 4 + 14 = 914, beyond the table's 900, so it goes
        // left: 836 − 4 − 14 = 818.
        QTest::newRow("at the table's right edge") << QList<QRect>{QRect(836, 100, 60, 60)} << QPoint(818, 100);
    }

    void diceNumbersKeepOffOtherDice()
    {
        QFETCH(QList<QRect>, dice);
        QFETCH(QPoint, place);
        // Slots beyond the given dice stay empty QRects; the checks below expect empty places for
        // them.
        std::array<QRect, 5> squares{};
        for (int i = 0; i < dice.size(); ++i)
            squares[static_cast<std::size_t>(i)] = dice[i];
        const QRect table(0, 0, 900, 600);
        const std::array<QRect, 5> places = DiceNumberPlaces(squares, QSize(14, 18), table);
        QCOMPARE(places[0], QRect(place, QSize(14, 18)));
        for (int i = 0; i < 5; ++i) {
            const QRect &number = places[static_cast<std::size_t>(i)];
            // A place is empty exactly for the unused slots.
            QCOMPARE(number.isEmpty(), i >= dice.size());
            if (number.isEmpty())
                continue;
            QVERIFY(table.contains(number));
            for (int j = 0; j < 5; ++j) {
                // No number may touch any die, nor any other die's number.
                QVERIFY2(!number.intersects(squares[static_cast<std::size_t>(j)]), qPrintable(QStringLiteral("%1 on die %2").arg(i).arg(j)));
                QVERIFY(j == i || !number.intersects(places[static_cast<std::size_t>(j)]));
            }
        }
    }

    // A long name in a column header ends in "…" left of the give-up icon.
    void longNamesInTheHeaderAreElidedBesideTheGiveUpIcon()
    {
        GameFixture game;
        const QString name = QStringLiteral("Adalbert-Maximilian von Hohenzollern");
        TFormQuintorGameMain &window = game.Open({name, "Bert"}, 1);
        auto *header = window.findChild<QLabel *>(QStringLiteral("DynLabelTop0"));
        auto *icon = window.findChild<QLabel *>(QStringLiteral("DynImageDelete0"));
        QVERIFY(header && icon && icon->isVisible());
        QVERIFY2(header->text().endsWith(QStringLiteral("…")), qUtf8Printable(header->text()));
        // chopped(1) drops the "…"; what is left must be the start of the full name.
        QVERIFY(name.startsWith(header->text().chopped(1)));
        QVERIFY(header->toolTip().contains(name));
        // Moved into the header's parent coordinates, the same system as the icon's geometry.
        const QRect text = NameBounds(header).translated(header->pos());
        QVERIFY(!text.isEmpty());
        QVERIFY2(!text.intersects(icon->geometry()), "the icon covers the name");
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("DynLabelTop1"))->text(), QStringLiteral("Bert"));
        // Not bold once the turn has passed: the name is fitted again.
        game.Modal.Press(Qt::Key_J);
        game.Throw();
        game.ClickFirstOpenField();
        QCOMPARE(game.Engine().CurrentPlayer(), 1);
        QVERIFY(header->text().endsWith(QStringLiteral("…")));
        // The new elided text still fits the header's contents width in the font it now has.
        QVERIFY(QFontMetrics(header->font()).horizontalAdvance(header->text()) <= header->contentsRect().width());
    }

    // The value table closes with Escape like a dialog, and the game goes on.
    void valueTableClosesWithEscape()
    {
        GameFixture game;
        TFormQuintorGameMain &window = game.Open({"Anna"}, 1);
        game.Click(window.findChild<QPushButton *>(QStringLiteral("ButtonSettings")));
        QWidget *table = window.ValueTable();
        QVERIFY(table->isVisible());
        table->activateWindow();
        // Escape is sent through the table's own window handle.
        Press(*table, Qt::Key_Escape);
        QVERIFY(table->isHidden());
        QVERIFY(window.isVisible());
        // A result of 0 means the game window was not closed.
        QCOMPARE(window.result(), 0);
        game.Click(window.findChild<QPushButton *>(QStringLiteral("ButtonSettings")));
        QVERIFY(table->isVisible());
    }

    void focusFrameStartsOnTheBestOfferAndWalksOpenFields()
    {
        GameFixture game;
        game.Open({"Anna", "Bert"}, 1);
        game.Throw();  // by mouse
        QVERIFY(!game.FrameShown());  // not before the keyboard is used
        const TTavolex &column = game.Engine().PlayerColumn(0, 0);
        // The strict > keeps the first row among equally high offers.
        int best = -1;  // the first of the highest on the board
        for (int row : {1, 2, 3, 4, 5, 6, 12, 13, 14, 15, 16, 17, 18})
            if (best < 0 || column.Rows(row).MoveValue > column.Rows(best).MoveValue)
                best = row;
        game.Key(Qt::Key_Left);  // one column: no move, but the keyboard is in use
        QVERIFY(game.FrameOn(0, best));
        // Thirteen Up presses are enough to reach the first field from any of the 13.
        for (int i = 0; i < 13; ++i)
            game.Key(Qt::Key_Up);
        QVERIFY(game.FrameOn(0, 1));
        // Six steps down from row 1 pass rows 2 to 6 and land on the first field after them, the
        // sums and lines being skipped.
        for (int i = 0; i < 6; ++i)
            game.Key(Qt::Key_Down);
        QVERIFY2(game.FrameOn(0, Row::ThreeOfAKind), "sums and lines are skipped");
        // Return enters like a click on the field.
        const int offered = column.Rows(Row::ThreeOfAKind).MoveValue;
        game.Modal.Press(Qt::Key_J);  // a strike question if nothing is offered
        game.Key(Qt::Key_Return);
        QCOMPARE(column.Rows(Row::ThreeOfAKind).Value, offered);
        // A question comes only when ThreeOfAKind offered 0.
        QCOMPARE(game.Modal.Texts.size(), offered == 0 ? 1 : 0);
        QCOMPARE(game.Engine().CurrentPlayer(), 1);
        QVERIFY2(!game.FrameShown(), "a new turn starts without a selection");
        // The next player's frame skips the field filled before.
        game.Keys(QStringLiteral("S"));
        game.Key(Qt::Key_Up);
        // Column 1 is Bert's.
        QCOMPARE(game.GameKeys().Cursor().Column(), 1);
    }

    void promptsAnswerToJAndN_data()
    {
        QTest::addColumn<bool>("allowRedo");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("entered");
        QTest::addColumn<QString>("question");
        QTest::newRow("strike question, N") << false << int(Qt::Key_N) << false << "Wollen Sie das Feld streichen ?";
        QTest::newRow("strike question, J") << false << int(Qt::Key_J) << true << "Wollen Sie das Feld streichen ?";
        QTest::newRow("take-back, N") << true << int(Qt::Key_N) << false << "Ergebnis eintragen ?";
        QTest::newRow("take-back, J") << true << int(Qt::Key_J) << true << "Ergebnis eintragen ?";
    }

    void promptsAnswerToJAndN()
    {
        QFETCH(bool, allowRedo);
        QFETCH(int, key);
        QFETCH(bool, entered);
        QFETCH(QString, question);
        GameFixture game;
        game.Open({"Anna", "Bert"}, 1, allowRedo);
        game.Keys(QStringLiteral("S"));
        const TTavolex &column = game.Engine().PlayerColumn(0, 0);
        // A field the throw offers nothing for: clicked, it asks to strike (or to confirm).
        int row = 1;
        while (column.Rows(row).MoveValue != 0)
            ++row;
        for (int i = 0; i < 13; ++i)
            game.Key(Qt::Key_Up);
        // Steps down until the cursor reaches the target row; the exact row is checked next.
        while (game.GameKeys().Cursor().Row() < row)
            game.Key(Qt::Key_Down);
        QCOMPARE(game.GameKeys().Cursor().Row(), row);
        game.Modal.Press(static_cast<Qt::Key>(key));
        game.Key(Qt::Key_Return);
        QCOMPARE(game.Modal.Texts, QStringList{question});
        QCOMPARE(column.IsOpen(row), !entered);
        QCOMPARE(game.Engine().CurrentPlayer(), entered ? 1 : 0);
        // The frame stays on the field only when the answer left it open.
        QCOMPARE(game.FrameOn(0, row), !entered);
    }

    void deleteAsksTheGiveUpQuestion()
    {
        GameFixture game;
        TFormQuintorGameMain &window = game.Open({"Anna", "Bert", "Carl"}, 1);
        // N keeps Anna in the game; J then removes her, hides her panel and passes the turn to
        // Bert.
        game.Modal.Press(Qt::Key_N);
        game.Key(Qt::Key_Delete);
        QCOMPARE(game.Modal.Texts, QStringList{"Will Anna wirklich aufhören ?"});
        QVERIFY(game.Engine().Players()[0].InGame());
        game.Modal.Press(Qt::Key_J);
        game.Key(Qt::Key_Delete);
        QVERIFY(!game.Engine().Players()[0].InGame());
        QVERIFY(window.findChild<QWidget *>("DynScorePanel0")->isHidden());
        QCOMPARE(game.Engine().CurrentPlayer(), 1);
    }

    void abortQuestionAnswersToJAndN()
    {
        GameFixture game;
        TFormQuintorGameMain &window = game.Open({"Anna"}, 1);
        game.Keys(QStringLiteral("S"));
        game.Modal.Press(Qt::Key_N);
        window.close();
        QCOMPARE(game.Modal.Texts.size(), 1);
        // The question may continue after this opening text.
        QVERIFY(game.Modal.Texts[0].startsWith("Wollen Sie dieses Spiel abbrechen ?"));
        QVERIFY(window.isVisible());
        game.Modal.Press(Qt::Key_J);
        window.close();
        QCOMPARE(window.result(), 2);
        QVERIFY(!QFile::exists(game.Folder + "Stats.ini"));
    }

    void tabWalksThePlayerPanelsLikeClicks()
    {
        GameFixture game;
        TFormQuintorGameMain &window = game.Open({"Anna", "Bert", "Carl"}, 2);
        game.Keys(QStringLiteral("S"));
        game.Key(Qt::Key_Down);
        QVERIFY(game.FrameShown());
        // Tab goes to 1, then 2, then wraps to 0; Shift+Backtab then goes back to 2.
        const QList<int> walk{1, 2, 0, 2};
        for (int i = 0; i < walk.size(); ++i) {
            game.Key(i < 3 ? Qt::Key_Tab : Qt::Key_Backtab, i < 3 ? Qt::NoModifier : Qt::ShiftModifier);
            QCOMPARE(window.ScoreBoard()->ShownPlayer(), walk[i]);
            const bool own = walk[i] == 0;
            QCOMPARE(game.Engine().Phase(), own ? TurnPhase::Lying : TurnPhase::Viewing);
            QCOMPARE(window.findChild<QLabel *>("ImageInfo")->isVisible(), !own);
            QCOMPARE(game.FrameShown(), own);  // another player's sheet offers nothing to enter
        }
        // Viewing: Space is the silent cup band, Return enters nothing.
        game.Key(Qt::Key_Return);
        QCOMPARE(game.Engine().ThrowsUsed(), 1);
        QCOMPARE(game.Engine().CurrentPlayer(), 0);
    }

    void ceremonyRanksThePlayersOnItsPanels_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("points");
        QTest::addColumn<bool>("firstGivesUp");
        QTest::addColumn<QStringList>("panels");  // texts of panels 1-4, "" for a hidden one
        QTest::addColumn<int>("diceOnPanelOne");  // pictures at each side
        // The two players at 250 share the first panel, listed as Bert, Anna; panel 2 stays hidden
        // and Carl is third.
        QTest::newRow("250 250 180") << QStringList{"Anna", "Bert", "Carl"} << QList<int>{250, 250, 180} << false
                                     << QStringList{"1. mit jeweils 250 Punkten \r\nBert, Anna", "",
                                                    "3. mit 180 Punkten \r\nCarl", ""}
                                     << 2;
        QTest::newRow("single player") << QStringList{"Anna"} << QList<int>{17} << false
                                       << QStringList{"1. mit 17 Punkten \r\nAnna", "", "", ""} << 1;
        QTest::newRow("four equal") << QStringList{"Anna", "Bert", "Carl", "Dora"} << QList<int>{99, 99, 99, 99}
                                    << false
                                    << QStringList{"1. mit jeweils 99 Punkten \r\nDora, Carl, Bert, Anna", "", "", ""}
                                    << 4;
        // Anna gives up, so her 300 is not ranked and Carl's 140 comes first.
        QTest::newRow("a player who gave up is not ranked")
            << QStringList{"Anna", "Bert", "Carl"} << QList<int>{300, 120, 140} << true
            << QStringList{"1. mit 140 Punkten \r\nCarl", "2. mit 120 Punkten \r\nBert", "", ""} << 1;
    }

    void ceremonyRanksThePlayersOnItsPanels()
    {
        QFETCH(QStringList, names);
        QFETCH(QList<int>, points);
        QFETCH(bool, firstGivesUp);
        QFETCH(QStringList, panels);
        QFETCH(int, diceOnPanelOne);
        GameFixture game;
        TFormQuintorGameMain &window = game.Open(names, 1);
        if (firstGivesUp) {
            game.Modal.Answer(1);
            game.Click(window.findChild<QLabel *>("DynImageDelete0"));
        }
        game.Finish(points);
        for (int rank = 1; rank <= 4; ++rank) {
            // A panel shows only when the data row gives it a text.
            QCOMPARE(game.Result().WinnerPanel(rank)->isVisible(), !panels[rank - 1].isEmpty());
            if (!panels[rank - 1].isEmpty())
                QCOMPARE(game.Result().WinnerText(rank), panels[rank - 1]);
        }
        for (const char *side : {"WinnerDiceLeft1", "WinnerDiceRight1"}) {
            // The pictures on each side of the first panel number one per player named on it in
            // these rows.
            const QList<QLabel *> dice = game.Result().WinnerPanel(1)->findChildren<QLabel *>(side);
            QCOMPARE(dice.size(), diceOnPanelOne);
            for (QLabel *die : dice)
                QVERIFY(die->isVisible() && !die->pixmap().isNull());
        }
        QCOMPARE(FormHelpContext(&window), 40300);
        // Five characters, the same length as the fixed start time "14:05".
        QCOMPARE(window.EndTime().size(), 5);
        QVERIFY(game.ReportText().contains("<H4>Endstand:</H4>"));
        // The report has a "Bericht" section exactly when someone gave up.
        QCOMPARE(game.ReportText().contains("<H4>Bericht:</H4>"), firstGivesUp);

        game.Click(game.Result().ButtonMainMenue());
        QCOMPARE(window.result(), 1);
        // Whoever gave up is left out of the ranking, not out of the statistics.
        QVERIFY(game.Stat("1", "Player0").startsWith("Anna\""));
    }

    void resultPanelStaysInFrontOnResize()
    {
        GameFixture game;
        TFormQuintorGameMain &window = game.Open({"Anna", "Bert"}, 2);
        game.Finish({10, 20});
        window.resize(1100, 750);
        QCoreApplication::processEvents();
        auto *playField = window.findChild<QWidget *>("PanelDXPlayField");
        QVERIFY(game.Result().isVisible());
        // After the resize the result panel fills the playfield, the playfield sits at the origin
        // across the full width, and the board, head, surface and selector are hidden.
        QCOMPARE(game.Result().geometry(), playField->rect());
        QCOMPARE(playField->geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(playField->width(), window.width());
        QVERIFY(window.findChild<QWidget *>("PanelScoreboard")->isHidden());
        QVERIFY(window.findChild<QWidget *>("PanelHead")->isHidden());
        QVERIFY(window.Surface()->isHidden());
        QVERIFY(window.BackgroundSelector()->isHidden());
    }

    void closingAfterTheEndRecordsTheGame_data()
    {
        QTest::addColumn<QString>("button");  // empty: the window's close button
        QTest::addColumn<int>("result");
        QTest::newRow("Hauptmenü") << "ButtonMainMenue" << 1;
        QTest::newRow("Quintor beenden") << "ButtonQuit" << 3;
        QTest::newRow("Nochmal spielen") << "ButtonReplay" << 4;
        QTest::newRow("close button after the end") << "" << 2;
    }

    void closingAfterTheEndRecordsTheGame()
    {
        QFETCH(QString, button);
        QFETCH(int, result);
        GameFixture game;
        TFormQuintorGameMain &window = game.Open({"Anna", "Bert"}, 1);
        // Player2.qtp is deleted before the end; recording writes it again, which VerifyKey checks
        // at the end.
        QVERIFY(QFile::remove(game.Folder + "Player2.qtp"));
        game.Finish({40, 30});
        if (button.isEmpty())
            window.close();
        else
            game.Click(window.findChild<QPushButton *>(button));
        QCOMPARE(window.result(), result);
        QVERIFY(!window.isVisible());
        QCOMPARE(game.Stat("1", "DiceCount"), QStringLiteral("3"));
        QCOMPARE(game.Stat("1", "GameCount"), QStringLiteral("1"));
        // Twelve digits, such as 200703141953 in the report button test.
        QVERIFY(QRegularExpression("^\\d{12}$").match(game.Stat("1", "GameDate")).hasMatch());
        QCOMPARE(game.Stat("1", "Scores"), game.Engine().Rules().ExtOptions());
        QCOMPARE(game.Stat("1", "GameReport"), QFileInfo(window.ReportFileName()).fileName());
        // Each player line holds the name, the file, the score, then the 25 rows from EntryRows;
        // the unused seats 2 and 3 read NIL.
        QCOMPARE(game.Stat("1", "Player0"), "Anna\",\"Player1.qtp\",\"40\",\"" + EntryRows(40));
        QCOMPARE(game.Stat("1", "Player1"), "Bert\",\"Player2.qtp\",\"30\",\"" + EntryRows(30));
        QCOMPARE(game.Stat("1", "Player2"), QStringLiteral("NIL"));
        QCOMPARE(game.Stat("1", "Player3"), QStringLiteral("NIL"));
        QCOMPARE(game.Gamecount(), 2);
        QVERIFY(VerifyKey(game.Folder + "Player2.qtp", "PLAYER"));
        // The report shows game number 1.
        QVERIFY(game.ReportText().contains("<td align = center width = 200 >1</td>"));
    }

    // Once the ceremony has run, a window that lost the focus and got it
    // back asked the abort question at its close box, and "Ja" recorded
    // nothing: the game was lost though its report existed.
    void aFinishedGameIsRecordedOnceWhateverTookTheFocus_data()
    {
        QTest::addColumn<QString>("away");
        QTest::addColumn<QString>("close");
        // Three ways of losing the focus times two ways of closing gives six rows.
        for (const char *away : {"report in the browser", "help", "message box"})
            for (const char *close : {"close box", "Hauptmenü"})
                QTest::addRow("%s, then %s", away, close) << away << close;
    }

    void aFinishedGameIsRecordedOnceWhateverTookTheFocus()
    {
        QFETCH(QString, away);
        QFETCH(QString, close);
        GameFixture game;
        TFormQuintorGameMain &window = game.Open({"Anna", "Bert"}, 1);
        QWidget browser;  // the desktop's program for the report
        window.SetReportOpener([&browser](const QString &) {
            browser.show();
            browser.activateWindow();
        });
        Activate(window);
        game.Finish({40, 30});
        // Counting starts once the ceremony has begun.
        const TCountingWriteSteps saves;
        QStringList asked;  // an abort question is answered "Ja", as the player did
        QTimer answer;
        answer.setInterval(1);
        // Any prompt is accepted and its title recorded; the test expects none to appear.
        connect(&answer, &QTimer::timeout, this, [&asked] {
            if (auto *prompt = qobject_cast<TPrompt *>(QApplication::activeModalWidget())) {
                asked << prompt->windowTitle();
                prompt->done(TPrompt::ResultAccepted);
            }
        });
        answer.start();

        bool leftTheWindow = false;
        if (away == "report in the browser") {
            game.Click(game.Result().ButtonPrint());
            QVERIFY(QTest::qWaitForWindowActive(&browser));
            // leftTheWindow must turn true, or the focus never left the window.
            leftTheWindow = !window.isActiveWindow();
        } else if (away == "help") {
            Press(window, Qt::Key_F1);
            QVERIFY(HelpViewer());
            QWidget *viewer = HelpViewer()->window();
            QVERIFY(QTest::qWaitForWindowActive(viewer));
            leftTheWindow = !window.isActiveWindow();
            viewer->close();
        } else {
            QTimer shown;
            shown.setInterval(1);
            // A second timer waits until the message box is active, notes whether the game window
            // lost the focus, then accepts the box.
            connect(&shown, &QTimer::timeout, this, [&] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!box || !box->isActiveWindow())
                    return;
                shown.stop();
                leftTheWindow = !window.isActiveWindow();
                box->accept();
            });
            shown.start();
            // Blocks in its own loop until the timer accepts the box.
            QMessageBox::information(&window, QStringLiteral("Quintor"), QStringLiteral("Hinweis"));
        }
        QVERIFY(leftTheWindow);
        Activate(window);

        if (close == "close box")
            window.close();
        else
            game.Click(game.Result().ButtonMainMenue());
        QTRY_VERIFY(!window.isVisible());
        QCOMPARE(asked, QStringList());
        QCOMPARE(window.result(), close == "close box" ? 2 : 1);
        // A single section: the game was recorded once.
        QCOMPARE(TIniFile(game.Folder + "Stats.ini").ReadSections(), QStringList{"1"});
        QCOMPARE(game.Stat("1", "GameReport"), QFileInfo(window.ReportFileName()).fileName());
        QCOMPARE(game.Gamecount(), 2);
        // Each of the four files is saved exactly once.
        for (const char *file : {"Stats.ini", "Global.ini", "Player1.qtp", "Player2.qtp"})
            QVERIFY2(saves.Saves(file) == 1, file);
        // Exactly one report file exists.
        QCOMPARE(QDir(game.Folder).entryList({"Spiel_*"}).size(), 1);
    }

    void aWriteFailureKeepsTheWindowOpenUntilItSucceeds()
    {
        GameFixture game;
        TFormQuintorGameMain &window = game.Open({"Anna"}, 1);
        // A directory named Stats.ini stands where the file would go, so writing it fails.
        QVERIFY(QDir(game.Folder).mkdir("Stats.ini"));
        game.Finish({40});
        // The error message is answered with 0; its text must name Stats.ini, and the window stays
        // open with Gamecount still 0.
        game.Modal.Answer(0);
        game.Click(game.Result().ButtonMainMenue());
        QCOMPARE(game.Modal.Texts.size(), 1);
        QVERIFY(game.Modal.Texts[0].contains("Stats.ini"));
        QVERIFY(window.isVisible());
        QCOMPARE(game.Gamecount(), 0);
        // With the directory gone, the second click records the game and closes the window.
        QVERIFY(QDir(game.Folder).rmdir("Stats.ini"));
        game.Click(game.Result().ButtonMainMenue());
        QCOMPARE(window.result(), 1);
        QVERIFY(game.Stat("1", "Player0").startsWith("Anna"));
        QCOMPARE(game.Gamecount(), 2);
    }

    // "Bericht anzeigen" a minute after the ceremony wrote a second report
    // of the game under the new minute's name, and Stats.ini named that one.
    void reportButtonOpensTheGamesOneReport_data()
    {
        QTest::addColumn<bool>("removed");  // the report was deleted before the click
        QTest::addColumn<QString>("opened");
        QTest::newRow("report on disk") << false << "Spiel_20070314_1952.html";
        QTest::newRow("report removed since") << true << "Spiel_20070314_1953.html";
    }

    void reportButtonOpensTheGamesOneReport()
    {
        QFETCH(bool, removed);
        QFETCH(QString, opened);
        GameFixture game;
        TFormQuintorGameMain &window = game.Open({"Anna"}, 1);
        // The fixed clock, 2007-03-14 19:52, gives the report name Spiel_20070314_1952.html.
        QDateTime now(QDate(2007, 3, 14), QTime(19, 52));
        window.SetClock([&now] { return now; });
        QStringList shown;
        window.SetReportOpener([&shown](const QString &file) { shown << file; });
        game.Finish({40});
        QCOMPARE(QFileInfo(window.ReportFileName()).fileName(), QStringLiteral("Spiel_20070314_1952.html"));
        const QString written = game.ReportText();
        if (removed)
            QVERIFY(QFile::remove(window.ReportFileName()));
        // The clock moves one minute on before the report button is used.
        now = now.addSecs(60);
        game.Click(game.Result().ButtonPrint());
        game.Click(game.Result().ButtonPrint());
        // Both clicks open the same file: the existing report, or, when it was removed, a new one
        // under the new minute's name.
        QCOMPARE(shown, QStringList(2, game.Folder + opened));
        QCOMPARE(window.ReportFileName(), shown[0]);
        // Exactly one report file exists.
        QCOMPARE(QDir(game.Folder).entryList({"Spiel_*"}), QStringList{opened});
        if (!removed)
            QCOMPARE(game.ReportText(), written);
        game.Click(game.Result().ButtonMainMenue());
        QCOMPARE(game.Stat("1", "GameReport"), opened);
        // GameDate takes the advanced minute in both rows, while GameReport follows the file that
        // was opened.
        QCOMPARE(game.Stat("1", "GameDate"), QStringLiteral("200703141953"));
    }

    // Two programs on one data folder both took game number 1 at their
    // ceremonies; Stats.ini kept only the game closed second.
    void twoWindowsOnOneFolderRecordTwoGames()
    {
        GameFixture game;
        const QDateTime now(QDate(2007, 3, 14), QTime(19, 52));
        TFormQuintorGameMain &first = game.Open({"Anna"}, 1);
        first.SetClock([now] { return now; });
        // The first window is moved out of the fixture, so OpenAsWritten builds a second one on
        // the same folder.
        auto firstWindow = std::move(game.Window);
        TFormQuintorGameMain &second = game.OpenAsWritten();
        second.SetClock([now] { return now; });
        // Finish acts on the window the fixture holds, so the second window ends with 30.
        game.Finish({30});
        // The swap puts the first window back into the fixture and holds the second aside; Finish
        // then gives the first 40.
        game.Window.swap(firstWindow);
        game.Finish({40});
        QVERIFY(game.ReportText().contains("<td align = center width = 200 >1</td>"));
        const QString secondReport = second.ReportFileName();

        // The first window records first, as section 1 with 40 points; after the swap the second
        // records as section 2 with 30.
        game.Click(game.Result().ButtonMainMenue());
        game.Window.swap(firstWindow);
        game.Click(game.Result().ButtonMainMenue());
        QVERIFY(!first.isVisible() && !second.isVisible());

        QCOMPARE(TIniFile(game.Folder + "Stats.ini").ReadSections(), (QStringList{"1", "2"}));
        QVERIFY(game.Stat("1", "Player0").startsWith("Anna\",\"Player1.qtp\",\"40\""));
        QVERIFY(game.Stat("2", "Player0").startsWith("Anna\",\"Player1.qtp\",\"30\""));
        // Gamecount reads 3 after two recorded games.
        QCOMPARE(game.Gamecount(), 3);
        // The second game's report now shows the number it is filed under, under its own name.
        QCOMPARE(second.ReportFileName(), secondReport);
        QCOMPARE(game.Stat("2", "GameReport"), QFileInfo(secondReport).fileName());
        QVERIFY(game.ReportText().contains("<td align = center width = 200 >2</td>"));
        QCOMPARE(QDir(game.Folder).entryList({"Spiel_*"}).size(), 2);
        // No lock file is left behind.
        QVERIFY(!QFile::exists(game.Folder + "Quintor.lock"));
    }

    void aDataFolderLockedByAnotherProgramKeepsTheWindowOpen()
    {
        GameFixture game;
        TFormQuintorGameMain &window = game.Open({"Anna"}, 1);
        game.Finish({40});
        // tryLock(0) takes the lock at once or fails.
        QLockFile other(game.Folder + "Quintor.lock");  // another program recording
        QVERIFY(other.tryLock(0));
        // The message is answered with 0. The window stays open and nothing is recorded.
        game.Modal.Answer(0);
        game.Click(game.Result().ButtonMainMenue());
        QVERIFY(window.isVisible());
        QCOMPARE(game.Modal.Texts.size(), 1);
        QVERIFY2(game.Modal.Texts[0].startsWith("Ein anderes Quintor trägt gerade ein Spiel in"), qPrintable(game.Modal.Texts[0]));
        QVERIFY(!QFile::exists(game.Folder + "Stats.ini"));
        QCOMPARE(game.Gamecount(), 0);
        // Once the lock is released, the second click records the game and closes the window.
        other.unlock();
        game.Click(game.Result().ButtonMainMenue());
        QCOMPARE(window.result(), 1);
        QVERIFY(game.Stat("1", "Player0").startsWith("Anna"));
        QCOMPARE(game.Gamecount(), 2);
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs each private slot as a test, with
// init before each one.
QTEST_MAIN(TestGameWindow)
#include "tst_GameWindow.moc"
