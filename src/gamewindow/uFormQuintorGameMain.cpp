// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamewindow/uFormQuintorGameMain.h"

#include "dialogs/uFormQuintorGameWaitForNextPlayer.h"
#include "dialogs/uFormQuintorTempSettings.h"
#include "dialogs/uFormQuintorWait.h"
#include "gamewindow/uCoachPanel.h"
#include "gamewindow/uGameAccess.h"
#include "gamewindow/uGameAssist.h"
#include "gamewindow/uGameKeys.h"
#include "gamewindow/uGameStatusBar.h"
#include "gamewindow/uPlayfield.h"
#include "gamewindow/uResultPanel.h"
#include "gamewindow/uScoreBoard.h"
#include "gamewindow/uTurnQuestions.h"
#include "media/uDesigns.h"
#include "media/uDrawSurface.h"
#include "media/uMissingFiles.h"
#include "media/uSoundCatalogue.h"
#include "play/uRandom.h"
#include "play/uTGameSave.h"
#include "storage/uProgramFiles.h"
#include "storage/uTools.h"
#include "storage/uWriteError.h"
#include "strategy/uTAdvisor.h"
#include "strategy/uTGameAnalysis.h"
#include "strategy/uTRulesScoring.h"
#include "uVersion.h"
#include "windowkit/uFormCaption.h"
#include "windowkit/uScreenFit.h"
#include "windowkit/uShadowLabel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>

#include <exception>

namespace {
// Heights and gaps in pixels. The background selector sits 6 below the 49-high head, at 55, and
// the playfield starts 5 below the selector's 22, at 82.
constexpr int HeadHeight = 49;
constexpr int SelectorTop = HeadHeight + 6;
constexpr int SelectorHeight = 22;
constexpr int Margin = 10;
// FormResize divides the board's height by this number to get the height of one row.
constexpr int BoardRows = 24;
// The width of the board's left column of captions; the score columns take the rest.
constexpr int CaptionWidth = 100;

struct TBoardPlace {
    int Left;
    int Width;
};
// One column per player: a wide board at the left; several: room for the
// player panels left of the board.
constexpr TBoardPlace OneColumnBoard{10, 500};
// Both places end at 510 and 552, and the playfield starts 10 to the right of that.
constexpr TBoardPlace ManyColumnBoard{152, 400};
}  // namespace

// A new game passes no snapshot and no players. The players are then loaded from the data folder
// in FormCreate.
TFormQuintorGameMain::TFormQuintorGameMain(QWidget *owner, const QString &dataFolder,
                                           const QString &programFolder)
    : TFormQuintorGameMain(owner, dataFolder, programFolder, nullptr, {})
{
}

TFormQuintorGameMain::TFormQuintorGameMain(QWidget *owner, const QString &dataFolder, const QString &programFolder,
                                           const TGameSnapshot &continued, QList<TPlayer> players)
    : TFormQuintorGameMain(owner, dataFolder, programFolder, &continued, std::move(players))
{
}

// m_Pause blocks the whole thread for the given time. m_OpenReport opens the report file with the
// desktop's default program and ignores whether that succeeded.
TFormQuintorGameMain::TFormQuintorGameMain(QWidget *owner, const QString &dataFolder, const QString &programFolder,
                                           const TGameSnapshot *continued, QList<TPlayer> players)
    : QDialog(owner)
    , m_Data(dataFolder)
    , m_ProgramFolder(programFolder)
    , m_Pause([](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); })
    , m_OpenReport([](const QString &file) { (void)QDesktopServices::openUrl(QUrl::fromLocalFile(file)); })
{
    setObjectName(QStringLiteral("FormQuintorGameMain"));
    FormCreate(continued, std::move(players));
}

TFormQuintorGameMain::~TFormQuintorGameMain()
{
    // The dice's items go before the surface that shows them.
    if (m_Surface)
        ExposeItems(m_Surface, nullptr, QAccessible::Canvas);
}

// With more than one game per player the board has one column per game. Otherwise it has one
// column per player still in the game.
bool TFormQuintorGameMain::MultiColumn() const
{
    return m_Rules.GameCount() > 1;
}

// Every text is kept in m_LoadingMessages, even after the wait window has gone. The wait window
// only shows the latest text.
void TFormQuintorGameMain::Message(const QString &text)
{
    m_LoadingMessages << text;
    if (m_Wait)
        m_Wait->SetText(text);
}

