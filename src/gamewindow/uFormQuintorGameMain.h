// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "play/uTTurnEngine.h"
#include "records/uTFinishedGame.h"
#include "storage/uTDataFiles.h"
#include "storage/uTMainApplication.h"
#include "windowkit/uAccessibleItems.h"

#include <QDateTime>
#include <QDialog>
#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class TDesigns;
class TDrawSurface;
class TGameAnnouncer;
class TGameKeys;
class TFormQuintorTempSettings;
class TFormQuintorWait;
class TGameSaveWriter;
struct TGameSnapshot;
class TGameAssist;
class TGameStatusBar;
class TPlayfield;
class TPlayfieldItems;
class TResultPanel;
class TScoreBoard;
class TSoundCatalogue;

// The game window could not be set up; Message() says why, in German.
class EGameStartError : public std::runtime_error {
public:
    explicit EGameStartError(const QString &message)
        : std::runtime_error(message.toStdString()), m_Message(message) {}
    [[nodiscard]] const QString &Message() const noexcept { return m_Message; }

private:
    QString m_Message;
};

// The game window: runs one game and closes with a modal result
// (1 main menu, 2 closed, 3 quit, 4 play again, 7 the last player gave up).
// It owns the controls and forwards their events; the rules are the turn
// engine's, the drawing the playfield's, the board the score board's. It
// plays the engine's samples and words and asks its questions.
class TFormQuintorGameMain : public QDialog, public ITurnHost {
    Q_OBJECT

public:
    static constexpr int ResultMainMenu = 1;
    static constexpr int ResultClosed = 2;
    static constexpr int ResultQuit = 3;
    static constexpr int ResultPlayAgain = 4;
    static constexpr int ResultLastPlayerGaveUp = 7;

    // Reads Settings.ini, the players and Global.ini from `dataFolder`, the
    // pictures and sounds from `programFolder` (Bin/ lies there). Throws
    // EGameStartError when the data folder cannot be created.
    TFormQuintorGameMain(QWidget *owner, const QString &dataFolder, const QString &programFolder);
    // Continues the interrupted game `continued` with `players` (TGameSave::Players):
    // its rules, sheets, dice as they lay, start and time played. Throws
    // EGameStartError also when another program has that game open.
    TFormQuintorGameMain(QWidget *owner, const QString &dataFolder, const QString &programFolder,
                         const TGameSnapshot &continued, QList<TPlayer> players);
    ~TFormQuintorGameMain() override;

    // "HH:MM", set by the main window before the window is shown.
    void SetStartTime(const QString &startTime) { m_Finished->SetStartTime(startTime); }
    [[nodiscard]] const QString &StartTime() const noexcept { return m_Finished->StartTime(); }
    // "HH:MM" taken by the ceremony; empty before.
    [[nodiscard]] const QString &EndTime() const noexcept { return m_Finished->EndTime(); }

    // The game as its save keeps it, taken now.
    [[nodiscard]] TGameSnapshot Snapshot() const;
    // Hands the game to the save's writer (after every throw, hold, entry,
    // take-back and give-up, and on closing for later).
    void SaveGame();
    [[nodiscard]] TGameSaveWriter *Saver() const noexcept { return m_Saver.get(); }
    // The time played in milliseconds: of a continued game with the time
    // before its interruption; it stops with the ceremony.
    [[nodiscard]] qint64 PlayedMilliseconds() const;
    // A game over whose ceremony was cut short: ranked, reported and
    // recorded without showing anything, then its save goes. False when a
    // file could not be written (after a message); the save then stays.
    bool RecordWithoutWindow();
    // The program is asked to end (logout, shutdown): a game at its
    // ceremony is recorded, one in progress saved, both without a question.
    void Terminate();

    // The window answers a close request with these rules (bookkeeping or
    // the abort question) and closes with `result` when allowed.
    void CloseWith(int result);

