// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "play/uTTurnEngine.h"


#include <algorithm>
#include <limits>

namespace {
std::array<TDice, TTurnEngine::DiceInGame> MakeDice()
{
    // The dice start alike; StartGame and ResetDice set their state and face before play.
    const TDice die(0, 0, 0);
    return {die, die, die, die, die};
}

// Field rows run from Ones to Sixes and from ThreeOfAKind to Chance. Rows outside both ranges are
// sums or lines and take no entry.
constexpr bool IsFieldRow(int row) noexcept
{
    return (row >= Row::Ones && row <= Row::Sixes) || (row >= Row::ThreeOfAKind && row <= Row::Chance);
}

// The board recomputes a column once for each of its six sum fields; the
// bonus sound relies on BonusHits counting exactly that.
constexpr int SumFieldsPerColumn = 6;
}  // namespace

// Players beyond MaxPlayers are dropped. The rules are clamped before each column is handed a
// pointer to m_Rules, so the columns read the clamped values.
TTurnEngine::TTurnEngine(ITurnHost &host, const TTavolexSettings &rules, QList<TPlayer> players)
    : m_Host(host)
    , m_Rules(rules)
    , m_Players(std::move(players))
    , m_Dice(MakeDice())
{
    m_Rules.ClampForPlay();
    if (m_Players.size() > MaxPlayers)
        m_Players.resize(MaxPlayers);
    for (auto &row : m_Columns)
        for (TTavolex &column : row)
            column.SetSettings(&m_Rules);
}

// Dice and counters are reset and every player is set in game with zero points. Columns are not
// cleared here. The move count comes last because CountMovesLeft skips players out of game.
void TTurnEngine::StartGame()
{
    m_CurrentPlayer = 0;
    m_ThrowsUsed = 0;
    m_Round = 0;
    m_Phase = TurnPhase::AwaitThrow;
    ResetDice();
    for (TPlayer &player : m_Players) {
        player.SetInGame(true);
        player.SetPoints(0);
    }
    m_MovesLeft = CountMovesLeft();
}

void TTurnEngine::ResetDice()
{
    for (TDice &die : m_Dice) {
        die.SetState(TDice::dsNotThrown);
        die.SetFace(-1);
    }
}

bool TTurnEngine::CanThrow() const noexcept
{
    return ThrowsLeft() >= 1;
}

int TTurnEngine::ThrowsLeft() const noexcept
{
    return m_Rules.DiceCount() - m_ThrowsUsed;
}

bool TTurnEngine::AllDiceHeld() const noexcept
{
    return DiceInCup() == 0;
}

// Counts every die not held, whether lying, rolling or not thrown.
int TTurnEngine::DiceInCup() const noexcept
{
    return static_cast<int>(std::count_if(m_Dice.begin(), m_Dice.end(),
                                          [](const TDice &d) { return d.State() != TDice::dsHeld; }));
}

// A throw needs throws left, no roll under way, the own sheet shown (not Viewing), at least one
// unheld die and a running game.
bool TTurnEngine::CanStartThrow() const noexcept
{
    return CanThrow() && m_Phase != TurnPhase::Rolling && m_Phase != TurnPhase::Viewing
        && !AllDiceHeld() && !m_GameOver;
}

// Clearing m_ThrowEvaluated lets EvaluateIfPending evaluate this throw once the dice rest. Held
// dice keep their place; each other die is launched in its own fixed direction from
// DiceDirections.
void TTurnEngine::StartThrow()
{
    ++m_ThrowsUsed;
    emit ThrowsLeftChanged();
    emit ShownValuesCleared();
    m_MoveValuesOnBoard = false;
    m_Phase = TurnPhase::Rolling;
    m_ThrowEvaluated = false;
    for (std::size_t i = 0; i < m_Dice.size(); ++i) {
        if (m_Dice[i].State() != TDice::dsHeld)
            m_Dice[i].Launch(m_TableWidth, m_TableHeight, DiceDirections[i].X, DiceDirections[i].Y);
    }
}