// The order of steps matters: the controls exist before the panels are placed, and the panels are
// placed before the engine takes the surface's size. The engine exists before the board, the
// playfield and the helpers built on it. Any failure deletes the wait window, releases the layout
// guard and rethrows, so the window is never shown half built.
void TFormQuintorGameMain::FormCreate(const TGameSnapshot *continued, QList<TPlayer> continuedPlayers)
{
    m_Wait = new TFormQuintorWait(this);
    m_Wait->show();
    Message(QStringLiteral("Anwendung wird initilisiert."));
    try {
        // The guard keeps resize events during construction (FitToScreen, panel geometry) from
        // laying out a board that does not exist yet.
        m_LayoutGuard = true;
        Randomize();
        CreateControls();
        QString folderProblem;
        if (!EnsureDataFolder(m_Data.Folder(), folderProblem))
            throw EGameStartError(folderProblem);
        Message(QStringLiteral("Einstellungen werden geladen."));
        m_Saver = std::make_unique<TGameSaveWriter>(m_Data.Folder());
        // A continued game needs the save to itself. If another instance holds it, starting is
        // refused rather than letting two windows write the same game.
        if (continued && !m_Saver->Owned())
            throw EGameStartError(QStringLiteral("Das unterbrochene Spiel ist schon in einem anderen Quintor geöffnet."));
        connect(m_Saver.get(), &TGameSaveWriter::SaveFailed, this, &TFormQuintorGameMain::TellSaveProblem);
        m_ContinuedGame = continued != nullptr;
        if (continued) {
            // The rules the game began with, whatever the templates say now.
            m_Rules = continued->Rules;
            m_Rules.ClampForPlay();
            m_Started = continued->Started;
            m_PlayedBefore = continued->PlayedMs;
        } else {
            LoadRulesAndPlayers();
            m_Started = QDateTime::currentDateTime();
        }
        // m_Playing counts only the time of this window; PlayedMilliseconds adds the time played
        // before the interruption.
        m_Playing.start();
        PlaceStaticPanels();
        // The continued players are moved in as saved. A new game reads its players from the data
        // folder.
        m_Engine = std::make_unique<TTurnEngine>(*this, m_Rules,
                                                 continued ? std::move(continuedPlayers) : LoadGamePlayers(m_Data.Folder()));
        m_Engine->SetTableSize(m_Surface->width(), m_Surface->height());
        m_ScoreBoard = new TScoreBoard(*m_Engine, m_PanelScoreboardInfo, m_PanelScores, this, this);
        m_ScoreBoard->BuildBoard();
        connect(m_ScoreBoard, &TScoreBoard::FieldClicked, this, &TFormQuintorGameMain::PanelScoresClick);
        connect(m_ScoreBoard, &TScoreBoard::GiveUpClicked, this, &TFormQuintorGameMain::ImageInfoClick);
        connect(m_ScoreBoard, &TScoreBoard::PlayerClicked, this, &TFormQuintorGameMain::ShowPlayer);
        SetFormCaption(this, QStringLiteral("Spiel"));
        SetFormHelpContext(this, MultiColumn() ? 40200 : 40100);
        m_Engine->StartGame();
        m_Finished = std::make_unique<TFinishedGame>(*m_Engine, m_Data.Folder(), [] { return QDateTime::currentDateTime(); });
        if (continued) {
            m_Finished->SetStartTime(m_Started.time().toString(QStringLiteral("HH:mm")));
            m_Finished->SetPreferredNumber(continued->GameNumber);
            if (!continued->Report.isEmpty())
                m_Finished->RestoreReport(m_Data.Folder() + continued->Report, continued->ReportWritten,
                                          continued->ReportNumber);
        }
        // A continued game keeps the number it began with. A new game asks for the next free
        // number, and Snapshot saves it with the game.
        m_ExpectedNumber = continued ? continued->GameNumber : m_Finished->NextGameNumber();

        Message(QStringLiteral("Grafiken werden geladen."));
        m_Designs = std::make_unique<TDesigns>();
        // Screens with a device pixel ratio above 1 get the dense designs.
        m_Designs->SetDense(qGuiApp->devicePixelRatio() > 1.0);
        std::vector<TPlayer *> players;
        for (TPlayer &player : m_Engine->Players())
            players.push_back(&player);
        const QString &program = m_ProgramFolder;
        // The index returned here selects the starting background in both selectors and on the
        // playfield.
        const int first = m_Designs->LoadBackgrounds(FindFolderIgnoringCase(program, QStringLiteral("Bin/Backgrounds")), players);
        m_Designs->LoadDiceImages(FindFolderIgnoringCase(program, QStringLiteral("Bin/Dices")));
        NoteDiceProblems();
        m_Designs->LoadFixedPictures();
        // The visible selector holds the captions, and the hidden one holds the paths at the same
        // indices, so one index serves both.
        m_ComboBoxTable->addItems(m_Designs->BackgroundCaptions());
        m_ComboBoxTableIX->addItems(m_Designs->BackgroundPaths());
        m_ComboBoxTable->setCurrentIndex(first);
        m_ComboBoxTableIX->setCurrentIndex(first);

        Message(QStringLiteral("Sounds werden geladen."));
        // Missing sounds do not stop the game; they are listed, with their consequence, for the
        // message shown after construction.
        m_Sounds = std::make_unique<TSoundCatalogue>(m_Settings);
        QStringList missingSounds;
        m_Sounds->LoadSounds(FindFolderIgnoringCase(program, QStringLiteral("Bin/Sounds")),
                             [&missingSounds](const QString &path) { missingSounds << path; });
        if (!missingSounds.isEmpty()) {
            m_MissingFiles << missingSounds;
            m_MissingConsequences << QStringLiteral("Ohne diese Klänge bleibt das Spiel an den betreffenden Stellen stumm.");
        }
        m_Playfield = std::make_unique<TPlayfield>(*m_Engine, *m_Surface, *m_Designs, *m_Sounds, m_Settings);
        m_Playfield->SetBackgroundIndex(first);
        // CreateAssist must come before CreateAccess, which connects to the coach the assistant
        // holds. m_Finished must already exist, because CreateAssist hands it the analysis and the
        // given-away callbacks.
        FollowEngine();
        CreateKeys();
        CreateAssist();
        CreateAccess();

        ThrowsLeftChanged();
        m_Engine->HighlightCurrentPlayer();
        if (continued) {
            // The saved turn is restored after the current player is highlighted. The analysis is
            // restored only once the assistant exists.
            m_Engine->Restore(continued->Turn);
            m_ScoreBoard->ShowAllSheets();
            m_Assist->RestoreAnalysis(continued->Analysis);
        }
        // Connected only after a continued game has been restored, so no state change during
        // construction reaches SaveGame.
        connect(m_Engine.get(), &TTurnEngine::StateChanged, this, &TFormQuintorGameMain::SaveGame);
        m_ValueTable = new TFormQuintorTempSettings(this);
        m_ValueTable->FillValueTable(m_Rules);
        m_ValueTable->hide();
        m_Data.LoadApplication(m_Settings);
        m_StatusBarMain->SetPanelText(6, QStringLiteral("F1 Hilfe      "));
    } catch (...) {
        delete m_Wait;
        m_Wait = nullptr;
        m_LayoutGuard = false;
        throw;
    }
    delete m_Wait;
    m_Wait = nullptr;
    m_LayoutGuard = false;
    // A program that was active from the start counts as having been active; see UpdateFrameTimer.
    m_WasActive = QGuiApplication::applicationState() == Qt::ApplicationActive;
    // Once true, m_WasActive stays true for the life of the window.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        m_WasActive = m_WasActive || state == Qt::ApplicationActive;
        UpdateFrameTimer();
    });
    // The list of missing files shows after the wait window has gone, so the two windows are never
    // open together.
    if (!m_MissingFiles.isEmpty())
        ShowMissingProgramFiles(this, m_MissingConsequences, m_MissingFiles);
}

// If no dice set is complete the game is refused, and exec returns without playing. Otherwise each
// player whose own colour cannot be drawn gets a note. For example, a player with DiceType 1 for
// whom DrawnDiceType returns 0 reads "... mit weißen statt mit roten Würfeln".
void TFormQuintorGameMain::NoteDiceProblems()
{
    if (m_Designs->DiceProblems().isEmpty())
        return;
    m_MissingFiles << m_Designs->DiceProblems();
    if (!m_Designs->AnyDiceSetComplete()) {
        m_Refused = true;
        m_MissingConsequences << QStringLiteral("Ohne Würfelbilder kann das Spiel nicht beginnen.");
        return;
    }
    // Adjectives after "mit", by "DiceType".
    static const QStringList colours{QStringLiteral("weißen"),    QStringLiteral("roten"),
                                     QStringLiteral("blauen"),    QStringLiteral("schwarzen"),
                                     QStringLiteral("grünen"),    QStringLiteral("grauen")};
    for (const TPlayer &player : m_Engine->Players()) {
        // The clamp keeps the player's own type within the six adjectives.
        const int own = std::clamp(player.DiceType(), 0, 5);
        const int drawn = m_Designs->DrawnDiceType(own);
        if (drawn != own)
            m_MissingConsequences << QStringLiteral("%1 spielt in diesem Spiel mit %2 statt mit %3 Würfeln.")
                                         .arg(player.Name(), colours[drawn], colours[own]);
    }
}

