// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "play/uGameSounds.h"
#include "play/uGiveUpSentence.h"
#include "play/uTDice.h"
#include "rules/uTTavolex.h"
#include "storage/uTPlayer.h"

#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <vector>

enum class TurnPhase { AwaitThrow, Rolling, Lying, Viewing };

// A question of play, as facts; the window words it.
struct TTurnQuestion {
    enum class Kind {
        Strike,    // strike the open field (Column, Row) of the player on turn?
        TakeBack,  // let the entry just made in (Column, Row) stand? No takes it back.
        GiveUp,    // does Player really give up? LastInGame: the game then ends.
    };
    Kind What = Kind::Strike;
    int Player = -1;
    int Column = -1;
    int Row = -1;
    bool LastInGame = false;
};

// What the turn engine must wait for: the samples and the questions. The
// game window implements it; tests fake it. Everything else the engine
// reports through its signals.
class ITurnHost {
public:
    virtual ~ITurnHost() = default;

    // `wait` blocks until the sample's end.
    virtual void PlaySound(TGameSound sound, bool wait) = 0;
    // A throw sample for all five dice going into the cup, played without waiting.
    virtual void PlayThrowSound(TThrowSound sound) = 0;
    virtual void StopAllSounds() = 0;
    // False only when declined.
    [[nodiscard]] virtual bool Ask(const TTurnQuestion &question) = 0;
    virtual void Pause(int milliseconds) = 0;
};


// What a continued game needs of the engine: the sheets, the turn and the
// dice as they lie. Plain data, so that it can be taken on the window's
// thread and written on another.
struct TTurnState {
    struct Field {
        bool Struck = false;
        int Value = -1;
        bool Filled = false;
    };
    struct Column {
        int Player = 0;
        int BoardColumn = 0;
        std::array<Field, Row::Count> Rows{};
        int QuintorCount = 0;
        int BonusHits = 0;
    };
    int CurrentPlayer = 0;
    int ThrowsUsed = 0;
    int Round = 0;
    // TDice states: not thrown, lying or held (a roll in flight counts as lying).
    std::array<int, 5> DieStates{};
    std::array<int, 5> Faces{};
    // An entry made and awaiting the take-back question; -1 for none.
    int PendingColumn = -1;
    int PendingRow = -1;
    QList<bool> InGame;
    QList<int> Points;
    QList<RGiveUp> GiveUps;
    std::vector<Column> Columns;  // every column in play, by player, then board column
    bool GameOver = false;
};

class TTurnEngine;

// Told of the decisions of the player on turn, before the engine carries
// them out; the game analysis records them.
class ITurnObserver {
public:
    virtual ~ITurnObserver() = default;
    // A throw is about to start; the dice held now are kept.
    virtual void ThrowStarting(const TTurnEngine &engine) { (void)engine; }
    // An open field is about to receive its entry or strike (questions answered).
    virtual void FieldChoosing(const TTurnEngine &engine, int column, int row)
    {
        (void)engine, (void)column, (void)row;
    }
    // The entry just chosen was taken back; the field is open again.
    virtual void FieldTakenBack(const TTurnEngine &engine, int column, int row)
    {
        (void)engine, (void)column, (void)row;
    }
};

// The rules of play: turns, throws, entries, strikes, confirmation and
// take-back, giving up, end of game. Knows nothing of widgets: its signals
// tell the board and the playfield what happened, in the order of the rules.
class TTurnEngine : public QObject {
    Q_OBJECT

public:
    static constexpr int MaxPlayers = ::MaxPlayers;
    static constexpr int MaxColumns = 4;
    static constexpr int DiceInGame = 5;

    // Takes at most four players and brings GameCount and DiceCount into range.
    // The dice need the table's size (SetTableSize) before the first throw.
    TTurnEngine(ITurnHost &host, const TTavolexSettings &rules, QList<TPlayer> players);

    TTurnEngine(const TTurnEngine &) = delete;  // the columns point at m_Rules
    TTurnEngine &operator=(const TTurnEngine &) = delete;

    void StartGame();