// Every die is stepped, but only rolling dice with steps left keep the roll going. Callers repeat
// until this returns false.
bool TTurnEngine::StepDice()
{
    bool moving = false;
    for (TDice &die : m_Dice) {
        die.Step(m_TableWidth, m_TableHeight);
        // A held die may keep steps from a roll its sample cut short; it moves no more.
        moving = moving || (die.State() == TDice::dsRolling && die.StepsLeft() > 0);
    }
    return moving;
}

// Settles held dice too; dice never thrown stay off the table.
void TTurnEngine::ThrowSettled()
{
    for (TDice &die : m_Dice)
        if (die.State() != TDice::dsNotThrown)
            die.Settle();
    m_Host.StopAllSounds();
    m_Phase = TurnPhase::Lying;
    // Kept before a frame shows the faces: killing the program cannot undo a throw seen.
    emit StateChanged();
}

// Ends a roll at once, with no frames in between.
void TTurnEngine::RollToRest()
{
    while (StepDice()) {
    }
    ThrowSettled();
}

// The flag makes repeated calls evaluate a throw only once.
void TTurnEngine::EvaluateIfPending()
{
    if (m_Phase == TurnPhase::Lying && !m_ThrowEvaluated) {
        m_ThrowEvaluated = true;
        EvaluateThrow();
    }
}

// m_ValuesShown is set only with hints on and some open field of the player offering a nonzero
// value. Choose reads it to decide whether to ask before a strike.
void TTurnEngine::EvaluateThrow()
{
    m_ValuesShown = false;
    std::array<int, DiceInGame> faces{};
    for (std::size_t i = 0; i < faces.size(); ++i)
        faces[i] = m_Dice[i].Face();
    for (int k = 0; k < ColumnsPerPlayer(); ++k) {
        TTavolex &column = PlayerColumn(m_CurrentPlayer, k);
        column.Evaluate(faces.data(), DiceInGame - 1);
        for (int row = 1; row < Row::Count && m_Rules.ShowHint(); ++row)
            if (IsFieldRow(row) && column.IsOpen(row) && column.Rows(row).MoveValue != 0)
                m_ValuesShown = true;
    }
    m_MoveValuesOnBoard = true;
    emit MoveValuesShown();
}

// Only lying and held dice toggle. A die rolling or not thrown returns false, unchanged.
bool TTurnEngine::ToggleHold(int die)
{
    TDice &d = m_Dice.at(static_cast<std::size_t>(die));
    if (d.State() == TDice::dsLying)
        d.SetState(TDice::dsHeld);
    else if (d.State() == TDice::dsHeld)
        d.SetState(TDice::dsLying);
    else
        return false;
    return true;
}

// New launches and steps use the stored size; dice already on the table are repositioned to it.
void TTurnEngine::SetTableSize(int width, int height)
{
    m_TableWidth = width;
    m_TableHeight = height;
    for (TDice &die : m_Dice)
        die.Reposition(width, height);
}

// at() throws for a player or column out of range.
TTavolex &TTurnEngine::Columns(int player, int column)
{
    return m_Columns.at(static_cast<std::size_t>(player)).at(static_cast<std::size_t>(column));
}

TTavolex &TTurnEngine::PlayerColumn(int player, int column)
{
    return Columns(player, BoardColumn(player, column));
}

const TTavolex &TTurnEngine::PlayerColumn(int player, int column) const
{
    return m_Columns.at(static_cast<std::size_t>(player))
        .at(static_cast<std::size_t>(BoardColumn(player, column)));
}

// With one column per player, player p owns board column p and k is ignored. Otherwise k is the
// board column. Examples: player 2 with one column gives 2; k 3 with four columns gives 3.
int TTurnEngine::BoardColumn(int player, int k) const noexcept
{
    return ColumnsPerPlayer() == 1 ? player : k;
}