// A refused game returns ResultClosed before the dialog's event loop ever runs.
int TFormQuintorGameMain::exec()
{
    // A game that could not draw its dice is not played: the message has said why.
    if (m_Refused)
        return ResultClosed;
    if (!m_ContinuedGame)
        SaveGame();  // saved before its first throw
    // The timer of 0 delays the repeated question until the dialog's own event loop is running and
    // the window is showing.
    if (m_Engine->EntryPending()) {
        // Interrupted while the take-back question showed: it is asked again.
        QTimer::singleShot(0, this, [this] { Absorb([this] { m_Engine->ResumePendingEntry(); }); });
    }
    return QDialog::exec();
}

// Once the game is over the time is frozen, so it no longer grows while the ceremony is shown or
// while the window stays open.
qint64 TFormQuintorGameMain::PlayedMilliseconds() const
{
    return m_PlayedFrozen >= 0 ? m_PlayedFrozen : m_PlayedBefore + m_Playing.elapsed();
}

// The snapshot holds everything FormCreate needs to continue the game: rules, players, turn,
// times, the game number, the report's state and the assistant's decision lines.
TGameSnapshot TFormQuintorGameMain::Snapshot() const
{
    TGameSnapshot game;
    game.Rules = m_Engine->Rules();
    game.Players = m_Engine->Players();
    game.Turn = m_Engine->State();
    game.Started = m_Started;
    game.PlayedMs = PlayedMilliseconds();
    game.GameNumber = m_ExpectedNumber;
    game.Report = m_Finished->ReportFileName();
    game.ReportWritten = m_Finished->ReportWritten();
    game.ReportNumber = m_Finished->ReportNumber();
    if (m_Assist)
        game.Analysis = m_Assist->Analysis().DecisionLines();
    return game;
}

// Before the saver exists, during construction, nothing is saved. A saver that does not own the
// save reports this once. The message tells apart another instance saving from a failure to write
// the lock file.
void TFormQuintorGameMain::SaveGame()
{
    if (!m_Saver)
        return;
    if (!m_Saver->Owned()) {
        if (m_SaveProblemTold)
            return;
        const TGameSave save(m_Data.Folder());
        TellSaveProblem(save.InUseElsewhere()
                            ? QStringLiteral("Ein anderes Quintor sichert gerade sein Spiel in diesem Datenordner.")
                            : EWriteError(save.LockFileName()).Message());
        return;
    }
    // The time is frozen at the first save after the game ends, so the saved playing time ends
    // there too.
    if (m_Engine->GameOver() && m_PlayedFrozen < 0)
        m_PlayedFrozen = m_PlayedBefore + m_Playing.elapsed();
    m_Saver->Save(Snapshot());
}

// This is reached from the saver's SaveFailed signal and from SaveGame. Only the first problem is
// told, and the status bar keeps "Nicht gesichert" from then on.
void TFormQuintorGameMain::TellSaveProblem(const QString &message)
{
    if (m_SaveProblemTold)
        return;
    m_SaveProblemTold = true;
    m_StatusBarMain->SetPanelText(0, QStringLiteral("Nicht gesichert"));
    // Not modal: the game goes on, only its save stays where it was.
    auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Quintor"),
                                QStringLiteral("Das Spiel kann nicht mehr gesichert werden:\n%1\n\n"
                                               "Sie können weiterspielen; wird das Spiel unterbrochen, geht "
                                               "es beim nächsten Start vom letzten gesicherten Stand aus weiter.")
                                    .arg(message),
                                QMessageBox::Ok, this);
    // The box deletes itself once closed, so it needs no owner to clean it up.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

// The assistant gets the head so its coach can place its controls there. The playfield asks it
// before each throw. The finished-game record takes the analysis and the given-away counts from
// it.
void TFormQuintorGameMain::CreateAssist()
{
    m_Assist = std::make_unique<TGameAssist>(*m_Engine, *m_ScoreBoard, *m_Playfield, *m_StatusBarMain, m_Settings,
                                             m_PanelHead, this);
    m_Assist->Place(m_PanelHead->width(), HeadHeight);
    m_Playfield->SetThrowGate([this] { return m_Assist->MayThrow(); });
    m_Assist->Start(StrategyCacheFolder());
    m_Finished->SetAnalysis([this](QStringList &lines) { m_Assist->AppendAnalysis(lines); });
    m_Finished->SetGivenAway([this] { return m_Assist->GivenAwayBySeat(); });
}

// Before the assistant exists nobody counts as a computer, so input is accepted.
bool TFormQuintorGameMain::ComputerOnTurn() const
{
    return m_Assist && m_Assist->IgnoresClicks();
}

// This runs on each tick of the surface's timer. The playfield always advances, and the assistant
// advances only when no other modal window is active.
void TFormQuintorGameMain::FrameTimer()
{
    Absorb([this] {
        m_Playfield->DXTimerMainTimer();
        // A question of the window (abort, give-up) holds the computer too.
        const QWidget *modal = QApplication::activeModalWidget();
        if (m_Assist && (!modal || modal == this))
            m_Assist->Frame();
    });
}