    [[nodiscard]] TTurnEngine *Engine() const noexcept { return m_Engine.get(); }
    [[nodiscard]] TPlayfield *Playfield() const noexcept { return m_Playfield.get(); }
    [[nodiscard]] TScoreBoard *ScoreBoard() const noexcept { return m_ScoreBoard; }
    [[nodiscard]] TDrawSurface *Surface() const noexcept { return m_Surface; }
    [[nodiscard]] TSoundCatalogue *Sounds() const noexcept { return m_Sounds.get(); }
    [[nodiscard]] const TDesigns *Designs() const noexcept { return m_Designs.get(); }
    [[nodiscard]] TMainApplication &Settings() noexcept { return m_Settings; }
    [[nodiscard]] TGameStatusBar *StatusBar() const noexcept { return m_StatusBarMain; }
    [[nodiscard]] QComboBox *BackgroundSelector() const noexcept { return m_ComboBoxTable; }
    [[nodiscard]] TFormQuintorTempSettings *ValueTable() const noexcept { return m_ValueTable; }
    [[nodiscard]] TGameKeys *Keys() const noexcept { return m_Keys; }
    // What a screen reader is told of the game.
    [[nodiscard]] TGameAnnouncer *Announcer() const noexcept { return m_Announcer; }
    // The computer players, the coach and the analysis.
    [[nodiscard]] TGameAssist *Assist() const noexcept { return m_Assist.get(); }
    // The messages of the wait window shown while the window was created.
    [[nodiscard]] const QStringList &LoadingMessages() const noexcept { return m_LoadingMessages; }

    [[nodiscard]] TResultPanel *ResultPanel() const noexcept { return m_PanelResultMain; }
    // The ranking of the ceremony; before it one unranked record per player.
    [[nodiscard]] const QList<RWinnerList> &Winners() const noexcept { return m_Finished->Winners(); }
    // Full path of the latest report; empty until the first is written.
    [[nodiscard]] const QString &ReportFileName() const noexcept { return m_Finished->ReportFileName(); }

    // The blocking pause after an entry; tests replace it so they never sleep.
    void SetPause(std::function<void(int)> pause) { m_Pause = std::move(pause); }
    // The local clock for the report and the statistics, and the desktop's
    // opening of a report; tests replace both.
    void SetClock(std::function<QDateTime()> clock) { m_Finished->SetClock(std::move(clock)); }
    void SetReportOpener(std::function<void(const QString &)> opener) { m_OpenReport = std::move(opener); }

    // ITurnHost: the samples and the questions.
    void PlaySound(TGameSound sound, bool wait) override;
    void PlayThrowSound(TThrowSound sound) override;
    void StopAllSounds() override;
    [[nodiscard]] bool Ask(const TTurnQuestion &question) override;
    void Pause(int milliseconds) override;

    // Without a complete set of dice pictures the game is refused: returns
    // ResultClosed at once, without showing the window.
    int exec() override;
    [[nodiscard]] bool Refused() const noexcept { return m_Refused; }

public slots:
    void reject() override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // A new game (`continued` null) or a continued one.
    TFormQuintorGameMain(QWidget *owner, const QString &dataFolder, const QString &programFolder,
                         const TGameSnapshot *continued, QList<TPlayer> players);
    void FormCreate(const TGameSnapshot *continued, QList<TPlayer> continuedPlayers);
    // A failing save is told once a game, without stopping it.
    void TellSaveProblem(const QString &message);
    // Lists missing or damaged dice pictures for the one message, with what
    // the game does instead, or refuses the game when no set is complete.
    void NoteDiceProblems();
    void CreateControls();
    void LoadRulesAndPlayers();
    void PlaceStaticPanels();
    void FormActivate();
    void FormResize();
    // The frame timer runs while the application is active and the surface
    // shows, except during a layout and after the window began to close.
    void UpdateFrameTimer();
    [[nodiscard]] bool FormCloseQuery(int result);
    enum class TAbortAnswer { Stay, Abort, Later };
    // Abandon the running game, keep it for later, or play on. The question
    // accepting by itself keeps it for later: an unattended game is never lost.
    [[nodiscard]] TAbortAnswer AskAbort();
    // Profiles, the Stats.ini section, the next game number, all under the
    // data folder's lock; false (after a message) when a file cannot be
    // written or the lock is not free, so the window stays open.
    [[nodiscard]] bool RecordGame();
    void CreateResultPanel();
    // The engine's signals the window itself follows.
    void FollowEngine();
    void ShowBackgroundOf(int player, bool selectorEnabled);
    void ThrowsLeftChanged();
    // The entry/strike confirmation; an empty question keeps the dialog's own text.
    [[nodiscard]] bool AskConfirmation(const QString &question);
    [[nodiscard]] bool AskGiveUp(const QString &text);
    // The questions' sample ends with them.
    void StopWaitSample();
    void ShowCeremony();
    // The ceremony's ranking and end time.
    void RankPlayers();
    void ShowWinners();
    // Writes a missing report; a failure is shown in a German message and
    // answered false.
    bool WriteMissingReport();
    void ButtonPrintClick();
    void Message(const QString &text);
    void CreateAssist();
    // One frame of the frame timer: the playfield, then a computer's action.
    void FrameTimer();
    void ComboBoxTableSelect(int index);
    // The board's click handlers, also run by their keys.
    void PanelScoresClick(int column, int row);
    void ImageInfoClick(int player);
    void ShowPlayer(int player);
    // Space and the keys 1-5 (also the cup's and the dice's accessible actions).
    void ThrowKey();
    void DieKey(int number);
    void CreateKeys();
    // The cup and the dice for screen readers, and the announcer.
    void CreateAccess();
    void ButtonSettingsClick();
    void StatusBarSwitched(int panel);
    // Runs a handler of the game; an error it raises is absorbed without a
    // message, and the window lays itself out anew.
    void Absorb(const std::function<void()> &handler);
    [[nodiscard]] bool MultiColumn() const;
    // A computer player's turn: the board and the playfield ignore clicks.
    [[nodiscard]] bool ComputerOnTurn() const;