// With one column per player, only the current player's own board column is a target. Otherwise
// any column 0 to ColumnsPerPlayer - 1 maps to the current player's column of that index. Other
// clicks give null.
TTavolex *TTurnEngine::ColumnForClick(int column)
{
    if (ColumnsPerPlayer() == 1)
        return column == m_CurrentPlayer ? &Columns(m_CurrentPlayer, m_CurrentPlayer) : nullptr;
    if (column < 0 || column >= ColumnsPerPlayer())
        return nullptr;
    return &Columns(m_CurrentPlayer, column);
}

// True only after an evaluation in this turn, and only for an open field of the current player
// whose offered value is nonzero. Here column is a board column.
bool TTurnEngine::FieldShowsMoveValue(int column, int row) const
{
    if (!m_MoveValuesOnBoard || !IsFieldRow(row))
        return false;
    const int player = m_CurrentPlayer;
    if (ColumnsPerPlayer() == 1 ? column != player : (column < 0 || column >= ColumnsPerPlayer()))
        return false;
    const TTavolex &c = m_Columns.at(static_cast<std::size_t>(player)).at(static_cast<std::size_t>(column));
    return c.IsOpen(row) && c.Rows(row).MoveValue != 0;
}

// The observer hears of the throw before it is counted.
bool TTurnEngine::ClickCup()
{
    if (!CanStartThrow())
        return false;
    if (m_Observer)
        m_Observer->ThrowStarting(*this);
    emit CupThrown();
    StartThrow();
    return true;
}

bool TTurnEngine::ClickDie(int die)
{
    // The range check comes first, so ToggleHold's at() never throws here.
    if (die < 0 || die >= DiceInGame || !ToggleHold(die))
        return false;
    emit DieToggled(die);
    emit StateChanged();
    return true;
}

void TTurnEngine::ChooseField(int column, int row)
{
    Choose(column, row, true);
}

void TTurnEngine::ChooseFieldUnasked(int column, int row)
{
    Choose(column, row, false);
}

// A closed field only plays FalseSet; the chosen column and row are still recorded. An offered
// field enters its move value. Any other open field is struck: upper rows score 0, lower rows the
// StruckField rule value.
void TTurnEngine::Choose(int column, int row, bool ask)
{
    if (m_GameOver || m_Phase == TurnPhase::Viewing || !IsFieldRow(row))
        return;
    TTavolex *target = ColumnForClick(column);
    if (!target)
        return;
    TTavolex &col = *target;
    m_ChosenColumn = column;
    m_ChosenRow = row;
    if (!col.IsOpen(row)) {
        m_Host.PlaySound(TGameSound::FalseSet, false);
        return;
    }

    int value = 0;
    const bool entry = FieldShowsMoveValue(column, row);
    // The question comes only when values were shown and redo is off. With redo on, the take-back
    // question follows the entry instead. A refusal emits FieldReopened and changes nothing.
    if (!entry && ask && m_ValuesShown && !m_Rules.AllowRedo()
        && !m_Host.Ask({TTurnQuestion::Kind::Strike, m_CurrentPlayer, column, row})) {
        emit FieldReopened(column, row);
        return;
    }
    if (m_Observer)
        m_Observer->FieldChoosing(*this, column, row);
    if (entry) {
        // An offered entry in the Quintor row, or in a field marked as joker, counts one more five
        // of a kind.
        if (row == Row::Quintor || col.Rows(row).Joker) {
            col.SetQuintorCount(col.QuintorCount() + 1);
            // Only hit1 ... hit7 exist; later counts stay silent.
            if (col.QuintorCount() <= 7)
                m_Host.PlaySound(HitSound(col.QuintorCount()), true);
        }
        value = col.Rows(row).MoveValue;
    } else {
        m_Host.PlaySound(TGameSound::Strike, false);
        value = row <= Row::Sixes ? 0 : m_Rules.RuleValue(Row::StruckField);
        col.Rows(row).Struck = true;
    }
    col.Enter(row, value);
    emit FieldEntered(column, row);

    // Without redo, or for an unasked choice, the entry is final at once. The true argument gives
    // the Choose sound with a pause.
    if (!m_Rules.AllowRedo() || !ask) {
        CompleteEntry(col, true);
        return;
    }
    // StateChanged goes out while the pending field is set, so State() taken then carries it.
    // ResumePendingEntry can then put the question again.
    emit FieldPending(column, row);
    m_PendingColumn = column;
    m_PendingRow = row;
    emit StateChanged();
    m_Host.PlaySound(TGameSound::Choose, false);
    ConfirmEntry(col, column, row);
}

