// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamewindow/uGameAccess.h"

#include "play/uTKeyboardPlay.h"
#include "play/uTTurnEngine.h"

#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {
// Height in pixels of the band at the bottom of the surface that Cup() reports as the cup's
// rectangle; on a surface 400 high it spans y 342 to 399 across the full width.
constexpr int CupBand = 58;  // the playfield's row of small cups
// Cap on the history in m_Said: Flush drops the oldest entry as soon as the list grows past 50, so
// it never holds more than 50 texts.
constexpr int MaxSaid = 50;
}  // namespace

// Faces are 0-based, so face 0 yields "Eins" and face 5 "Sechs"; any value outside 0 to 5 yields
// an empty string instead of reading past the array.
QString FaceWord(int face)
{
    static const std::array<QString, 6> words{QStringLiteral("Eins"), QStringLiteral("Zwei"),
                                              QStringLiteral("Drei"), QStringLiteral("Vier"),
                                              QStringLiteral("Fünf"), QStringLiteral("Sechs")};
    return face >= 0 && face < 6 ? words[static_cast<std::size_t>(face)] : QString();
}

// Zero and negative counts share one wording; 1 takes the singular, and any other count fills the
// plural, so 3 gives "noch 3 Würfe".
QString ThrowsLeftWords(int left)
{
    if (left <= 0)
        return QStringLiteral("kein Wurf mehr");
    return left == 1 ? QStringLiteral("noch 1 Wurf") : QStringLiteral("noch %1 Würfe").arg(left);
}

// Reads every die the engine holds, whatever its state, and turns each 0-based face into a pip
// count by adding one. Sorting drops the dice's positions, so faces 4, 1, 5, 1, 5 become pips 5,
// 2, 6, 2, 6 and read "Geworfen: 2, 2, 5, 6, 6".
QString ThrowWords(const TTurnEngine &engine)
{
    std::array<int, TTurnEngine::DiceInGame> pips{};
    for (std::size_t i = 0; i < pips.size(); ++i)
        pips[i] = engine.Dice()[i].Face() + 1;
    std::sort(pips.begin(), pips.end());
    QStringList words;
    for (const int p : pips)
        words << QString::number(p);
    return QStringLiteral("Geworfen: ") + words.join(QStringLiteral(", "));
}

TPlayfieldItems::TPlayfieldItems(const TTurnEngine &engine, const QWidget &surface, TActions actions)
    : m_Engine(engine)
    , m_Surface(surface)
    , m_Actions(std::move(actions))
{
}

// Index 6 is the live notification and index 0 the cup; every other index goes to Die, which
// expects 1 to 5. The range comes from ItemCount, which reports 7 items.
TAccessibleItem TPlayfieldItems::Item(int index) const
{
    if (index == LiveItem) {
        // Orca speaks a notification when it shows, whatever has the focus;
        // Qt 6.4 has no announcement of its own, and its name and
        // description changes carry no text Orca could speak.
        TAccessibleItem live;
        live.Role = QAccessible::Notification;
        live.Name = m_Live;
        live.State.readOnly = true;
        return live;
    }
    return index == 0 ? Cup() : Die(index);
}

// The text is stored before both notices because the screen reader reads the notification back
// through Item(LiveItem); the change is reported first, then the showing.
void TPlayfieldItems::Announced(QWidget *surface, const QString &text)
{
    m_Live = text;
    ItemChanged(surface, LiveItem);
    ItemShown(surface, LiveItem);
}

TAccessibleItem TPlayfieldItems::Cup() const
{
    TAccessibleItem cup;
    cup.Role = QAccessible::Button;
    // Built fresh on every query, so the name always follows the engine's current count of throws
    // left; nothing is cached here.
    cup.Name = QStringLiteral("Becher: ") + ThrowsLeftWords(m_Engine.ThrowsLeft());
    cup.Description = QStringLiteral("Würfeln mit der Leertaste");
    // Greyed out whenever the engine refuses to start a throw, so the button's state matches what
    // Space would do.
    cup.State.disabled = !m_Engine.CanStartThrow();
    cup.Actions = QStringList{QAccessibleActionInterface::pressAction()};
    cup.Keys = QStringList{QStringLiteral("Space")};
    // The band of small cups at the bottom, where a click throws.
    cup.Rect = QRect(0, m_Surface.height() - CupBand, m_Surface.width(), CupBand);
    return cup;
}