    TDataFiles m_Data;
    QString m_ProgramFolder;
    TMainApplication m_Settings;
    TTavolexSettings m_Rules;
    std::unique_ptr<TTurnEngine> m_Engine;
    std::unique_ptr<TDesigns> m_Designs;
    std::unique_ptr<TSoundCatalogue> m_Sounds;
    std::unique_ptr<TPlayfield> m_Playfield;
    std::unique_ptr<TFinishedGame> m_Finished;
    std::unique_ptr<TGameAssist> m_Assist;  // after the engine and the playfield: goes first
    TNoAccessibleItems m_NoItems;  // the surface's until the dice exist
    std::unique_ptr<TPlayfieldItems> m_PlayfieldItems;
    std::function<void(int)> m_Pause;
    std::function<void(const QString &)> m_OpenReport;
    int m_ExpectedNumber = 0;  // the number the game expected at its start
    std::unique_ptr<TGameSaveWriter> m_Saver;
    QDateTime m_Started;
    qint64 m_PlayedBefore = 0;  // of a continued game: played before this window
    qint64 m_PlayedFrozen = -1;  // the time played when the ceremony began; -1 before
    QElapsedTimer m_Playing;
    bool m_ContinuedGame = false;
    bool m_SaveProblemTold = false;
    bool m_ResultShown = false;
    bool m_Refused = false;
    QStringList m_MissingFiles;
    QStringList m_MissingConsequences;
    QStringList m_LoadingMessages;
    bool m_LayoutGuard = true;
    bool m_Closing = false;
    bool m_WasActive = false;  // the program had the focus since the window was made

    TFormQuintorWait *m_Wait = nullptr;
    QFrame *m_PanelHead = nullptr;
    QLabel *m_LabelHead = nullptr;
    QFrame *m_PanelScoreboard = nullptr;
    QFrame *m_PanelScoreboardInfo = nullptr;
    QFrame *m_PanelScores = nullptr;
    QFrame *m_PanelDXPlayField = nullptr;
    TDrawSurface *m_Surface = nullptr;
    TResultPanel *m_PanelResultMain = nullptr;
    QLabel *m_LabelDesign = nullptr;
    QComboBox *m_ComboBoxTable = nullptr;
    QComboBox *m_ComboBoxTableIX = nullptr;
    QPushButton *m_ButtonSettings = nullptr;
    QLabel *m_LabelRollsLeft = nullptr;
    TGameStatusBar *m_StatusBarMain = nullptr;
    TScoreBoard *m_ScoreBoard = nullptr;
    TFormQuintorTempSettings *m_ValueTable = nullptr;
    TGameKeys *m_Keys = nullptr;
    TGameAnnouncer *m_Announcer = nullptr;
};