void TTurnEngine::ConfirmEntry(TTavolex &col, int column, int row)
{
    // The pending marks are cleared before acting on the answer, whichever way it goes.
    const bool stands = m_Host.Ask({TTurnQuestion::Kind::TakeBack, m_CurrentPlayer, column, row});
    m_PendingColumn = -1;
    m_PendingRow = -1;
    if (stands) {
        CompleteEntry(col, false);
        return;
    }
    // Take-back: the same player goes on with the same throws; a strike's
    // mark and a counted five of a kind stay.
    col.Reopen(row);
    emit FieldReopened(column, row);
    if (m_Observer)
        m_Observer->FieldTakenBack(*this, column, row);
    // In AwaitThrow no dice lie, so there is nothing to evaluate. Otherwise the offers are shown
    // again for the same throw.
    if (m_Phase != TurnPhase::AwaitThrow)
        EvaluateThrow();
    emit StateChanged();
}

// Asks the take-back question again for an entry still pending, for instance one brought back by
// Restore. It is skipped when the game is over or the column is no longer a target.
void TTurnEngine::ResumePendingEntry()
{
    if (!EntryPending() || m_GameOver)
        return;
    TTavolex *col = ColumnForClick(m_PendingColumn);
    if (!col)
        return;
    emit FieldPending(m_PendingColumn, m_PendingRow);
    ConfirmEntry(*col, m_PendingColumn, m_PendingRow);
}

TTurnState TTurnEngine::State() const
{
    TTurnState state;
    state.CurrentPlayer = m_CurrentPlayer;
    state.ThrowsUsed = m_ThrowsUsed;
    state.Round = m_Round;
    for (std::size_t i = 0; i < m_Dice.size(); ++i) {
        const int dieState = m_Dice[i].State();
        // A die caught mid-roll is saved as lying, so the saved state shows dice at rest.
        state.DieStates[i] = dieState == TDice::dsRolling ? int(TDice::dsLying) : dieState;
        state.Faces[i] = m_Dice[i].Face();
    }
    state.PendingColumn = m_PendingColumn;
    state.PendingRow = m_PendingRow;
    for (const TPlayer &player : m_Players) {
        state.InGame << player.InGame();
        state.Points << player.Points();
    }
    state.GiveUps = m_GiveUps;
    state.GameOver = m_GameOver;
    // Each column is saved with its player and board column, so Restore can map it back and skip
    // it if it no longer fits.
    for (int p = 0; p < m_Players.size(); ++p) {
        for (int k = 0; k < ColumnsPerPlayer(); ++k) {
            const TTavolex &column = PlayerColumn(p, k);
            TTurnState::Column c;
            c.Player = p;
            c.BoardColumn = BoardColumn(p, k);
            for (int row = 0; row < Row::Count; ++row) {
                const TTavolexType &r = column.Rows(row);
                c.Rows[static_cast<std::size_t>(row)] = {r.Struck, r.Value, r.Filled};
            }
            c.QuintorCount = column.QuintorCount();
            c.BonusHits = column.BonusHits();
            state.Columns.push_back(c);
        }
    }
    return state;
}

