// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "play/uTKeyboardPlay.h"

#include "play/uTTurnEngine.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace {
// The fields of a column from top to bottom; sums and lines lie between.
constexpr std::array<int, 13> FieldRows{1, 2, 3, 4, 5, 6, 12, 13, 14, 15, 16, 17, 18};

// Gives a row's position in FieldRows, so cursor moves step through fields only. Rows between the
// fields (7 to 11) and any other row give -1. Row 12, for example, gives 6.
int FieldIndex(int row)
{
    const auto *at = std::find(FieldRows.begin(), FieldRows.end(), row);
    return at == FieldRows.end() ? -1 : static_cast<int>(at - FieldRows.begin());
}
}  // namespace

// Sorts the indexes 0-4 rather than the dice, so the result names dice by index. Ties in X fall to
// Y and then to the index. Example: dice 0, 1, 2 at (30, 5), (10, 8), (10, 2) order as 2, 1, 0.
std::array<int, 5> DiceInTableOrder(const std::array<TDice, 5> &dice)
{
    std::array<int, 5> order{};
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&dice](int a, int b) {
        const TDice &da = dice[static_cast<std::size_t>(a)];
        const TDice &db = dice[static_cast<std::size_t>(b)];
        if (da.X() != db.X())
            return da.X() < db.X();
        if (da.Y() != db.Y())
            return da.Y() < db.Y();
        return a < b;
    });
    return order;
}

// ThrowsUsed is part of the mark so that FollowThrow notices each new throw. SameTurn leaves it
// out, so a selection lasts through all throws of one turn.
TFieldCursor::TTurnMark TFieldCursor::Mark() const noexcept
{
    return {m_Engine.CurrentPlayer(), m_Engine.MovesLeft(), m_Engine.ThrowsUsed()};
}

// Player and MovesLeft together stand for the turn. Both are read fresh from the engine, which
// recounts MovesLeft when the turn passes on.
bool TFieldCursor::SameTurn(const TTurnMark &other) const noexcept
{
    const TTurnMark now = Mark();
    return now.Player == other.Player && now.MovesLeft == other.MovesLeft;
}

// Row > 0 rules out the cleared state. A selection stamped with an earlier turn counts as not
// placed, even though m_Column and m_Row still hold it.
bool TFieldCursor::Placed() const noexcept
{
    return m_Row > 0 && SameTurn(m_Selected);
}

void TFieldCursor::Clear() noexcept
{
    m_Column = -1;
    m_Row = -1;
}

bool TFieldCursor::IsOpen(int k, int row) const
{
    return m_Engine.PlayerColumn(m_Engine.CurrentPlayer(), k).IsOpen(row);
}

// With several columns per player, BoardColumn returns k itself, so m_Column is already the player
// column index.
int TFieldCursor::SelectedK() const
{
    // One column per player: the player's only column sits at board column p.
    return m_Engine.ColumnsPerPlayer() == 1 ? 0 : m_Column;
}

// A change is also reported when nothing of this turn was placed, so reselecting last turn's field
// counts as a move. The selection is stamped with the current turn.
bool TFieldCursor::Select(int k, int row)
{
    const int column = m_Engine.BoardColumn(m_Engine.CurrentPlayer(), k);
    const bool changed = !Placed() || column != m_Column || row != m_Row;
    m_Column = column;
    m_Row = row;
    m_Selected = Mark();
    return changed;
}

void TFieldCursor::FollowThrow(const TStrikeAdvice &strikeAdvice)
{
    const TTurnMark now = Mark();
    if (now == m_Evaluated && Placed())
        return;
    // Recorded before selecting, so a later call for the same throw returns early once a field is
    // placed.
    m_Evaluated = now;
    const bool offersShown = m_Engine.Rules().ShowHint();
    if (offersShown && SelectBestOffer())
        return;
    // ThrowsLeft is the rules' DiceCount minus the throws used this turn.
    if (m_Engine.ThrowsLeft() <= 0) {
        // Return can no longer throw: it must end the turn on some field.
        if (offersShown && strikeAdvice && SelectBoardField(strikeAdvice()))
            return;
        if (Placed() || SelectFirstOpen())
            return;
    }
    // Drops a selection left from an earlier turn; one made in this turn stays.
    if (!Placed())
        Clear();
}