void TFormQuintorGameMain::CreateControls()
{
    // Every control that sets no font of its own takes this one.
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setPixelSize(11);
    setFont(font);
    // Down to a 1920 x 1080 screen at 200 %; the board's rows follow the height.
    FitToScreen(this, QSize(900, 600), QSize(TGameStatusBar::PanelCount * TGameStatusBar::PanelWidth, 480));
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    m_PanelHead = new QFrame(this);
    m_PanelHead->setObjectName(QStringLiteral("PanelHead"));
    m_PanelHead->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Qt's drop shadow in its own colour.
    m_LabelHead = new TShadowLabel(QPoint(3, 3), 2, QColor(63, 63, 63, 180), m_PanelHead);
    m_LabelHead->setObjectName(QStringLiteral("LabelHead"));
    QFont head(QStringLiteral("Comic Sans MS"));
    head.setPixelSize(27);
    head.setItalic(true);
    m_LabelHead->setFont(head);
    m_LabelHead->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_PanelScoreboard = new QFrame(this);
    m_PanelScoreboard->setObjectName(QStringLiteral("PanelScoreboard"));
    // The player panels lie behind the board; its own background hides them.
    m_PanelScoreboard->setAutoFillBackground(true);
    m_PanelScoreboardInfo = new QFrame(m_PanelScoreboard);
    m_PanelScoreboardInfo->setObjectName(QStringLiteral("PanelScoreboardInfo"));
    m_PanelScores = new QFrame(m_PanelScoreboard);
    m_PanelScores->setObjectName(QStringLiteral("PanelScores"));

    m_PanelDXPlayField = new QFrame(this);
    m_PanelDXPlayField->setObjectName(QStringLiteral("PanelDXPlayField"));
    m_PanelDXPlayField->setFocusPolicy(Qt::StrongFocus);
    m_Surface = new TDrawSurface(m_PanelDXPlayField);
    // Until CreateAccess exposes the cup and the dice, the surface exposes m_NoItems.
    ExposeItems(m_Surface, &m_NoItems, QAccessible::Canvas);
    m_Surface->setObjectName(QStringLiteral("DXDrawPlayfield"));
    // The surface takes the playfield's focus: a screen reader then speaks
    // what the announcer writes into it, and reads the cup and the dice in it.
    m_Surface->setFocusPolicy(Qt::StrongFocus);
    m_PanelDXPlayField->setFocusProxy(m_Surface);
    m_Surface->setAccessibleName(QStringLiteral("Spielfeld"));
    m_Surface->setAccessibleDescription(
        QStringLiteral("Leertaste würfelt, 1 bis 5 halten Würfel, Pfeiltasten wählen ein Feld, Eingabe trägt ein"));
    // The surface's timer drives the whole game through FrameTimer.
    connect(m_Surface, &TDrawSurface::Timer, this, [this] { FrameTimer(); });
    connect(m_Surface, &TDrawSurface::MouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
                // On a computer's turn clicks on the surface are dropped, just as the keys are.
                if (!ComputerOnTurn())
                    Absorb([&] { m_Playfield->MouseDown(button == Qt::LeftButton, x, y); });
            });
    CreateResultPanel();

    m_LabelDesign = new QLabel(QStringLiteral("Spiel&feld:"), this);
    m_LabelDesign->setObjectName(QStringLiteral("LabelDesign"));
    m_ComboBoxTable = new QComboBox(this);
    m_ComboBoxTable->setObjectName(QStringLiteral("ComboBoxTable"));
    m_LabelDesign->setBuddy(m_ComboBoxTable);
    m_ComboBoxTable->setToolTip(QStringLiteral("Wählen Sie hier den\nHintergrund des Spielfeldes (Alt+F)"));
    m_ComboBoxTable->setAccessibleName(QStringLiteral("Spielfeld"));
    m_ComboBoxTable->setAccessibleDescription(QStringLiteral("Hintergrund des Spieltischs, Taste Alt+F"));
    m_ComboBoxTable->installEventFilter(this);
    // activated only comes from the user. The setCurrentIndex calls in ShowBackgroundOf therefore
    // never write a background back to a player.
    connect(m_ComboBoxTable, &QComboBox::activated, this, [this](int index) {
        Absorb([&] { ComboBoxTableSelect(index); });
    });
    // The hidden selector holds the background paths in the same order as the visible captions.
    m_ComboBoxTableIX = new QComboBox(this);
    m_ComboBoxTableIX->setObjectName(QStringLiteral("ComboBoxTableIX"));
    m_ComboBoxTableIX->hide();
    m_ButtonSettings = new QPushButton(QStringLiteral("?"), this);
    m_ButtonSettings->setObjectName(QStringLiteral("ButtonSettings"));
    m_ButtonSettings->setToolTip(QStringLiteral("Wertetabelle anzeigen (F2)"));
    m_ButtonSettings->setAccessibleName(QStringLiteral("Wertetabelle"));
    m_ButtonSettings->setAccessibleDescription(QStringLiteral("Wertetabelle anzeigen, Taste F2"));
    m_ButtonSettings->setAutoDefault(false);
    connect(m_ButtonSettings, &QPushButton::clicked, this, [this] { ButtonSettingsClick(); });
    // F2 works only while the button is visible, so after the ceremony hides it the key does
    // nothing.
    auto *valueTableKey = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(valueTableKey, &QShortcut::activated, this, [this] {
        if (m_ButtonSettings->isVisible())
            ButtonSettingsClick();
    });
    m_LabelRollsLeft = new QLabel(this);
    m_LabelRollsLeft->setObjectName(QStringLiteral("LabelRollsLeft"));
    m_LabelRollsLeft->setToolTip(QStringLiteral("Übrige Würfe"));
    m_LabelRollsLeft->hide();

    m_StatusBarMain = new TGameStatusBar(m_Settings, this);
    connect(m_StatusBarMain, &TGameStatusBar::Switched, this, [this](int panel) { StatusBarSwitched(panel); });
    // The sound, cup and dice panels each get their own key, which switches them as a click would.
    for (const int panel : {TGameStatusBar::SoundPanel, TGameStatusBar::CupPanel, TGameStatusBar::DicePanel}) {
        auto *key = new QShortcut(QKeySequence(TGameStatusBar::PanelKey(panel)), this);
        connect(key, &QShortcut::activated, this, [this, panel] { m_StatusBarMain->Switch(panel); });
    }
}

void TFormQuintorGameMain::LoadRulesAndPlayers()
{
    // When LoadRules returns true, the player is shown the message "Schummler" before play goes
    // on.
    if (m_Data.LoadRules(m_Rules))
        QMessageBox::information(this, QStringLiteral("Quintor"), QStringLiteral("Schummler"));
    // A hand-edited rule set plays on, within what the 4 x 4 table can hold.
    m_Rules.ClampForPlay();
}