void TTurnEngine::Restore(const TTurnState &state)
{
    const int players = static_cast<int>(m_Players.size());
    // Skips saved columns whose player or board column does not fit the current players and column
    // mode.
    const auto inPlay = [this, players](const TTurnState::Column &c) {
        if (c.Player < 0 || c.Player >= players)
            return false;
        return ColumnsPerPlayer() == 1 ? c.BoardColumn == c.Player
                                       : c.BoardColumn >= 0 && c.BoardColumn < ColumnsPerPlayer();
    };
    for (const TTurnState::Column &c : state.Columns) {
        if (!inPlay(c))
            continue;
        TTavolex &column = Columns(c.Player, c.BoardColumn);
        for (int row = 0; row < Row::Count; ++row) {
            const TTurnState::Field &f = c.Rows[static_cast<std::size_t>(row)];
            TTavolexType &r = column.Rows(row);
            r.Struck = f.Struck;
            r.Value = f.Value;
            r.Filled = f.Filled;
        }
        column.SetQuintorCount(c.QuintorCount);
    }
    for (int p = 0; p < players && p < state.InGame.size(); ++p)
        m_Players[p].SetInGame(state.InGame[p]);
    m_GiveUps = state.GiveUps;
    // Example: a saved player 5 with 3 players becomes 2; with no players the result is 0.
    m_CurrentPlayer = std::clamp(state.CurrentPlayer, 0, std::max(0, players - 1));
    m_ThrowsUsed = std::clamp(state.ThrowsUsed, 0, m_Rules.DiceCount());
    m_Round = std::max(0, state.Round);
    m_MovesLeft = CountMovesLeft();

    bool lying = false;
    for (std::size_t i = 0; i < m_Dice.size(); ++i) {
        TDice &die = m_Dice[i];
        const int dieState = state.DieStates[i];
        // With no throw used, no die lies on the table, whatever its saved state.
        if (m_ThrowsUsed == 0 || (dieState != TDice::dsLying && dieState != TDice::dsHeld)) {
            die.SetState(TDice::dsNotThrown);
            die.SetFace(-1);
            continue;
        }
        // Laid out along its path as a roll would, then given its own face.
        die.Launch(m_TableWidth, m_TableHeight, DiceDirections[i].X, DiceDirections[i].Y);
        while (die.StepsLeft() > 0)
            die.Step(m_TableWidth, m_TableHeight);
        die.Settle();
        // Saved faces are clamped to 0-5.
        die.SetFace(std::clamp(state.Faces[i], 0, 5));
        die.SetState(dieState);
        lying = true;
    }
    m_PendingColumn = state.PendingColumn;
    // The pending column is kept as saved. The row is dropped to -1 unless it is a field row in a
    // clickable column.
    m_PendingRow = IsFieldRow(state.PendingRow) && ColumnForClick(state.PendingColumn) ? state.PendingRow : -1;
    bool removed = false;
    for (int p = 0; p < players; ++p) {
        if (!m_Players[p].InGame()) {
            emit PlayerRemoved(p);
            removed = true;
        }
    }
    if (removed)
        emit LayoutChanged();
    emit ThrowsLeftChanged();
    // In multi-column mode HighlightCurrentPlayer refreshes sums, which is why the saved bonus
    // hits are written after it.
    HighlightCurrentPlayer();
    // The sums were saved as they stood; a refresh above counted bonus hits
    // again, so the saved counts replace them.
    for (const TTurnState::Column &c : state.Columns)
        if (inPlay(c))
            Columns(c.Player, c.BoardColumn).SetBonusHits(c.BonusHits);
    for (int p = 0; p < players && p < state.Points.size(); ++p) {
        m_Players[p].SetPoints(state.Points[p]);
        // Sums never computed (no entry yet) stay as the board shows them.
        if (PlayerColumn(p, 0).Rows(Row::GrandTotal).Filled)
            emit SumsChanged(p);
    }
    emit BackgroundShown(m_CurrentPlayer, true);
    emit GiveUpIconMoved();
    if (ColumnsPerPlayer() > 1)
        emit ColumnsShown(m_CurrentPlayer);
    // Lying dice are evaluated here and marked done, so EvaluateIfPending will not evaluate them
    // again.
    if (lying) {
        m_Phase = TurnPhase::Lying;
        m_ThrowEvaluated = true;
        EvaluateThrow();
    } else {
        m_Phase = TurnPhase::AwaitThrow;
    }
    // The game is also over when no open field is left.
    if (state.GameOver || m_MovesLeft == 0)
        m_GameOver = true;
}