    // The game as it stands, for a save.
    [[nodiscard]] TTurnState State() const;
    // After StartGame: the game goes on from `state`, the dice lying as they
    // lay (never thrown again). The table's size must be set. A pending
    // entry stays pending until ResumePendingEntry asks its question.
    void Restore(const TTurnState &state);
    [[nodiscard]] bool EntryPending() const noexcept { return m_PendingRow >= 0; }
    // Asks the take-back question of a restored pending entry and carries out the answer.
    void ResumePendingEntry();

    [[nodiscard]] bool CanThrow() const noexcept;
    // CanThrow, not rolling or viewing, and a die left in the cup.
    [[nodiscard]] bool CanStartThrow() const noexcept;
    [[nodiscard]] bool AllDiceHeld() const noexcept;
    [[nodiscard]] int ThrowsLeft() const noexcept;
    [[nodiscard]] int DiceInCup() const noexcept;  // dice not held

    // The playfield's size in pixels, set on every layout: the dice start
    // from its centre and stop at its edges; lying dice move with the centre.
    void SetTableSize(int width, int height);

    // Launches every die not held. The caller animates the cup and plays samples.
    void StartThrow();
    // One frame of the roll; true while some die still has steps to show.
    bool StepDice();
    void ThrowSettled();
    // The rest of the roll at once, as its frames would step it, then
    // ThrowSettled: for play without a playfield.
    void RollToRest();
    // The playfield's cup has been tipped out: the dice roll from here on,
    // also when the turn passed while the cup shook (then the cup was empty).
    void CupEmptied() noexcept { m_Phase = TurnPhase::Rolling; }
    // Runs EvaluateThrow once per throw, on the first frame the dice lie.
    void EvaluateIfPending();
    void EvaluateThrow();
    // Toggles held/lying for a lying or held die; false for any other state.
    bool ToggleHold(int die);

    // The commands of a person's clicks, which computer players use too.
    // The cup: when CanStartThrow, CupThrown lets the playfield animate the
    // cup, and the throw starts; false (and nothing happens) otherwise.
    bool ClickCup();
    // A die: ToggleHold, and DieToggled lets the playfield play the click
    // when the die changed; false when it could not be held or released.
    bool ClickDie(int die);
    // A computer's choice of a field: ChooseField without the strike question
    // and without the take-back confirmation (the entry stands at once).
    void ChooseFieldUnasked(int column, int row);

    // Told of decisions before they are carried out; null for none. Not owned.
    void SetObserver(ITurnObserver *observer) noexcept { m_Observer = observer; }

    // A click on field `row` of board column `column` of the player on turn.
    void ChooseField(int column, int row);
    void NextPlayer();
    void EndOfTurnCheck();
    [[nodiscard]] int CountMovesLeft() const;
    void GiveUp(int player);
    void ViewPlayer(int player);
    // No field is left, or the window ends the game: GameOver, and GameEnded.
    void EndGame();
    // Marks the player on turn on the board (with several columns after
    // refreshing every player's sums).
    void HighlightCurrentPlayer();

    // Recomputes the sums shown for `player` (one-column games: for everyone)
    // and the players' Points.
    void RefreshSums(int player);

    // The column a player fills as board column `column`: [p][p] with one
    // column per player, [p][column] otherwise.
    [[nodiscard]] TTavolex &PlayerColumn(int player, int column);
    [[nodiscard]] const TTavolex &PlayerColumn(int player, int column) const;
    [[nodiscard]] int ColumnsPerPlayer() const noexcept { return m_Rules.GameCount(); }
    // The board column number of the player's k-th column.
    [[nodiscard]] int BoardColumn(int player, int k) const noexcept;
    // True when the board shows a move value in this field (also an invisible one).
    [[nodiscard]] bool FieldShowsMoveValue(int column, int row) const;

    [[nodiscard]] TTavolex &Columns(int player, int column);
    [[nodiscard]] const TTavolexSettings &Rules() const noexcept { return m_Rules; }
    [[nodiscard]] QList<TPlayer> &Players() noexcept { return m_Players; }
    [[nodiscard]] const QList<TPlayer> &Players() const noexcept { return m_Players; }
    [[nodiscard]] std::array<TDice, DiceInGame> &Dice() noexcept { return m_Dice; }
    [[nodiscard]] const std::array<TDice, DiceInGame> &Dice() const noexcept { return m_Dice; }