TAccessibleItem TPlayfieldItems::Die(int number) const
{
    // The number is the 1-based position from the left, while the engine indexes its dice in its
    // own order. DiceInTableOrder maps the position to that index, so number 3 reads order[2].
    const std::array<int, 5> order = DiceInTableOrder(m_Engine.Dice());
    const TDice &die = m_Engine.Dice()[static_cast<std::size_t>(order[static_cast<std::size_t>(number - 1)])];
    TAccessibleItem item;
    item.Role = QAccessible::CheckBox;
    item.State.checkable = true;
    QString what;
    // Lying and held dice name their face, and a held die is also checked. Rolling dice and dice
    // in any other state are disabled and name no face.
    switch (die.State()) {
    case TDice::dsLying:
        what = FaceWord(die.Face());
        break;
    case TDice::dsHeld:
        what = FaceWord(die.Face()) + QStringLiteral(", gehalten");
        item.State.checked = true;
        break;
    case TDice::dsRolling:
        what = QStringLiteral("rollt");
        item.State.disabled = true;
        break;
    default:
        what = QStringLiteral("im Becher");
        item.State.disabled = true;
        break;
    }
    item.Name = QStringLiteral("Würfel %1: %2").arg(number).arg(what);
    item.Description = QStringLiteral("Halten oder freigeben mit der Taste %1").arg(number);
    // Only dice on the table get a rectangle. X and Y are the centre and Size the side, so X 100,
    // Y 60, Size 40 give a box from (80, 40) that is 40 by 40.
    if (die.State() == TDice::dsLying || die.State() == TDice::dsHeld)
        item.Rect = QRect(die.X() - die.Size() / 2, die.Y() - die.Size() / 2, die.Size(), die.Size());
    item.Actions = QStringList{QAccessibleActionInterface::toggleAction()};
    item.Keys = QStringList{QString::number(number)};
    return item;
}

void TPlayfieldItems::Act(int index, const QString &action)
{
    // Each item answers only its own action: press on the cup, toggle on dice 1 to 5, and only
    // when the matching callback is set. The die callback gets the same 1-based number as the
    // digit key.
    if (index == 0 && action == QAccessibleActionInterface::pressAction() && m_Actions.Throw)
        m_Actions.Throw();
    else if (index >= 1 && index <= 5 && action == QAccessibleActionInterface::toggleAction() && m_Actions.Die)
        m_Actions.Die(index);
}

// The handlers read the engine through the stored reference each time a signal arrives, so the
// engine has to outlive this announcer.
TGameAnnouncer::TGameAnnouncer(const TTurnEngine &engine, QObject *parent)
    : QObject(parent)
    , m_Engine(engine)
{
    connect(&engine, &TTurnEngine::MoveValuesShown, this, &TGameAnnouncer::ThrowShown);
    connect(&engine, &TTurnEngine::DieToggled, this, &TGameAnnouncer::DieToggled);
    connect(&engine, &TTurnEngine::FieldEntered, this, &TGameAnnouncer::FieldEntered);
    connect(&engine, &TTurnEngine::PlayerMarked, this, &TGameAnnouncer::PlayerMarked);
}

// Empty texts are dropped. The first text queued into an empty list schedules Flush through a
// zero-delay timer, which runs after the current handler returns to the event loop. Texts added
// before then join the same flush.
void TGameAnnouncer::Announce(const QString &text)
{
    if (text.isEmpty())
        return;
    // An entry passes the turn within one handler: both are spoken as one
    // text, as a second change could cut the first short.
    if (m_Pending.isEmpty())
        QTimer::singleShot(0, this, &TGameAnnouncer::Flush);
    m_Pending << text;
}