// The finishing player's sums are refreshed before the turn passes, so BonusHits shows whether
// this entry first reached the bonus. Example: if BonusHits is 6, Boni plays and the Choose pause
// is skipped. Throws are then reset and the next player's sums refreshed before the end check.
void TTurnEngine::CompleteEntry(const TTavolex &column, bool pauseAfterChoose)
{
    RefreshSums(m_CurrentPlayer);
    // Six hits right after this entry's refresh: the bonus applies for the first time.
    const bool firstBonus = column.BonusHits() == SumFieldsPerColumn;
    NextPlayer();
    if (firstBonus) {
        m_Host.PlaySound(TGameSound::Boni, true);
    } else if (pauseAfterChoose) {
        m_Host.PlaySound(TGameSound::Choose, true);
        m_Host.Pause(500);
    }
    m_ThrowsUsed = 0;
    emit ThrowsLeftChanged();
    RefreshSums(m_CurrentPlayer);
    m_Host.PlayThrowSound(TThrowSound::In);
    EndOfTurnCheck();
    emit StateChanged();
}

// With one column per player, every player is refreshed. With several, only the given player is,
// and an index out of range does nothing.
void TTurnEngine::RefreshSums(int player)
{
    const auto refresh = [this](int p) {
        for (int k = 0; k < ColumnsPerPlayer(); ++k)
            PlayerColumn(p, k).UpdateSums(SumFieldsPerColumn);
        UpdatePoints(p);
    };
    if (ColumnsPerPlayer() == 1) {
        for (int p = 0; p < m_Players.size(); ++p)
            refresh(p);
    } else if (player >= 0 && player < m_Players.size()) {
        refresh(player);
    }
}