// Worked example for a 900 pixel wide window with one column per player: the board spans x 10 to
// 510, and the playfield starts at x 520, y 82, and is 900 - 520 - 10 = 370 wide. The head's title
// takes 183 + 10 at the right, which is what the coach leaves free.
void TFormQuintorGameMain::PlaceStaticPanels()
{
    const int w = width();
    const int h = height();
    m_PanelHead->setGeometry(0, 0, w, HeadHeight);
    m_LabelHead->setGeometry(w - 183 - Margin, 0, 183, HeadHeight);
    if (m_Assist)
        m_Assist->Place(w, HeadHeight);
    m_StatusBarMain->setGeometry(0, h - m_StatusBarMain->height(), w, m_StatusBarMain->height());

    // Calling this before the engine exists is fine, because MultiColumn reads only the rules.
    const TBoardPlace board = MultiColumn() ? ManyColumnBoard : OneColumnBoard;
    const int playTop = SelectorTop + SelectorHeight + 5;
    const int playLeft = board.Left + board.Width + Margin;
    const int playHeight = std::max(1, h - m_StatusBarMain->height() - 5 - playTop);
    const int playWidth = std::max(1, w - playLeft - Margin);
    m_PanelDXPlayField->setGeometry(playLeft, playTop, playWidth, playHeight);
    m_Surface->setGeometry(0, 0, playWidth, playHeight);
    m_PanelResultMain->setGeometry(0, 0, playWidth, playHeight);

    // The board runs from the selector's top to the playfield's bottom: playHeight + 22 + 5.
    m_PanelScoreboard->setGeometry(board.Left, SelectorTop, board.Width, playHeight + SelectorHeight + 5);
    m_PanelScoreboardInfo->setGeometry(0, 0, CaptionWidth, m_PanelScoreboard->height());
    m_PanelScores->setGeometry(CaptionWidth, 0, board.Width - CaptionWidth, m_PanelScoreboard->height());

    m_LabelDesign->adjustSize();
    m_LabelDesign->move(playLeft, SelectorTop + (SelectorHeight - m_LabelDesign->height()) / 2);
    const int comboLeft = playLeft + m_LabelDesign->width() + 10;
    const int buttonWidth = 25;
    // The selector is never narrower than 60, even when the playfield is very narrow.
    m_ComboBoxTable->setGeometry(comboLeft, SelectorTop, std::max(60, playWidth - buttonWidth - 75), SelectorHeight);
    m_ButtonSettings->setGeometry(m_ComboBoxTable->geometry().right() + 8, SelectorTop, buttonWidth, SelectorHeight);
    if (m_ResultShown) {
        // The ceremony: with the head hidden the playfield takes the client area.
        m_PanelDXPlayField->setGeometry(0, 0, w, std::max(1, h - m_StatusBarMain->height()));
        m_PanelResultMain->setGeometry(m_PanelDXPlayField->rect());
    }
}

// The result panel is a child of the playfield panel, so it covers the playfield wherever that
// panel is placed.
void TFormQuintorGameMain::CreateResultPanel()
{
    m_PanelResultMain = new TResultPanel(m_PanelDXPlayField);
    connect(m_PanelResultMain->ButtonReplay(), &QPushButton::clicked, this, [this] { CloseWith(ResultPlayAgain); });
    connect(m_PanelResultMain->ButtonPrint(), &QPushButton::clicked, this, [this] { ButtonPrintClick(); });
    connect(m_PanelResultMain->ButtonQuit(), &QPushButton::clicked, this, [this] { CloseWith(ResultQuit); });
    connect(m_PanelResultMain->ButtonMainMenue(), &QPushButton::clicked, this, [this] { CloseWith(ResultMainMenu); });
}

void TFormQuintorGameMain::FormActivate()
{
    // Coming back from the report, the help or a message leaves the game as
    // it was: after the ceremony a close still records it.
    UpdateFrameTimer();
}

// The timer only runs when the application is active (or was never active), no layout is in
// progress, the window is not closing and the surface is visible. The ceremony hides the surface,
// so the timer stays off there.
void TFormQuintorGameMain::UpdateFrameTimer()
{
    if (!m_Engine)
        return;
    // The timer rests while the player is in another program. A program that
    // was never given the focus (a compositor that gives none, focus-stealing
    // prevention) was never left: it draws and plays as if it had it.
    const bool active = QGuiApplication::applicationState() == Qt::ApplicationActive || !m_WasActive;
    // A surface hidden for the ceremony keeps the timer off, even when the window becomes active
    // again.
    m_Surface->SetTimerEnabled(active && !m_LayoutGuard && !m_Closing && m_Surface->isVisible());
}

// This returns at once during construction or while a layout is under way, so the resize it causes
// itself does not recurse.
void TFormQuintorGameMain::FormResize()
{
    if (m_LayoutGuard || !m_Engine)
        return;
    m_LayoutGuard = true;
    PlaceStaticPanels();
    // Worked example: a board 480 high gives rows of 480 / 24 = 20.
    const int rowHeight = m_PanelScoreboard->height() / BoardRows;
    const bool boardVisible = !m_PanelScoreboard->isHidden();
    const bool surfaceVisible = !m_Surface->isHidden();
    // Board and timer are paused while the columns change and are restored afterwards to their
    // earlier visibility.
    m_PanelScoreboard->hide();
    m_Surface->SetTimerEnabled(false);
    const int inGame = m_Engine->PlayersInGame();
    // When no player is left in the game, the dialog ends without asking anything.
    if (inGame == 0) {
        // Nothing to record and nothing to play: back to the main window.
        m_LayoutGuard = false;
        QDialog::done(ResultClosed);
        return;
    }
    const int columns = MultiColumn() ? m_Rules.GameCount() : inGame;
    // Worked example: a board 500 wide with its 100 wide captions and three players gives (500 -
    // 100 - 13) / 3 = 129 per column.
    const int columnWidth = (m_PanelScoreboard->width() - m_PanelScoreboardInfo->width() - 13) / columns;
    m_ScoreBoard->Layout(rowHeight, columnWidth, m_PanelScoreboard->y());
    m_Engine->SetTableSize(m_Surface->width(), m_Surface->height());
    m_PanelScoreboard->setVisible(boardVisible);
    m_Surface->setVisible(surfaceVisible);
    m_LayoutGuard = false;
    UpdateFrameTimer();
    m_Surface->update();
    m_StatusBarMain->SetPanelText(1, QStringLiteral("Version: ") + QLatin1String(QuintorVersion));
    m_StatusBarMain->SetPanelText(0, QStringLiteral("Quintor"));
}

// Any exception from a handler is swallowed. Growing the window by one pixel fires resizeEvent,
// and FormResize then lays everything out again.
void TFormQuintorGameMain::Absorb(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (...) {
        // Errors during play pass without a message; a new layout repairs the look.
        resize(width() + 1, height());
    }
}

bool TFormQuintorGameMain::event(QEvent *event)
{
    // Another window of the program taking the focus leaves the timer
    // running; only the application's state stops it.
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    const bool handled = QDialog::event(event);
    // A window shown without the focus draws and plays all the same; the
    // surface shows from here on.
    if (event->type() == QEvent::Show)
        UpdateFrameTimer();
    return handled;
}