void TGameAnnouncer::Flush()
{
    if (m_Pending.isEmpty())
        return;
    // The pieces are joined with a single space, so an entry and the following change of turn come
    // out as one sentence pair in one Spoken signal.
    const QString text = m_Pending.join(QLatin1Char(' '));
    m_Pending.clear();
    m_Said << text;
    if (m_Said.size() > MaxSaid)
        m_Said.removeFirst();
    emit Spoken(text);
}

// The prefix is added only while the current player is a computer, meaning a nonzero Computer()
// value. A person on turn, or an invalid player index, yields an empty prefix.
QString TGameAnnouncer::Who() const
{
    const int player = m_Engine.CurrentPlayer();
    if (player < 0 || player >= m_Engine.Players().size() || m_Engine.Players()[player].Computer() == 0)
        return {};
    return m_Engine.Players()[player].Name() + QStringLiteral(": ");
}

void TGameAnnouncer::ThrowShown()
{
    // A take-back evaluates the same dice again; only a throw is news.
    if (m_Engine.Phase() != TurnPhase::Lying)
        return;
    // For example "Bert: Geworfen: 1, 3, 3, 4, 6, noch 1 Wurf." on a computer's turn, or the same
    // text without the name on a person's turn.
    Announce(Who() + ThrowWords(m_Engine) + QStringLiteral(", ") + ThrowsLeftWords(m_Engine.ThrowsLeft()) + QLatin1Char('.'));
}

// The die arrives as the engine's index; its position in table order gives the number the digit
// keys use. With order {3, 0, 4, 1, 2} and die 4, the die sits third and is read as "Würfel 3".
void TGameAnnouncer::DieToggled(int die)
{
    const std::array<int, 5> order = DiceInTableOrder(m_Engine.Dice());
    const auto at = std::find(order.begin(), order.end(), die);
    const TDice &d = m_Engine.Dice()[static_cast<std::size_t>(die)];
    const bool held = d.State() == TDice::dsHeld;
    Announce(Who() + QStringLiteral("Würfel %1: %2, %3.")
                         .arg(at - order.begin() + 1)
                         .arg(FaceWord(d.Face()), held ? QStringLiteral("gehalten") : QStringLiteral("frei")));
}

// With one column per player, the sheet index is forced to 0 and the spoken place leaves the
// column out. Otherwise the column picks the sheet and is spoken 1-based, so column 1 reads "in
// Spalte 2".
void TGameAnnouncer::FieldEntered(int column, int row)
{
    const int player = m_Engine.CurrentPlayer();
    if (player < 0 || player >= m_Engine.Players().size())
        return;
    const int k = m_Engine.ColumnsPerPlayer() == 1 ? 0 : column;
    const TTavolex &sheet = m_Engine.PlayerColumn(player, k);
    const TTavolexType &field = sheet.Rows(row);
    const QString where = m_Engine.ColumnsPerPlayer() == 1
        ? field.Caption.trimmed()
        : QStringLiteral("%1 in Spalte %2").arg(field.Caption.trimmed()).arg(column + 1);
    const QString name = m_Engine.Players()[player].Name();
    // A struck field is named without points. Otherwise the value is spoken with "Punkt" only for
    // exactly 1 and "Punkte" for any other value, 0 included.
    Announce(field.Struck ? QStringLiteral("%1 streicht %2.").arg(name, where)
                          : QStringLiteral("%1 trägt %2 %3 bei %4 ein.")
                                .arg(name)
                                .arg(field.Value)
                                .arg(field.Value == 1 ? QStringLiteral("Punkt") : QStringLiteral("Punkte"), where));
}

// Marking the same player again says nothing. Because m_Marked starts at -1, the first valid
// player marked is always announced.
void TGameAnnouncer::PlayerMarked(int player)
{
    if (player == m_Marked || player < 0 || player >= m_Engine.Players().size())
        return;
    m_Marked = player;
    const TPlayer &who = m_Engine.Players()[player];
    Announce(who.Computer() != 0 ? QStringLiteral("%1 (Computer) ist am Zug.").arg(who.Name())
                                 : QStringLiteral("%1 ist am Zug.").arg(who.Name()));
}