    [[nodiscard]] int CurrentPlayer() const noexcept { return m_CurrentPlayer; }
    [[nodiscard]] int ThrowsUsed() const noexcept { return m_ThrowsUsed; }
    [[nodiscard]] int Round() const noexcept { return m_Round; }
    [[nodiscard]] int MovesLeft() const noexcept { return m_MovesLeft; }
    [[nodiscard]] TurnPhase Phase() const noexcept { return m_Phase; }
    [[nodiscard]] bool ThrowEvaluated() const noexcept { return m_ThrowEvaluated; }
    [[nodiscard]] bool ValuesShown() const noexcept { return m_ValuesShown; }
    [[nodiscard]] bool GameOver() const noexcept { return m_GameOver; }
    // The players who gave up, in their order.
    [[nodiscard]] const QList<RGiveUp> &GiveUps() const noexcept { return m_GiveUps; }
    [[nodiscard]] int PlayersInGame() const;
    [[nodiscard]] int ChosenColumn() const noexcept { return m_ChosenColumn; }
    [[nodiscard]] int ChosenRow() const noexcept { return m_ChosenRow; }

signals:
    // The board: the move values of the open fields went, or came with a throw's evaluation.
    void ShownValuesCleared();
    void MoveValuesShown();
    // Field (column, row) of the board holds its entry, awaits the take-back
    // question, or is open again.
    void FieldEntered(int column, int row);
    void FieldPending(int column, int row);
    void FieldReopened(int column, int row);
    // The sums of `player` and the player's points were recomputed.
    void SumsChanged(int player);
    // The turn is marked at `player` (the player on turn, or the next in game).
    void PlayerMarked(int player);
    // Only the give-up icon of the player on turn may show.
    void GiveUpIconMoved();
    void PlayerRemoved(int player);
    // Several columns: the board shows `player`'s columns (enabled for the player on turn).
    void ColumnsShown(int player);
    // The marker "Nur zur Info" in `player`'s panel; -1 hides it.
    void InfoMarkerShown(int player);
    // The playfield shows `player`'s background; the selector is enabled or not.
    void BackgroundShown(int player, bool selectorEnabled);
    void ThrowsLeftChanged();
    // The cup animation starts anew: hidden while another player's sheet shows.
    void CupReset(bool hidden);
    // A player left: the window lays itself out anew.
    void LayoutChanged();
    // ClickCup, before the dice are launched; ClickDie, after the die changed.
    void CupThrown();
    void DieToggled(int die);
    // The game is over (EndGame): the ceremony follows.
    void GameEnded();
    // The last player in the game gave up: the game ends unrecorded.
    void LastPlayerGaveUp();
    // A state worth keeping was reached: a throw came to rest, a die was
    // held or released, an entry stands, awaits its question or was taken
    // back, a player gave up, the game ended.
    void StateChanged();

private:
    [[nodiscard]] TTavolex *ColumnForClick(int column);
    [[nodiscard]] int NextInGameAfter(int player) const;
    void ResetDice();
    // Steps 6-8 of an entry once it stands: sums, next player, sound, new turn.
    void CompleteEntry(const TTavolex &column, bool pauseAfterChoose);
    // The player's points from the grand totals as they stand.
    void UpdatePoints(int player);
    void Choose(int column, int row, bool ask);
    // Step 5 of an entry with the take-back question: it stands, or is taken back.
    void ConfirmEntry(TTavolex &col, int column, int row);

    ITurnHost &m_Host;
    TTavolexSettings m_Rules;
    QList<TPlayer> m_Players;
    std::array<std::array<TTavolex, MaxColumns>, MaxPlayers> m_Columns;
    std::array<TDice, DiceInGame> m_Dice;
    int m_CurrentPlayer = 0;
    int m_ThrowsUsed = 0;
    int m_Round = 0;
    int m_MovesLeft = 0;
    TurnPhase m_Phase = TurnPhase::AwaitThrow;
    bool m_ThrowEvaluated = false;
    bool m_ValuesShown = false;
    bool m_MoveValuesOnBoard = false;
    bool m_GameOver = false;
    int m_TableWidth = 0;
    int m_TableHeight = 0;
    QList<RGiveUp> m_GiveUps;
    int m_ChosenColumn = -1;
    int m_ChosenRow = -1;
    int m_PendingColumn = -1;
    int m_PendingRow = -1;
    ITurnObserver *m_Observer = nullptr;
};