// Sums the player's grand totals in a wider type. Example: four totals of 1,000,000,000 give
// 4,000,000,000, which is clamped to 2,147,483,647.
void TTurnEngine::UpdatePoints(int player)
{
    long long points = 0;
    for (int k = 0; k < ColumnsPerPlayer(); ++k)
        points += PlayerColumn(player, k).Rows(Row::GrandTotal).Value;
    // Four columns of hand-edited rule values may pass the range of int.
    m_Players[player].SetPoints(static_cast<int>(
        std::clamp<long long>(points, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
    emit SumsChanged(player);
}

int TTurnEngine::PlayersInGame() const
{
    return static_cast<int>(std::count_if(m_Players.begin(), m_Players.end(),
                                          [](const TPlayer &p) { return p.InGame(); }));
}

// Tries player + 1 onward with wrap-around, the player itself last. If nobody is in game, or there
// are no players, it returns player unchanged.
int TTurnEngine::NextInGameAfter(int player) const
{
    const int n = static_cast<int>(m_Players.size());
    for (int step = 1; step <= n; ++step) {
        const int candidate = (player + step) % n;
        if (m_Players[candidate].InGame())
            return candidate;
    }
    return player;
}

// Offers are cleared, dice reset and moves recounted, so the next player starts awaiting a throw.
void TTurnEngine::NextPlayer()
{
    if (m_Players.isEmpty())
        return;
    m_CurrentPlayer = NextInGameAfter(m_CurrentPlayer);
    emit ShownValuesCleared();
    m_MoveValuesOnBoard = false;
    m_MovesLeft = CountMovesLeft();
    m_Phase = TurnPhase::AwaitThrow;
    ResetDice();
    HighlightCurrentPlayer();
    emit BackgroundShown(m_CurrentPlayer, true);
    emit GiveUpIconMoved();
    if (ColumnsPerPlayer() > 1)
        emit ColumnsShown(m_CurrentPlayer);
}

void TTurnEngine::HighlightCurrentPlayer()
{
    // In multi-column mode a current player out of game marks the next in-game player instead. The
    // marked player's sums are refreshed first, then the rest.
    int marked = m_CurrentPlayer;
    if (ColumnsPerPlayer() > 1) {
        if (!m_Players[marked].InGame())
            marked = NextInGameAfter(marked);
        RefreshSums(marked);
        for (int p = 0; p < m_Players.size(); ++p)
            if (p != marked)
                RefreshSums(p);
    }
    emit PlayerMarked(marked);
}

// Counts open rows from 1 upward in the columns of in-game players only. Zero ends the game in
// EndOfTurnCheck and Restore.
int TTurnEngine::CountMovesLeft() const
{
    int moves = 0;
    for (int p = 0; p < m_Players.size(); ++p) {
        if (!m_Players[p].InGame())
            continue;
        for (int k = 0; k < ColumnsPerPlayer(); ++k) {
            const TTavolex &column = PlayerColumn(p, k);
            for (int row = 1; row < Row::Count; ++row)
                moves += column.IsOpen(row) ? 1 : 0;
        }
    }
    return moves;
}

void TTurnEngine::EndOfTurnCheck()
{
    const auto first = std::find_if(m_Players.begin(), m_Players.end(),
                                    [](const TPlayer &p) { return p.InGame(); });
    // Runs after the turn has passed, so a round is counted when the turn returns to the first
    // player in game.
    if (first != m_Players.end() && first - m_Players.begin() == m_CurrentPlayer)
        ++m_Round;
    if (m_MovesLeft == 0)
        EndGame();
}

void TTurnEngine::EndGame()
{
    m_GameOver = true;
    emit StateChanged();
    emit GameEnded();
}

void TTurnEngine::GiveUp(int player)
{
    // Only the player on turn may give up, and only after confirming.
    if (m_GameOver || player != m_CurrentPlayer || player < 0 || player >= m_Players.size())
        return;
    const int inGame = PlayersInGame();
    m_Host.PlaySound(TGameSound::Wait, false);
    TTurnQuestion question{TTurnQuestion::Kind::GiveUp, player};
    question.LastInGame = inGame == 1;
    if (!m_Host.Ask(question))
        return;

    m_Host.PlaySound(TGameSound::Cancel, false);
    const TPlayer &quitter = m_Players[player];
    m_GiveUps << RGiveUp{quitter.Name(), quitter.Points(), m_Round + 1};
    m_ThrowsUsed = 0;
    emit ThrowsLeftChanged();
    emit InfoMarkerShown(-1);
    // The last player in game is recorded but stays in game, and the turn does not pass.
    if (inGame == 1) {
        emit LastPlayerGaveUp();
        return;
    }
    m_Players[player].SetInGame(false);
    emit PlayerRemoved(player);
    if (ColumnsPerPlayer() > 1)
        HighlightCurrentPlayer();
    emit LayoutChanged();
    NextPlayer();
    EndOfTurnCheck();
    emit StateChanged();
}

// Viewing another player sets Viewing, which blocks throws and choices. Viewing the own sheet
// again stops any roll, sets Lying and evaluates the dice once more.
void TTurnEngine::ViewPlayer(int player)
{
    if (ColumnsPerPlayer() == 1 || m_GameOver || player < 0 || player >= m_Players.size())
        return;
    emit ShownValuesCleared();
    m_MoveValuesOnBoard = false;
    emit GiveUpIconMoved();
    if (player != m_CurrentPlayer) {
        m_Phase = TurnPhase::Viewing;
        emit CupReset(true);
        emit BackgroundShown(player, false);
        emit InfoMarkerShown(player);
        emit ColumnsShown(player);
        RefreshSums(player);
        return;
    }
    emit CupReset(false);
    // A roll still under way stops where it is.
    for (TDice &die : m_Dice)
        if (die.State() == TDice::dsRolling)
            die.Settle();
    m_Phase = TurnPhase::Lying;
    m_ThrowEvaluated = true;
    emit InfoMarkerShown(-1);
    emit ColumnsShown(m_CurrentPlayer);
    emit BackgroundShown(m_CurrentPlayer, true);
    RefreshSums(m_CurrentPlayer);
    EvaluateThrow();
}