// The row must be a field row, not a sum or line, and open in one of the player's columns. Advice
// of (-1, -1) fails the row test and selects nothing.
bool TFieldCursor::SelectBoardField(std::pair<int, int> field)
{
    const int player = m_Engine.CurrentPlayer();
    for (int k = 0; k < m_Engine.ColumnsPerPlayer(); ++k)
        if (m_Engine.BoardColumn(player, k) == field.first && FieldIndex(field.second) >= 0 && IsOpen(k, field.second)) {
            Select(k, field.second);
            return true;
        }
    return false;
}

// Walks columns, then rows top to bottom. Strict > keeps the first of equal values. The first
// offered field is taken whatever its value, because bestValue only counts once bestK is set.
bool TFieldCursor::SelectBestOffer()
{
    const int player = m_Engine.CurrentPlayer();
    int bestK = -1;
    int bestRow = -1;
    int bestValue = 0;
    for (int k = 0; k < m_Engine.ColumnsPerPlayer(); ++k) {
        for (int row : FieldRows) {
            if (!m_Engine.FieldShowsMoveValue(m_Engine.BoardColumn(player, k), row))
                continue;
            const int value = m_Engine.PlayerColumn(player, k).Rows(row).MoveValue;
            if (bestK < 0 || value > bestValue) {
                bestK = k;
                bestRow = row;
                bestValue = value;
            }
        }
    }
    if (bestK < 0)
        return false;
    Select(bestK, bestRow);
    return true;
}

// Takes the first open field of the first column, in FieldRows order.
bool TFieldCursor::SelectFirstOpen()
{
    for (int k = 0; k < m_Engine.ColumnsPerPlayer(); ++k)
        for (int row : FieldRows)
            if (IsOpen(k, row))
                return Select(k, row);
    return false;
}

bool TFieldCursor::Move(Direction direction)
{
    if (m_Engine.Players().isEmpty())
        return false;
    // With nothing placed, the direction is ignored.
    if (!Placed())
        return (m_Engine.Rules().ShowHint() && SelectBestOffer()) || SelectFirstOpen();
    switch (direction) {
    case Direction::Up: return MoveInColumn(-1);
    case Direction::Down: return MoveInColumn(1);
    case Direction::Left: return MoveToColumn(-1);
    case Direction::Right: return MoveToColumn(1);
    }
    return false;
}

// Walks from the selected row's position by step, skipping closed fields. Example: row 6 is at
// index 5, so Down tries index 6, which is row 12. At the column's end it returns false and keeps
// the selection.
bool TFieldCursor::MoveInColumn(int step)
{
    const int k = SelectedK();
    for (int i = FieldIndex(m_Row) + step; i >= 0 && i < static_cast<int>(FieldRows.size()); i += step)
        if (IsOpen(k, FieldRows[static_cast<std::size_t>(i)]))
            return Select(k, FieldRows[static_cast<std::size_t>(i)]);
    return false;
}

// With one column per player SelectedK is 0 and no other k exists, so Left and Right return false.
// Example: from row 12 (index 6), with only rows 4 (index 3) and 15 (index 9) open, both are 3
// away and row 4 is taken.
bool TFieldCursor::MoveToColumn(int step)
{
    const int here = FieldIndex(m_Row);
    for (int k = SelectedK() + step; k >= 0 && k < m_Engine.ColumnsPerPlayer(); k += step) {
        // The open field nearest to the current row; the upper one among two as near.
        int best = -1;
        for (int i = 0; i < static_cast<int>(FieldRows.size()); ++i)
            if (IsOpen(k, FieldRows[static_cast<std::size_t>(i)]) && (best < 0 || std::abs(i - here) < std::abs(best - here)))
                best = i;
        if (best >= 0)
            return Select(k, FieldRows[static_cast<std::size_t>(best)]);
    }
    return false;
}