bool TFormQuintorGameMain::eventFilter(QObject *watched, QEvent *event)
{
    // The selector would turn the background; the wheel sizes the dice anywhere.
    if (watched == m_ComboBoxTable && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        wheelEvent(wheel);
        wheel->accept();  // else it travels on to the window and sizes twice
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormQuintorGameMain::keyPressEvent(QKeyEvent *event)
{
    // The window has no cancel button: Escape must not ask to abort the game.
    if (event->key() == Qt::Key_Escape || event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormQuintorGameMain::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

// Only the vertical wheel delta sizes the dice.
void TFormQuintorGameMain::wheelEvent(QWheelEvent *event)
{
    if (m_Playfield)
        m_Playfield->FormMouseWheel(event->angleDelta().y());
    event->ignore();
}

// The chosen background belongs to the player on turn. Focus goes back to the playfield panel,
// whose focus proxy is the surface, so play keys work again straight away.
void TFormQuintorGameMain::ComboBoxTableSelect(int index)
{
    m_ComboBoxTableIX->setCurrentIndex(index);
    TPlayer &player = m_Engine->Players()[m_Engine->CurrentPlayer()];
    player.SetBackgroundIndex(index);
    m_Playfield->SetBackgroundIndex(index);
    m_PanelDXPlayField->setFocus();
}

void TFormQuintorGameMain::PanelScoresClick(int column, int row)
{
    // The trainer may ask first; reconsidering leaves the field open.
    if (!ComputerOnTurn() && (!m_Assist || m_Assist->MayChooseField(column, row)))
        Absorb([&] { m_Engine->ChooseField(column, row); });
}

void TFormQuintorGameMain::ImageInfoClick(int player)
{
    if (!ComputerOnTurn())
        Absorb([&] { m_Engine->GiveUp(player); });
}

void TFormQuintorGameMain::ShowPlayer(int player)
{
    if (!ComputerOnTurn())
        Absorb([&] { m_Engine->ViewPlayer(player); });
}

void TFormQuintorGameMain::ThrowKey()
{
    // A computer's turn ignores the keys as it ignores the mouse.
    if (!ComputerOnTurn())
        Absorb([this] { m_Playfield->ThrowKey(); });
}

void TFormQuintorGameMain::DieKey(int number)
{
    if (!ComputerOnTurn())
        Absorb([&] { m_Playfield->DieKey(number); });
}

// CoachStrike works out fresh advice each time it is asked, from the assistant's current strategy.
// It answers -1, -1 when there is no strategy yet or no strike to offer.
void TFormQuintorGameMain::CreateKeys()
{
    TGameKeys::TActions actions;
    actions.Throw = [this] { ThrowKey(); };
    actions.Die = [this](int number) { DieKey(number); };
    actions.ChooseField = [this](int column, int row) { PanelScoresClick(column, row); };
    actions.GiveUp = [this](int player) { ImageInfoClick(player); };
    actions.ShowPlayer = [this](int player) { ShowPlayer(player); };
    actions.Playing = [this] { return !m_ResultShown && !m_Closing; };
    actions.CoachStrike = [this]() -> std::pair<int, int> {
        const std::shared_ptr<const TStrategy> strategy = m_Assist ? m_Assist->Strategy() : nullptr;
        if (!strategy)
            return {-1, -1};
        const TAdvice advice = Advise(*strategy, *m_Engine);
        const TTurnChoice *strike = CheapestStrike(advice);
        return strike ? std::pair(strike->Column, strike->Row) : std::pair(-1, -1);
    };
    m_Keys = new TGameKeys(*this, *m_Engine, *m_Playfield, *m_ScoreBoard, std::move(actions));
    // After the board's own connections: the keys follow what the board shows.
    connect(m_Engine.get(), &TTurnEngine::MoveValuesShown, m_Keys, &TGameKeys::ThrowEvaluated);
    connect(m_Engine.get(), &TTurnEngine::PlayerMarked, m_Keys, &TGameKeys::Refresh);
    connect(m_Engine.get(), &TTurnEngine::ColumnsShown, m_Keys, &TGameKeys::Refresh);
}

// Each change to throws, shown values or held dice notifies every playfield item, so screen
// readers read the cup and the dice again.
void TFormQuintorGameMain::CreateAccess()
{
    // The cup and the dice act as Space and the keys 1-5 do.
    TPlayfieldItems::TActions actions;
    actions.Throw = [this] { ThrowKey(); };
    actions.Die = [this](int number) { DieKey(number); };
    m_PlayfieldItems = std::make_unique<TPlayfieldItems>(*m_Engine, *m_Surface, std::move(actions));
    ExposeItems(m_Surface, m_PlayfieldItems.get(), QAccessible::Canvas);
    const auto changed = [this] {
        for (int i = 0; i < m_PlayfieldItems->ItemCount(); ++i)
            ItemChanged(m_Surface, i);
    };
    for (const auto signal : {&TTurnEngine::ThrowsLeftChanged, &TTurnEngine::MoveValuesShown})
        connect(m_Engine.get(), signal, this, changed);
    connect(m_Engine.get(), &TTurnEngine::DieToggled, this, changed);
    m_Announcer = new TGameAnnouncer(*m_Engine, this);
    connect(m_Announcer, &TGameAnnouncer::Spoken, this,
            [this](const QString &text) { m_PlayfieldItems->Announced(m_Surface, text); });
    if (m_Assist && m_Assist->Coach())
        connect(m_Assist->Coach(), &TCoachPanel::HintShown, m_Announcer, [this](const QString &text) {
            // A multi-line hint is spoken as one sentence: "A\nB" becomes "Tipp: A. B".
            m_Announcer->Announce(QStringLiteral("Tipp: ") + QString(text).replace(QLatin1Char('\n'), QStringLiteral(". ")));
        });
}

void TFormQuintorGameMain::ButtonSettingsClick()
{
    SetFormHelpContext(m_ValueTable, 41040);
    // The table is centred only when it is hidden. A table already open, perhaps moved by the
    // player, stays where it is.
    if (m_ValueTable->isHidden()) {
        // The owner is the main window, hidden while the game runs; a game
        // window opened on its own centres the table on itself.
        const QWidget *mainWindow = parentWidget() ? parentWidget()->window() : this;
        const QRect area = mainWindow->frameGeometry();
        m_ValueTable->move(area.center() - m_ValueTable->rect().center());
    }
    m_ValueTable->show();
    m_ValueTable->raise();
}

// Only the sound panel needs the playfield told; the other panels have no handling here.
void TFormQuintorGameMain::StatusBarSwitched(int panel)
{
    if (panel == TGameStatusBar::SoundPanel)
        m_Playfield->SoundSwitched();
}

// What the window follows of the engine.

void TFormQuintorGameMain::FollowEngine()
{
    // The engine signals that steer the window: the shown background, the throws left, a new
    // layout, the end of the game, and the last player giving up, which closes the window at once.
    TTurnEngine *engine = m_Engine.get();
    connect(engine, &TTurnEngine::BackgroundShown, this, &TFormQuintorGameMain::ShowBackgroundOf);
    connect(engine, &TTurnEngine::ThrowsLeftChanged, this, &TFormQuintorGameMain::ThrowsLeftChanged);
    connect(engine, &TTurnEngine::LayoutChanged, this, &TFormQuintorGameMain::FormResize);
    connect(engine, &TTurnEngine::GameEnded, this, &TFormQuintorGameMain::ShowCeremony);
    connect(engine, &TTurnEngine::LastPlayerGaveUp, this, [this] { CloseWith(ResultLastPlayerGaveUp); });
}

// The selector follows the player whose sheet is shown, and the engine decides whether it may be
// changed. The playfield may not exist yet when this arrives during construction.
void TFormQuintorGameMain::ShowBackgroundOf(int player, bool selectorEnabled)
{
    const int index = m_Engine->Players()[player].BackgroundIndex();
    m_ComboBoxTable->setCurrentIndex(index);
    m_ComboBoxTableIX->setCurrentIndex(index);
    m_ComboBoxTable->setEnabled(selectorEnabled);
    if (m_Playfield)
        m_Playfield->SetBackgroundIndex(index);
}

// Called once in FormCreate and then on each ThrowsLeftChanged signal; before the playfield exists
// there is nothing to count.
void TFormQuintorGameMain::ThrowsLeftChanged()
{
    if (!m_Playfield)
        return;
    (void)m_Playfield->UpdateThrowsLeft();
    m_LabelRollsLeft->setText(m_Playfield->ThrowsLeftText());
}

// The samples.

void TFormQuintorGameMain::PlaySound(TGameSound sound, bool wait)
{
    // Without a catalogue, before sounds are loaded, every sound request is silently skipped.
    if (m_Sounds)
        m_Sounds->PlaySound(sound, 0, wait, false);
}

void TFormQuintorGameMain::StopAllSounds()
{
    if (m_Sounds)
        m_Sounds->StopAllSounds();
}

void TFormQuintorGameMain::StopWaitSample()
{
    if (m_Sounds)
        m_Sounds->PlaySound(TGameSound::Wait, 0, false, true);
}

void TFormQuintorGameMain::PlayThrowSound(TThrowSound sound)
{
    if (!m_Sounds)
        return;
    // All five dice go back into the cup.
    m_Sounds->SetSelectedSound(-1);
    m_Sounds->SelectSound(sound, TTurnEngine::DiceInGame);
    m_Sounds->PlaySelectedSound(false);
    // Clearing the selection again afterwards leaves no selected sound behind for a later
    // PlaySelectedSound.
    m_Sounds->SetSelectedSound(-1);
}

// The prompts.

bool TFormQuintorGameMain::Ask(const TTurnQuestion &question)
{
    // The give-up question takes its own dialog. Every other question is a confirmation.
    const QString text = QuestionText(question, m_Engine->Players());
    return question.What == TTurnQuestion::Kind::GiveUp ? AskGiveUp(text) : AskConfirmation(text);
}

// The wait sound plays and the board blinks for as long as the dialog is open. Any result other
// than ResultDeclined counts as a yes.
bool TFormQuintorGameMain::AskConfirmation(const QString &question)
{
    PlaySound(TGameSound::Wait, false);
    m_ScoreBoard->StartBlink();
    auto *dialog = new TFormQuintorGameWaitForNextPlayer(this);
    dialog->CentreOn(QRect(m_PanelDXPlayField->mapToGlobal(QPoint(0, 0)), m_PanelDXPlayField->size()));
    if (!question.isEmpty())
        dialog->SetQuestion(question);
    SetFormCaption(dialog, QStringLiteral("Zugrücknahme"));
    const int result = dialog->exec();
    StopWaitSample();
    m_ScoreBoard->StopBlink();
    delete dialog;
    m_Surface->update();
    return result != TFormQuintorGameWaitForNextPlayer::ResultDeclined;
}

// Only ResultAccepted lets the player give up; every other result keeps the player in the game.
bool TFormQuintorGameMain::AskGiveUp(const QString &text)
{
    auto *dialog = new TFormQuintorGameWaitForNextPlayer(this);
    SetFormHelpContext(dialog, 41030);
    dialog->SetDialogWidth(500);
    dialog->CentreOn(frameGeometry());
    dialog->HideProgress();
    dialog->SetTimerInterval(10000);
    dialog->SetTag(1);
    dialog->SetQuestion(text);
    SetFormCaption(dialog, QStringLiteral("Spieler mag nicht mehr"));
    const int result = dialog->exec();
    StopWaitSample();
    delete dialog;
    return result == TFormQuintorGameWaitForNextPlayer::ResultAccepted;
}

// All waits go through m_Pause, so the time it blocks is decided in the constructor.
void TFormQuintorGameMain::Pause(int milliseconds)
{
    m_Pause(milliseconds);
}

// The end.

void TFormQuintorGameMain::ShowCeremony()
{
    // The order matters: m_ResultShown is set before PlaceStaticPanels so the playfield takes the
    // whole client area. The players are ranked before any winner panel is shown. The report is
    // written before the last save, so that save records the report's name.
    m_Surface->SetTimerEnabled(false);
    m_PanelScoreboard->hide();
    m_ResultShown = true;
    PlaceStaticPanels();
    m_ComboBoxTable->hide();
    m_ButtonSettings->hide();
    SetFormHelpContext(this, 40300);
    m_PanelHead->hide();
    m_PanelScoreboard->setEnabled(false);
    m_Surface->hide();
    m_PanelDXPlayField->raise();  // over the selector's label
    m_PanelResultMain->show();
    // The playfield that had the focus is gone; a keyboard starts on the first button.
    m_PanelResultMain->ButtonReplay()->setFocus(Qt::OtherFocusReason);

    RankPlayers();
    for (const RWinnerList &winner : m_Finished->Winners())
        m_PanelResultMain->ShowWinnerPanel(winner.Rank);
    PlaySound(TGameSound::Hero, false);
    ShowWinners();
    Absorb([this] { WriteMissingReport(); });
    // The save learns the report's name: a game killed now is recorded with it.
    SaveGame();
}

// Worked example: 5,400,000 ms played gives 90 minutes for a continued game. A continued game that
// was already over before this window showed its ceremony ends at its start plus its time played,
// not at the current time.
void TFormQuintorGameMain::RankPlayers()
{
    if (m_PlayedFrozen < 0)
        m_PlayedFrozen = m_PlayedBefore + m_Playing.elapsed();
    if (m_ContinuedGame)
        m_Finished->SetPlayedMinutes(static_cast<int>(m_PlayedFrozen / 60000));
    // A game ended before this window: its end is its start and its time played.
    if (m_ContinuedGame && m_Engine->GameOver() && !m_ResultShown)
        m_Finished->End(m_Started.addMSecs(m_PlayedFrozen));
    else
        m_Finished->End();
}

// This records a finished game without showing the window. The save is discarded only after the
// record was written, so a failed record leaves the game to be recorded at the next start.
bool TFormQuintorGameMain::RecordWithoutWindow()
{
    if (!m_Engine->GameOver())
        return false;
    if (!m_ResultShown)
        RankPlayers();
    if (!RecordGame())
        return false;
    m_Saver->Discard();
    return true;
}

// An unfinished game is saved and flushed, so the next start continues from here.
void TFormQuintorGameMain::Terminate()
{
    if (m_Engine->GameOver()) {
        (void)RecordWithoutWindow();
        return;
    }
    SaveGame();
    m_Saver->Flush();
}

// Each winner's picture is named from a dice letter, the rank and "0.bmp". For example, letter L
// and rank 2 give "L20.bmp", looked up in the dice folder.
void TFormQuintorGameMain::ShowWinners()
{
    const TFolderIndex dice(FindFolderIgnoringCase(m_ProgramFolder, QStringLiteral("Bin/Dices")));
    for (const RWinnerList &winner : m_Finished->Winners()) {
        // A colour whose pictures are incomplete shows the colour the game drew instead.
        const QString letter = TDesigns::DiceLetter(m_Designs->DrawnDiceType(winner.DiceType));
        const QString picture = letter + QString::number(winner.Rank) + QStringLiteral("0.bmp");
        m_PanelResultMain->ShowWinner(winner.Rank, winner.Points, winner.Name, dice.Path(picture));
    }
}

// Only write errors are caught here, shown and turned into false. Other exceptions reach the
// caller, which is Absorb in both uses.
bool TFormQuintorGameMain::WriteMissingReport()
{
    try {
        m_Finished->WriteMissingReport();
        return true;
    } catch (const EWriteError &error) {
        QMessageBox::critical(this, QStringLiteral("Quintor"), error.Message());
        return false;
    }
}

void TFormQuintorGameMain::ButtonPrintClick()
{
    // A game has one report: shown again, written only when missing, and
    // not opened when it cannot be written.
    Absorb([this] {
        if (WriteMissingReport())
            m_OpenReport(m_Finished->ReportFileName());
    });
}

// Repeated calls are ignored once closing has begun, and a refused query leaves the window open.
// m_Closing is set before done, so the closeEvent that follows is accepted.
void TFormQuintorGameMain::CloseWith(int result)
{
    if (m_Closing)
        return;
    if (!FormCloseQuery(result))
        return;
    m_Closing = true;
    m_Surface->SetTimerEnabled(false);
    StopAllSounds();
    QDialog::done(result);
}

// Closing an unfinished game asks first. Abort discards the save, Later saves and flushes it, and
// Stay keeps the window. When the last player gave up, the save is dropped without a record. Every
// other close records the game, and a failed record keeps the window open.
bool TFormQuintorGameMain::FormCloseQuery(int result)
{
    if (result == ResultClosed && !m_Engine->GameOver()) {
        const TAbortAnswer answer = AskAbort();
        if (answer == TAbortAnswer::Abort)
            m_Saver->Discard();
        if (answer == TAbortAnswer::Later) {
            SaveGame();
            m_Saver->Flush();
        }
        return answer != TAbortAnswer::Stay;
    }
    if (result == ResultLastPlayerGaveUp) {
        m_Saver->Discard();
        return true;
    }
    if (!RecordGame())
        return false;
    m_Saver->Discard();
    return true;
}

// Only an accepted answer or the third answer leaves the game. Their settings are saved, and a
// write error is shown without stopping the close. A question that timed out, like the third
// answer, keeps the game for later instead of abandoning it.
TFormQuintorGameMain::TAbortAnswer TFormQuintorGameMain::AskAbort()
{
    PlaySound(TGameSound::Wait, false);
    auto *dialog = new TFormQuintorGameWaitForNextPlayer(this);
    SetFormHelpContext(dialog, 41020);
    // Wide enough for the third answer: "Ja" abandons, the third keeps the game.
    dialog->SetDialogWidth(440);
    dialog->SetThirdAnswer(QStringLiteral("&Später fortsetzen"));
    dialog->CentreOn(QRect(m_PanelDXPlayField->mapToGlobal(QPoint(0, 0)), m_PanelDXPlayField->size()));
    dialog->SetQuestion(QStringLiteral("Wollen Sie dieses Spiel abbrechen ?\nStatistiken werden nicht aktualisiert"));
    dialog->SetTimerInterval(10000);
    dialog->HideProgress();
    SetFormCaption(dialog, QStringLiteral("Spielabbruch"));
    const int answer = dialog->exec();
    const bool timedOut = dialog->TimedOut();
    StopWaitSample();
    delete dialog;
    if (answer != TFormQuintorGameWaitForNextPlayer::ResultAccepted
        && answer != TFormQuintorGameWaitForNextPlayer::ResultThird)
        return TAbortAnswer::Stay;
    try {
        m_Data.SaveApplication(m_Settings);
    } catch (const EWriteError &error) {
        QMessageBox::critical(this, QStringLiteral("Quintor"), error.Message());
    }
    return answer == TFormQuintorGameWaitForNextPlayer::ResultThird || timedOut ? TAbortAnswer::Later
                                                                                : TAbortAnswer::Abort;
}

// A write error is shown and reported as false, so callers keep the window and the save.
bool TFormQuintorGameMain::RecordGame()
{
    try {
        m_Finished->Record(m_Settings);
    } catch (const EWriteError &error) {
        QMessageBox::critical(this, QStringLiteral("Quintor"), error.Message());
        return false;
    }
    return true;
}

// Every route that rejects the dialog goes through CloseWith and asks first. Escape never gets
// here, because keyPressEvent swallows it.
void TFormQuintorGameMain::reject()
{
    CloseWith(ResultClosed);
}

// A close from the window frame is held back until CloseWith has asked. Its done then closes the
// window, and the close is accepted once m_Closing is set.
void TFormQuintorGameMain::closeEvent(QCloseEvent *event)
{
    if (m_Closing) {
        event->accept();
        return;
    }
    event->ignore();
    CloseWith(ResultClosed);
}
