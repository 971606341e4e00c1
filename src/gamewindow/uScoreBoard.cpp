// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamewindow/uScoreBoard.h"

#include "media/uDesigns.h"
#include "play/uTTurnEngine.h"
#include "strategy/uTWinChance.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>

// Builds and updates the score board widgets for a dice game whose turns are run by a TTurnEngine:
// a caption column, one score column per player (or one per sheet column of the player being
// viewed), and, with several columns per player, a side panel for each player. The constructor
// connects the engine's signals to repaint slots, so the engine drives the board. BuildBoard must
// run before Layout, and both before any repaint slot, since the slots index the widget lists
// those two fill. Clicks reach the class through its event filter and leave again as FieldClicked,
// GiveUpClicked and PlayerClicked signals. The same cells are also offered to assistive technology
// as table items, and a name cache lets only changed cells be announced.
const QColor TScoreBoard::Silver(192, 192, 192);
const QColor TScoreBoard::LightYellow(255, 255, 128);
const QColor TScoreBoard::Orange(255, 128, 0);

namespace {
// Colours local to this file; the three public ones above are shared with other code through the
// class.
const QColor White(255, 255, 255);
const QColor Black(0, 0, 0);
const QColor ButtonFace(240, 240, 240);
constexpr int CaptionWidth = 100;
constexpr int PlayerPanelHeight = 60;
constexpr int PlayerPanelWidth = 150;
constexpr int StripHeight = 20;
// MarkerLeft and MarkerSide place the 16-pixel marker pictures 2 pixels in from the strip's left
// edge; StyleTopStrip pads the name by the same amounts.
constexpr int MarkerLeft = 2;   // the marker pictures of a player's top strip
constexpr int MarkerSide = 16;
// Object names of clickable fields start with this prefix; eventFilter reads the column and row
// back from the characters after it.
const char *const FieldPrefix = "DynScoreSubPanelField";
// Stored as the "hint" property of sum fields. Sum fields get no event filter, so eventFilter
// never reads this value as a player index.
const char *const SumMarker = "Summary";

// Named frameless container used for each caption row, score column, row cell and player panel.
QFrame *MakePanel(QWidget *parent, const QString &name)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::NoFrame);
    return panel;
}

// Sunken horizontal rule; Layout gives it the upper half of its row.
QFrame *MakeLine(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Copies the widget's current font and overrides only size, weight and slant, so the family set by
// the design stays.
QFont PointFont(QWidget *widget, int points, bool bold, bool italic = false)
{
    QFont font = widget->font();
    font.setPointSize(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}
}  // namespace

TScoreBoard::TScoreBoard(const TTurnEngine &engine, QWidget *info, QWidget *scores, QWidget *window,
                         QObject *parent)
    : QObject(parent)
    , m_Engine(engine)
    , m_Info(info)
    , m_Scores(scores)
    , m_Window(window)
    , m_TimerBlink(new QTimer(this))
    , m_CurrentPlayerPicture(ScreenPixmap(QStringLiteral(":/images/current_player.png")))
    , m_QuestionPicture(ScreenPixmap(QStringLiteral(":/images/question.png")))
{
    m_TimerBlink->setObjectName(QStringLiteral("TimerBlink"));
    // 330 ms between colour swaps gives about three swaps a second. The timer is only connected
    // here and starts in StartBlink.
    m_TimerBlink->setInterval(330);
    connect(m_TimerBlink, &QTimer::timeout, this, &TScoreBoard::TimerBlinkTimer);
    connect(&m_Engine, &TTurnEngine::ShownValuesCleared, this, &TScoreBoard::ClearShownValues);
    connect(&m_Engine, &TTurnEngine::MoveValuesShown, this, &TScoreBoard::ShowMoveValues);
    connect(&m_Engine, &TTurnEngine::FieldEntered, this, &TScoreBoard::ShowFieldValue);
    connect(&m_Engine, &TTurnEngine::FieldPending, this, &TScoreBoard::MarkFieldPending);
    connect(&m_Engine, &TTurnEngine::FieldReopened, this, &TScoreBoard::ReopenField);
    connect(&m_Engine, &TTurnEngine::SumsChanged, this, &TScoreBoard::ShowSums);
    connect(&m_Engine, &TTurnEngine::PlayerMarked, this, &TScoreBoard::HighlightCurrentPlayer);
    connect(&m_Engine, &TTurnEngine::GiveUpIconMoved, this, &TScoreBoard::ShowGiveUpIcon);
    connect(&m_Engine, &TTurnEngine::PlayerRemoved, this, &TScoreBoard::RemovePlayer);
    connect(&m_Engine, &TTurnEngine::ColumnsShown, this, &TScoreBoard::ShowPlayerColumns);
    connect(&m_Engine, &TTurnEngine::InfoMarkerShown, this, &TScoreBoard::ShowInfoMarker);
    // After the board's own handlers: the cells read what they show.
    for (const auto signal : {&TTurnEngine::MoveValuesShown, &TTurnEngine::ShownValuesCleared})
        connect(&m_Engine, signal, this, &TScoreBoard::CellsChanged);
    connect(&m_Engine, &TTurnEngine::FieldEntered, this, &TScoreBoard::CellsChanged);
    connect(&m_Engine, &TTurnEngine::ColumnsShown, this, &TScoreBoard::CellsChanged);
    // Exposed before anything asks for the widget's interface, which is kept.
    ExposeItems(m_Scores, this, QAccessible::Table);
    m_Scores->setAccessibleName(QStringLiteral("Spielblock"));
}

// With more than one column per player the board shows one player's sheet at a time, split over
// several columns.
bool TScoreBoard::MultiColumn() const
{
    return m_Engine.ColumnsPerPlayer() > 1;
}

// Example: 3 players with one column each gives 3 board columns; 2 columns per player gives 2
// board columns whatever the player count.
int TScoreBoard::ColumnCount() const
{
    return MultiColumn() ? m_Engine.ColumnsPerPlayer() : static_cast<int>(m_Engine.Players().size());
}

// Rows 1–6 and 12–18 hold fields a player can fill. Row 0 is the header, and the remaining rows
// are sums or dividing lines.
bool TScoreBoard::IsFieldRow(int row)
{
    return (row >= 1 && row <= 6) || (row >= 12 && row <= 18);
}

bool TScoreBoard::IsSumRow(int row)
{
    return row == 8 || row == 9 || row == 10 || row == 20 || row == 21 || row == 23;
}

bool TScoreBoard::IsLineRow(int row)
{
    return row == 7 || row == 11 || row == 19 || row == 22;
}

TScoreBoard::~TScoreBoard()
{
    ExposeItems(m_Scores, nullptr, QAccessible::Table);
}

namespace {
// The rows a cell stands for: every row with a field or a sum, top down.
constexpr std::array<int, 19> CellRows{1, 2, 3, 4, 5, 6, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 20, 21, 23};
}  // namespace

// Every board column adds one cell per entry of CellRows, so with 3 columns there are 19 × 3 = 57
// items. Header and line rows are never items.
int TScoreBoard::ItemCount() const
{
    return static_cast<int>(CellRows.size()) * static_cast<int>(m_Fields.size());
}

// The index runs row by row, column fastest. Example with 3 columns: index 7 gives column 7 % 3 =
// 1 and CellRows[7 / 3] = CellRows[2] = board row 3. The max with 1 only guards the division;
// ItemCount is 0 when there are no columns, so no index is valid then.
std::pair<int, int> TScoreBoard::CellAt(int index) const
{
    const int columns = std::max(1, static_cast<int>(m_Fields.size()));
    return {index % columns, CellRows[static_cast<std::size_t>(index / columns)]};
}

// Builds a cell's name as "caption, column header: state". A missing field or an unknown player
// returns a bare cell with only the role set. Sum rows read the label's text. Filled rows read the
// sheet value, or "gestrichen" for a struck entry with no positive value. Open rows read "offen",
// plus the offer where it is shown.
TAccessibleItem TScoreBoard::Item(int index) const
{
    const auto [column, row] = CellAt(index);
    TAccessibleItem cell;
    cell.Role = QAccessible::Cell;
    const QLabel *field = Field(column, row);
    if (!field)
        return cell;
    cell.Rect = QRect(field->mapTo(m_Scores, QPoint(0, 0)), field->size());
    const int player = PlayerOfColumn(column);
    if (player < 0)
        return cell;
    const TTavolex &sheet = m_Engine.PlayerColumn(player, MultiColumn() ? column : 0);
    const TTavolexType &entry = sheet.Rows(row);
    const QString header = ColumnHeader(column);
    QString what;
    if (IsSumRow(row)) {
        what = field->text();
        cell.State.readOnly = true;
    } else if (!sheet.IsOpen(row)) {
        what = entry.Struck && entry.Value <= 0 ? QStringLiteral("gestrichen") : QString::number(entry.Value);
        cell.State.readOnly = true;
    } else {
        what = QStringLiteral("offen");
        // Offers are read only where the board shows them to the eye.
        if (player == m_Engine.CurrentPlayer() && m_Engine.Phase() == TurnPhase::Lying && m_Engine.Rules().ShowHint()
            && entry.MoveValue != 0)
            what += QStringLiteral(", bietet %1").arg(entry.MoveValue);
        // Same condition as a mouse click: non-current players' fields are disabled by
        // HighlightCurrentPlayer or ShowPlayerColumns. Act uses this list as its gate.
        if (player == m_Engine.CurrentPlayer() && field->isEnabled()) {
            cell.Actions = QStringList{QAccessibleActionInterface::pressAction()};
            cell.Keys = QStringList{QStringLiteral("Return")};
        }
    }
    if (column == m_FocusColumn && row == m_FocusRow) {
        what += QStringLiteral(", im Rahmen");
        cell.State.focused = true;
    }
    cell.Name = QStringLiteral("%1, %2: %3").arg(sheet.Rows(row).Caption.trimmed(), header, what);
    cell.Description = QStringLiteral("Pfeiltasten wählen ein freies Feld, Eingabe trägt es ein");
    return cell;
}

// With several columns every board column belongs to the player whose sheet is shown. With one
// column the column index is the player index. Anything out of range gives -1, which callers treat
// as no player.
int TScoreBoard::PlayerOfColumn(int column) const
{
    const int player = MultiColumn() ? m_ShownPlayer : column;
    return player >= 0 && player < m_Engine.Players().size() ? player : -1;
}

// Example: player "Anna" in multi-column mode, board column 1, gives "Anna, Spalte 2". In
// single-column mode it gives just the name.
QString TScoreBoard::ColumnHeader(int column) const
{
    const int player = PlayerOfColumn(column);
    if (player < 0)
        return {};
    const QString name = m_Engine.Players()[player].Name();
    return MultiColumn() ? QStringLiteral("%1, Spalte %2").arg(name).arg(column + 1) : name;
}

// Here row is an index into CellRows, not a board row: row 6 gives the caption of board row 8.
// Captions come from player 0's first column, and with no players the result is empty.
QString TScoreBoard::RowHeader(int row) const
{
    if (row < 0 || row >= static_cast<int>(CellRows.size()) || m_Engine.Players().isEmpty())
        return {};
    return m_Engine.PlayerColumn(0, 0).Rows(CellRows[static_cast<std::size_t>(row)]).Caption.trimmed();
}

// Re-evaluates Item so that the accessible press obeys the same rules as a click at the moment it
// happens, rather than rules cached earlier.
void TScoreBoard::Act(int index, const QString &action)
{
    if (action != QAccessibleActionInterface::pressAction())
        return;
    // As a click: only open fields of the player on turn offer the action.
    const auto [column, row] = CellAt(index);
    if (!Item(index).Actions.isEmpty())
        emit FieldClicked(column, row);
}

// Returns early when no assistive client is active, so normal play builds no names. The cache is
// resized each time because the column count can change. A cell's first name differs from the
// empty default entry, so every cell is announced once.
void TScoreBoard::CellsChanged()
{
    if (!QAccessible::isActive())
        return;
    // Only the cells whose words changed: a screen reader works through every event.
    m_CellNames.resize(ItemCount());
    for (int i = 0; i < ItemCount(); ++i) {
        QString name = Item(i).Name;
        if (name != m_CellNames[i]) {
            m_CellNames[i] = std::move(name);
            ItemChanged(m_Scores, i);
        }
    }
}

// Returns nullptr for out-of-range positions and also for the header and line rows, whose entries
// in m_Fields are null. Every caller checks for null.
QLabel *TScoreBoard::Field(int column, int row) const
{
    if (column < 0 || column >= m_Fields.size() || row < 0 || row >= BoardRows)
        return nullptr;
    return m_Fields[column][row];
}

// Builds caption rows, then score columns, then, in multi-column mode, the player panels and the
// info marker. The marker starts under m_Window, hidden, and ShowInfoMarker later reparents it
// into a strip.
void TScoreBoard::BuildBoard()
{
    m_Info->resize(CaptionWidth, m_Info->height());
    for (int row = 0; row < BoardRows; ++row)
        BuildCaptionRow(row);
    for (int k = 0; k < ColumnCount(); ++k)
        BuildScoreColumn(k);
    if (MultiColumn()) {
        for (int i = 0; i < m_Engine.Players().size(); ++i)
            BuildPlayerPanel(i);
        m_InfoMarker = new QLabel(m_Window);
        m_InfoMarker->setObjectName(QStringLiteral("ImageInfo"));
        m_InfoMarker->setPixmap(ScreenPixmap(QStringLiteral(":/images/info.png")));
        m_InfoMarker->setToolTip(QStringLiteral("Nur zur Info"));
        m_InfoMarker->hide();
    }
}

// Line rows get a rule, and the chance row also gets its caption label. Row 9's text takes its two
// numbers from the rules. Rows 1–6 get a blank spacer label and five thumb pictures, which Layout
// lines up. Other rows take their text from a default-constructed TTavolex.
void TScoreBoard::BuildCaptionRow(int row)
{
    QFrame *panel = MakePanel(m_Info, QStringLiteral("DynPanel%1").arg(row));
    m_CaptionRows << panel;
    if (IsLineRow(row)) {
        MakeLine(panel)->setObjectName(QStringLiteral("line"));
        if (row == ChanceRow)
            m_ChanceCaption = MakeChanceLabel(panel, QStringLiteral("LabelChanceCaption"), Qt::AlignLeft);
        return;
    }
    auto *label = new QLabel(panel);
    label->setObjectName(QStringLiteral("DynLabel%1").arg(row));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A default sheet, used only to read row captions, so captions do not depend on any player's
    // data.
    const TTavolex caption;
    if (row == 9) {
        const TTavolexSettings &rules = m_Engine.Rules();
        label->setText(QStringLiteral(" %1 Bonus ab %2").arg(rules.RuleValue(9)).arg(rules.RuleValue(8)));
    } else if (row >= 1 && row <= 6) {
        label->setText(QStringLiteral(" "));
        const QPixmap thumb = ScreenPixmap(QStringLiteral(":/images/thumb%1.png").arg(row));
        for (int i = 0; i < 5; ++i) {
            auto *picture = new QLabel(panel);
            picture->setObjectName(QStringLiteral("thumb"));
            picture->setPixmap(thumb);
            picture->setAlignment(Qt::AlignCenter);
        }
    } else if (row == 0) {
        label->setText(QStringLiteral(" "));
    } else {
        label->setText(QStringLiteral(" ") + caption.Rows(row).Caption);
    }
}

// Creates one score column: a header in row 0, rules in line rows, and a label field in every
// other row. The field's object name encodes column and row for eventFilter, e.g. column 2, row 14
// gives prefix + "214". Sum fields start at "0" and take no clicks. m_Fields stores nullptr for
// header and line rows, which keeps row indices aligned.
void TScoreBoard::BuildScoreColumn(int k)
{
    QFrame *column = MakePanel(m_Scores, QStringLiteral("DynScorePanel%1").arg(k));
    m_ScorePanels << column;
    QList<QFrame *> rows;
    QList<QLabel *> fields;
    for (int row = 0; row < BoardRows; ++row) {
        QFrame *sub = MakePanel(column, QStringLiteral("DynScoreSubPanel%1%2").arg(k).arg(row));
        rows << sub;
        QLabel *field = nullptr;
        if (row == 0) {
            auto *header = new QLabel(sub);
            header->setObjectName(QStringLiteral("DynLabelTop%1").arg(k));
            header->setAlignment(Qt::AlignCenter);
            header->setText(MultiColumn() ? QStringLiteral("Spalte %1").arg(k + 1) : m_Engine.Players()[k].Name());
            header->setTextFormat(Qt::PlainText);  // names are text, never markup
            header->setFont(PointFont(header, MultiColumn() ? 8 : 10, false));
            m_Headers << header;
            // Only single-column mode has a give-up icon in the header. In multi-column mode each
            // player panel gets one instead.
            if (!MultiColumn())
                MakeGiveUpIcon(k, sub, 15);
        } else if (IsLineRow(row)) {
            MakeLine(sub);
            if (row == ChanceRow && !MultiColumn())
                m_Chances << MakeChanceLabel(sub, QStringLiteral("LabelChance%1").arg(k), Qt::AlignHCenter);
        } else {
            field = new QLabel(sub);
            field->setObjectName(QStringLiteral("%1%2%3").arg(QLatin1String(FieldPrefix)).arg(k).arg(row));
            field->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            field->setAlignment(Qt::AlignCenter);
            field->setAutoFillBackground(true);
            field->setFont(PointFont(field, 10, false));
            if (IsSumRow(row)) {
                field->setProperty("hint", QLatin1String(SumMarker));
                Paint(field, QStringLiteral("0"), ButtonFace, Black, true);
            } else {
                field->setCursor(Qt::PointingHandCursor);
                field->installEventFilter(this);
                Paint(field, QString(), White, Black, false);
            }
        }
        fields << field;
    }
    m_SubPanels << rows;
    m_Fields << fields;
}

// Created hidden; ShowChances decides visibility once chances are known.
QLabel *TScoreBoard::MakeChanceLabel(QWidget *parent, const QString &name, Qt::Alignment alignment)
{
    // Small: a figure to glance at, not one to play for. On the board the
    // design gives its colour, as to the captions.
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(alignment | Qt::AlignBottom);
    label->setFont(PointFont(label, 8, false));
    label->setStyleSheet(QStringLiteral("QLabel { background: transparent; }"));
    label->hide();
    return label;
}

// Example: rowHeight 20 gives top 8, so the label fills y 8 to 20. The caption label starts at x
// 0; column labels start 2 pixels in, matching the fields' offset.
void TScoreBoard::PlaceChanceLabel(QLabel *label, int width, int rowHeight)
{
    // Below the line, which takes the upper half of its row.
    const int top = rowHeight / 2 - 2;
    label->setGeometry(label == m_ChanceCaption ? 0 : 2, top, width, rowHeight - top);
}

// m_Chances holds one label per score column in single-column mode and one per player panel in
// multi-column mode; either way index p is a player. A label shows only when a chance exists for
// that index and the player is still in the game. The caption row is used only in single-column
// mode.
void TScoreBoard::ShowChances(const QList<double> &chances, bool estimate)
{
    const QString hint = estimate
        ? QStringLiteral("Gewinnchance, geschätzt: wenn alle von hier an auf Punkte spielen, jede Spalte für sich")
        : QStringLiteral("Gewinnchance: wenn alle von hier an bestmöglich auf Punkte spielen");
    if (m_ChanceCaption && !MultiColumn()) {
        m_ChanceCaption->setText(QStringLiteral(" Gewinnchance"));
        m_ChanceCaption->setToolTip(hint);
        m_ChanceCaption->setVisible(!chances.isEmpty());
    }
    // Several columns: in the panel, whose right part the board covers, the short word.
    const QString prefix = MultiColumn() ? QStringLiteral("  Chance ") : QString();
    for (int p = 0; p < m_Chances.size(); ++p) {
        QLabel *label = m_Chances[p];
        const bool known = p < chances.size() && m_Engine.Players()[p].InGame();
        label->setText(known ? prefix + WinChanceText(chances[p], estimate) : QString());
        label->setToolTip(hint);
        label->setAccessibleName(QStringLiteral("Gewinnchance ") + m_Engine.Players()[p].Name());
        label->setVisible(known);
    }
}

// The picture is scaled to 15×15 logical pixels at the source's device pixel ratio: at ratio 2 it
// becomes 30×30 device pixels, then is tagged with ratio 2 again so it draws sharp. The "tag"
// property carries the player index for eventFilter. The icon list grows as needed, and the icon
// is visible only for the player on turn.
QLabel *TScoreBoard::MakeGiveUpIcon(int player, QWidget *parent, int width)
{
    auto *icon = new QLabel(parent);
    icon->setObjectName(QStringLiteral("DynImageDelete%1").arg(player));
    QPixmap picture = ScreenPixmap(QStringLiteral(":/images/delete_enabled.png"));
    const qreal ratio = picture.devicePixelRatio();
    picture = picture.scaled((QSizeF(15, 15) * ratio).toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(ratio);
    icon->setPixmap(picture);
    icon->setAlignment(Qt::AlignCenter);
    icon->setCursor(Qt::PointingHandCursor);
    // Hints show markup; a name is escaped and shown as the text it is.
    const QString hint = QStringLiteral("Will ") + m_Engine.Players()[player].Name() + QStringLiteral(" aufhören ?");
    icon->setToolTip(QStringLiteral("<p>") + hint.toHtmlEscaped() + QStringLiteral("</p>"));
    icon->setAccessibleName(QStringLiteral("Aufhören: ") + m_Engine.Players()[player].Name());
    icon->setAccessibleDescription(QStringLiteral("Taste Entf"));
    icon->setProperty("tag", player);
    icon->resize(width, 15);
    icon->installEventFilter(this);
    icon->setVisible(player == m_Engine.CurrentPlayer());
    if (m_GiveUpIcons.size() <= player)
        m_GiveUpIcons.resize(player + 1);
    m_GiveUpIcons[player] = icon;
    return icon;
}

// Every part of the panel (frame, top strip, marker, points strip, chance label) carries the
// player index in "hint" and is filtered, so a click anywhere on it gives PlayerClicked. Player
// 0's points text is set larger than the rest. lower() puts the panel behind its siblings in
// m_Window, which lets the board cover its right part.
void TScoreBoard::BuildPlayerPanel(int i)
{
    QFrame *panel = MakePanel(m_Window, QStringLiteral("PanelPlayer%1").arg(i));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setProperty("hint", i);
    panel->setCursor(Qt::PointingHandCursor);
    panel->installEventFilter(this);
    auto *top = new QLabel(panel);
    top->setObjectName(QStringLiteral("PanelPlayerT%1").arg(i));
    top->setText(QStringLiteral("  ") + m_Engine.Players()[i].Name());
    top->setTextFormat(Qt::PlainText);
    top->setFrameStyle(QFrame::Panel | QFrame::Raised);
    top->setAutoFillBackground(true);
    top->setProperty("hint", i);
    top->installEventFilter(this);
    QPalette palette = top->palette();
    palette.setColor(QPalette::Window, Silver);
    top->setPalette(palette);
    // Own sheets, so that every design keeps the panel readable.
    panel->setStyleSheet(QStringLiteral("QFrame#PanelPlayer%1 { background-color: rgb(240, 240, 240);"
                                        " border: 1px solid rgb(128, 128, 128); }").arg(i));
    auto *marker = new QLabel(top);
    marker->setObjectName(QStringLiteral("DynImage%1").arg(i));
    marker->installEventFilter(this);
    marker->setProperty("hint", i);
    auto *bottom = new QLabel(panel);
    bottom->setObjectName(QStringLiteral("PanelPlayerB%1").arg(i));
    bottom->setText(QStringLiteral("  0 Punkte"));
    bottom->setFont(PointFont(bottom, i == 0 ? 10 : 8, false));
    bottom->setStyleSheet(QStringLiteral("QLabel { background: transparent; color: black; }"));
    bottom->setProperty("hint", i);
    bottom->installEventFilter(this);
    m_PlayerPanels << panel;
    m_PlayerTops << top;
    StyleTopStrip(i, false);
    m_Markers << marker;
    m_PlayerBottoms << bottom;
    QLabel *chance = MakeChanceLabel(panel, QStringLiteral("PanelPlayerC%1").arg(i), Qt::AlignLeft);
    chance->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The panel keeps its own light colours in every design.
    chance->setStyleSheet(QStringLiteral("QLabel { background: transparent; color: rgb(96, 96, 96); }"));
    chance->installEventFilter(this);
    chance->setProperty("hint", i);
    m_Chances << chance;
    MakeGiveUpIcon(i, top, 30);
    panel->lower();
}

// Rows are rowHeight high and stacked from 0. Hidden score columns are skipped without advancing
// left, so the rest close up: with width 60 and column 1 hidden, column 2 starts at 0 + 60 = 60.
// Player panels stack from top in 60-pixel slots, skipping hidden ones. The marked player's panel
// sits at x 10, the others at 60.
void TScoreBoard::Layout(int rowHeight, int columnWidth, int top)
{
    m_Top = top;
    for (int row = 0; row < m_CaptionRows.size(); ++row) {
        QFrame *panel = m_CaptionRows[row];
        panel->setGeometry(0, row * rowHeight, m_Info->width(), rowHeight);
        int x = 15;  // the caption label is a 15-pixel spacer before the thumbs
        // Thumbs go at x 15, 29, 43, 57 and 71, each 14 wide. A plain label is the 15-pixel spacer
        // in rows up to 6 and full width below. Any other widget is a rule and takes the upper
        // half of the row.
        for (QObject *child : panel->children()) {
            auto *widget = qobject_cast<QWidget *>(child);
            if (!widget)
                continue;
            if (widget->objectName() == QLatin1String("thumb")) {
                widget->setGeometry(x, 0, 14, rowHeight);
                x += 14;
            } else if (widget == m_ChanceCaption) {
                PlaceChanceLabel(m_ChanceCaption, panel->width(), rowHeight);
            } else if (qobject_cast<QLabel *>(widget)) {
                const int width = row <= 6 ? 15 : panel->width();
                widget->setGeometry(0, 0, width, rowHeight);
            } else {
                widget->setGeometry(0, 0, panel->width(), rowHeight / 2);
            }
        }
    }
    int left = 0;
    for (int k = 0; k < m_ScorePanels.size(); ++k) {
        QFrame *column = m_ScorePanels[k];
        if (column->isHidden())
            continue;
        column->setGeometry(left, 0, columnWidth, BoardRows * rowHeight);
        left += columnWidth;
        for (int row = 0; row < BoardRows; ++row) {
            QFrame *sub = m_SubPanels[k][row];
            sub->setGeometry(0, row * rowHeight, columnWidth, rowHeight);
            if (QLabel *field = m_Fields[k][row]) {
                // The field overlaps its row's right and bottom edge by 2 pixels.
                field->setGeometry(2, 2, columnWidth, rowHeight);
            } else if (row == 0) {
                // A name keeps clear of the give-up icon at the header's right.
                const int icon = !MultiColumn() && k < m_GiveUpIcons.size() && m_GiveUpIcons[k]
                    ? m_GiveUpIcons[k]->width() + 1 : 0;
                m_Headers[k]->setGeometry(0, 0, columnWidth - icon, rowHeight);
                FitHeader(k);
            } else {
                for (QObject *child : sub->children())
                    if (auto *line = qobject_cast<QFrame *>(child); line && !qobject_cast<QLabel *>(child))
                        line->setGeometry(0, 0, columnWidth, rowHeight / 2);
                if (row == ChanceRow && !MultiColumn() && k < m_Chances.size())
                    PlaceChanceLabel(m_Chances[k], columnWidth, rowHeight);
            }
        }
        if (!MultiColumn() && k < m_GiveUpIcons.size() && m_GiveUpIcons[k])
            m_GiveUpIcons[k]->move(columnWidth - m_GiveUpIcons[k]->width(), (rowHeight - 15) / 2);
    }
    // Re-placed after the fields move, since the frame takes its geometry from its field.
    PlaceFocusFrame();
    int slot = 0;
    for (int i = 0; i < m_PlayerPanels.size(); ++i) {
        QFrame *panel = m_PlayerPanels[i];
        if (panel->isHidden())
            continue;
        const int x = i == m_MarkedPlayer ? 10 : 60;
        panel->setGeometry(x, top + slot * PlayerPanelHeight, PlayerPanelWidth, PlayerPanelHeight);
        m_PlayerTops[i]->setGeometry(0, 0, PlayerPanelWidth, StripHeight);
        m_PlayerBottoms[i]->setGeometry(0, PlayerPanelHeight - StripHeight, PlayerPanelWidth, StripHeight);
        m_Chances[i]->setGeometry(0, StripHeight, PlayerPanelWidth, PlayerPanelHeight - 2 * StripHeight);
        m_Markers[i]->setGeometry(MarkerLeft, 2, MarkerSide, MarkerSide);
        // The board covers the panel's right edge; the icon stays in the visible part.
        m_GiveUpIcons[i]->move(PlayerPanelWidth - m_GiveUpIcons[i]->width() - 12, 2);
        ++slot;
    }
}

// Sets colours both in the palette, for all three groups, and in a per-label style sheet. Skipping
// an equal sheet avoids a needless restyle. Callers that want to keep a value pass the label's
// current text, background or weight back in.
void TScoreBoard::Paint(QLabel *field, const QString &text, const QColor &background,
                        const QColor &textColour, bool bold)
{
    field->setText(text);
    QPalette palette = field->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, background);
        palette.setColor(group, QPalette::WindowText, textColour);
    }
    field->setPalette(palette);
    // The designs style every label of the program; a field's own sheet keeps its colours.
    const QString sheet = QStringLiteral("QLabel { background-color: %1; color: %2; }")
                              .arg(background.name(), textColour.name());
    if (field->styleSheet() != sheet)
        field->setStyleSheet(sheet);
    QFont font = field->font();
    if (font.bold() != bold) {
        font.setBold(bold);
        field->setFont(font);
    }
}

// Open entries are shown blank and filled ones bold with their value. enabled decides whether the
// field takes clicks, through eventFilter's isEnabled check.
void TScoreBoard::LoadField(int column, int row, int player, const QColor &background, bool enabled)
{
    QLabel *field = Field(column, row);
    if (!field)
        return;
    const TTavolex &col = m_Engine.PlayerColumn(player, column);
    if (col.IsOpen(row))
        Paint(field, QString(), background, Black, false);
    else
        Paint(field, QString::number(col.Rows(row).Value), background, Black, true);
    field->setEnabled(enabled);
}

// Writes the filled entries of every player's sheet, keeping each field's current background.
void TScoreBoard::ShowAllSheets()
{
    // Several columns show the player on turn, whose columns the engine has
    // shown; one column a player shows every player's entries.
    if (MultiColumn())
        return;
    for (int p = 0; p < ColumnCount(); ++p) {
        const TTavolex &col = m_Engine.PlayerColumn(p, 0);
        for (int row = 1; row < BoardRows; ++row) {
            QLabel *field = Field(p, row);
            if (field && IsFieldRow(row) && !col.IsOpen(row))
                Paint(field, QString::number(col.Rows(row).Value), field->palette().color(QPalette::Window), Black,
                      true);
        }
    }
}

// Multi-column mode reloads every field row of the current player's columns white and enabled.
// Single-column mode blanks only open field rows: white for the player on turn, the existing
// background for the others.
void TScoreBoard::ClearShownValues()
{
    const int current = m_Engine.CurrentPlayer();
    if (MultiColumn()) {
        for (int k = 0; k < ColumnCount(); ++k)
            for (int row = 1; row < BoardRows; ++row)
                if (IsFieldRow(row))
                    LoadField(k, row, current, White, true);
        return;
    }
    for (int k = 0; k < ColumnCount(); ++k) {
        const TTavolex &col = m_Engine.PlayerColumn(k, k);
        for (int row = 1; row < BoardRows; ++row) {
            QLabel *field = Field(k, row);
            if (!field || !IsFieldRow(row) || !col.IsOpen(row))
                continue;
            const QColor background = k == current ? White : field->palette().color(QPalette::Window);
            Paint(field, QString(), background, Black, false);
        }
    }
}

// Walks the current player's sheet columns and maps each to its board column through the engine.
// Filled entries show their value in bold. Open entries with an offer show it in yellow, or white
// on white when hints are off. Open entries without an offer are blanked only in single-column
// mode.
void TScoreBoard::ShowMoveValues()
{
    const int current = m_Engine.CurrentPlayer();
    const bool hints = m_Engine.Rules().ShowHint();
    for (int k = 0; k < m_Engine.ColumnsPerPlayer(); ++k) {
        const int board = m_Engine.BoardColumn(current, k);
        const TTavolex &col = m_Engine.PlayerColumn(current, k);
        for (int row = 1; row < BoardRows; ++row) {
            QLabel *field = Field(board, row);
            if (!field || !IsFieldRow(row))
                continue;
            if (!col.IsOpen(row)) {
                Paint(field, QString::number(col.Rows(row).Value),
                      MultiColumn() ? field->palette().color(QPalette::Window) : White, Black, true);
            } else if (col.Rows(row).MoveValue != 0) {
                const QString text = QString::number(col.Rows(row).MoveValue);
                // Without hints the value is there, written in the field's own colour.
                if (hints)
                    Paint(field, text, LightYellow, Black, false);
                else
                    Paint(field, text, White, White, false);
            } else if (!MultiColumn()) {
                Paint(field, QString(), White, Black, false);
            }
        }
    }
}

// Reads the value from the current player's sheet. In multi-column mode the board column is the
// sheet column; otherwise the sheet has column 0.
void TScoreBoard::ShowFieldValue(int column, int row)
{
    QLabel *field = Field(column, row);
    if (!field)
        return;
    const TTavolex &col = m_Engine.PlayerColumn(m_Engine.CurrentPlayer(), MultiColumn() ? column : 0);
    Paint(field, QString::number(col.Rows(row).Value), field->palette().color(QPalette::Window), Black, true);
}

// Keeps the text and marks the field orange; the blink timer then alternates it with light yellow.
void TScoreBoard::MarkFieldPending(int column, int row)
{
    if (QLabel *field = Field(column, row))
        Paint(field, field->text(), Orange, Black, true);
}

void TScoreBoard::ReopenField(int column, int row)
{
    if (QLabel *field = Field(column, row))
        Paint(field, field->text(), White, Black, false);
}

// Rewrites only the text of sum rows; their grey background and bold weight from BuildScoreColumn
// stay.
void TScoreBoard::WriteSums(int column, int player, int k)
{
    const TTavolex &col = m_Engine.PlayerColumn(player, k);
    for (int row = 0; row < BoardRows; ++row)
        if (IsSumRow(row))
            if (QLabel *field = Field(column, row))
                field->setText(QString::number(col.Rows(row).Value));
}

// In multi-column mode the board columns are refreshed only when this player's sheet is the one
// shown, while the points strip on the player's panel is always updated.
void TScoreBoard::ShowSums(int player)
{
    if (!MultiColumn()) {
        WriteSums(player, player, 0);
        return;
    }
    if (player == m_ShownPlayer)
        for (int k = 0; k < m_Engine.ColumnsPerPlayer(); ++k)
            WriteSums(k, player, k);
    if (player < m_PlayerBottoms.size())
        m_PlayerBottoms[player]->setText(QStringLiteral("  %1 Punkte").arg(m_Engine.Players()[player].Points()));
}

// Stores the marked player for Layout's panel positions. Single-column mode greys and disables the
// other players' fields and sets only the current header bold. Multi-column mode slides the
// current panel out to x 10 and swaps marker pictures and tooltips.
void TScoreBoard::HighlightCurrentPlayer(int markedPlayer)
{
    m_MarkedPlayer = markedPlayer;
    if (!MultiColumn()) {
        for (int k = 0; k < ColumnCount(); ++k) {
            const bool current = k == markedPlayer;
            for (int row = 1; row < BoardRows; ++row)
                if (IsFieldRow(row))
                    if (QLabel *field = Field(k, row)) {
                        Paint(field, field->text(), current ? White : Silver, Black, field->font().bold());
                        field->setEnabled(current);
                    }
            m_Headers[k]->setFont(PointFont(m_Headers[k], 10, current));
            FitHeader(k);
        }
        return;
    }
    for (int i = 0; i < m_PlayerPanels.size(); ++i) {
        const bool current = i == markedPlayer;
        QFrame *panel = m_PlayerPanels[i];
        panel->move(current ? 10 : 60, panel->y());
        m_PlayerTops[i]->setFont(PointFont(m_PlayerTops[i], current ? 10 : 8, current, current));
        m_Markers[i]->setPixmap(current ? m_CurrentPlayerPicture : m_QuestionPicture);
        m_Markers[i]->setToolTip(current ? QStringLiteral("Aktueller Spieler")
                                         : QStringLiteral("Klicken Sie hier um\ndie Ergebnisse dieses Spielers zu sehen"));
    }
    m_Scores->setVisible(true);
}

// At most one icon shows at a time, the one of the player on turn; null entries are skipped.
void TScoreBoard::ShowGiveUpIcon()
{
    for (int i = 0; i < m_GiveUpIcons.size(); ++i)
        if (m_GiveUpIcons[i])
            m_GiveUpIcons[i]->setVisible(i == m_Engine.CurrentPlayer());
}

// Single-column mode hides the player's score column; the next Layout closes the gap. Multi-column
// mode hides the panel and moves each later panel up by its height, so they stay stacked without a
// Layout call.
void TScoreBoard::RemovePlayer(int player)
{
    if (!MultiColumn()) {
        if (player < m_ScorePanels.size())
            m_ScorePanels[player]->hide();
        return;
    }
    if (player >= m_PlayerPanels.size())
        return;
    QFrame *gone = m_PlayerPanels[player];
    gone->hide();
    for (int i = player + 1; i < m_PlayerPanels.size(); ++i)
        m_PlayerPanels[i]->move(m_PlayerPanels[i]->x(), m_PlayerPanels[i]->y() - gone->height());
}

// Sets which player's sheet the board shows. For the player on turn fields are white and enabled;
// for any other player they are silver and disabled, so another player's sheet can be looked at
// but not changed.
void TScoreBoard::ShowPlayerColumns(int player)
{
    m_ShownPlayer = player;
    const bool current = player == m_Engine.CurrentPlayer();
    for (int k = 0; k < m_Engine.ColumnsPerPlayer(); ++k)
        for (int row = 1; row < BoardRows; ++row)
            if (IsFieldRow(row))
                LoadField(k, row, player, current ? White : Silver, current);
}

// An out-of-range player hides the marker and resets every strip's padding. Otherwise the marker
// moves into that player's strip at x 2 + 16 + 2 = 20, right of the first marker, and only that
// strip gets the wider padding.
void TScoreBoard::ShowInfoMarker(int player)
{
    if (!m_InfoMarker)
        return;
    if (player < 0 || player >= m_PlayerTops.size()) {
        m_InfoMarker->hide();
        for (int i = 0; i < m_PlayerTops.size(); ++i)
            StyleTopStrip(i, false);
        return;
    }
    m_InfoMarker->setParent(m_PlayerTops[player]);
    m_InfoMarker->setGeometry(MarkerLeft + MarkerSide + 2, 2, MarkerSide, MarkerSide);
    m_InfoMarker->show();
    for (int i = 0; i < m_PlayerTops.size(); ++i)
        StyleTopStrip(i, i == player);
}

// Example: one picture gives a left padding of 2 + 1 × 18 = 20 pixels, and two pictures give 2 + 2
// × 18 = 38.
void TScoreBoard::StyleTopStrip(int player, bool withInfoMarker)
{
    // The name starts right of the marker pictures, so neither covers it.
    const int pictures = withInfoMarker ? 2 : 1;
    const QString sheet = QStringLiteral("QLabel#PanelPlayerT%1 { background-color: rgb(192, 192, 192);"
                                         " color: black; padding-left: %2px; }")
                              .arg(player)
                              .arg(MarkerLeft + pictures * (MarkerSide + 2));
    if (m_PlayerTops[player]->styleSheet() != sheet)
        m_PlayerTops[player]->setStyleSheet(sheet);
}

// Elides at the header's current content width, so it must run after the header's geometry or font
// changes, as Layout and HighlightCurrentPlayer do.
void TScoreBoard::FitHeader(int k)
{
    QLabel *header = m_Headers[k];
    const QString title = MultiColumn() ? QStringLiteral("Spalte %1").arg(k + 1) : m_Engine.Players()[k].Name();
    const QString shown = QFontMetrics(header->font()).elidedText(title, Qt::ElideRight, header->contentsRect().width());
    header->setText(shown);
    // The whole name on hover; hints show markup, so it is escaped.
    header->setToolTip(shown == title ? QString() : QStringLiteral("<p>") + title.toHtmlEscaped() + QStringLiteral("</p>"));
}

void TScoreBoard::StartBlink()
{
    m_TimerBlink->start();
}

void TScoreBoard::StopBlink()
{
    m_TimerBlink->stop();
}

// Blinks the field the engine reports as chosen. Any background other than orange, white included,
// turns orange on the first tick, and after that the field alternates orange and light yellow.
void TScoreBoard::TimerBlinkTimer()
{
    QLabel *field = Field(m_Engine.ChosenColumn(), m_Engine.ChosenRow());
    if (!field)
        return;
    const bool orange = field->palette().color(QPalette::Window) == Orange;
    Paint(field, field->text(), orange ? LightYellow : Orange, Black, field->font().bold());
}

// Player panels show only for players still in the game, even when visible is true.
void TScoreBoard::SetVisible(bool visible)
{
    m_Info->setVisible(visible);
    m_Scores->setVisible(visible);
    for (int i = 0; i < m_PlayerPanels.size(); ++i)
        m_PlayerPanels[i]->setVisible(visible && m_Engine.Players()[i].InGame());
}

// The frame is created on first use. Item and accessible events are sent only when the framed cell
// changes, for both the old and the new cell.
void TScoreBoard::ShowFocusFrame(int column, int row)
{
    const std::pair<int, int> before(m_FocusColumn, m_FocusRow);
    m_FocusColumn = column;
    m_FocusRow = row;
    if (!m_FocusFrame) {
        m_FocusFrame = new QFrame(m_Scores);
        m_FocusFrame->setObjectName(QStringLiteral("FocusFrame"));
        m_FocusFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Its own sheet: the designs style every frame of the program.
        m_FocusFrame->setStyleSheet(QStringLiteral(
            "QFrame#FocusFrame { border: 3px solid rgb(0, 60, 200); background: transparent; }"));
    }
    PlaceFocusFrame();
    if (before != std::pair(column, row)) {
        FrameCellChanged(before.first, before.second);
        FrameCellChanged(column, row);
    }
}

// Inverse of CellAt: row 3 in a 3-column board is at 2 in CellRows, so the index is 2 × 3 + 1 = 7
// for column 1. Rows not in CellRows, and -1, give at == size and send nothing.
void TScoreBoard::FrameCellChanged(int column, int row)
{
    const qsizetype at = std::find(CellRows.begin(), CellRows.end(), row) - CellRows.begin();
    if (column >= 0 && at < static_cast<qsizetype>(CellRows.size()))
        ItemChanged(m_Scores, static_cast<int>(at) * static_cast<int>(m_Fields.size()) + column);
}

// Resetting to -1 first makes the old cell's new name drop "im Rahmen".
void TScoreBoard::HideFocusFrame()
{
    const std::pair<int, int> before(m_FocusColumn, m_FocusRow);
    m_FocusColumn = -1;
    m_FocusRow = -1;
    FrameCellChanged(before.first, before.second);
    if (m_FocusFrame)
        m_FocusFrame->hide();
}

// Only field rows take the frame. Example: a 60×20 row holds its field at (2, 2, 60, 20);
// intersecting with the row's (0, 0, 60, 20) gives (2, 2, 58, 18). The frame is reparented into
// that row and raised above the field.
void TScoreBoard::PlaceFocusFrame()
{
    if (!m_FocusFrame)
        return;
    QLabel *field = IsFieldRow(m_FocusRow) ? Field(m_FocusColumn, m_FocusRow) : nullptr;
    if (!field) {
        m_FocusFrame->hide();
        return;
    }
    // The field overlaps its row's right and bottom edge; the frame keeps to what shows.
    QWidget *row = field->parentWidget();
    const QRect shown = field->geometry().intersected(row->rect());
    m_FocusFrame->setParent(row);
    m_FocusFrame->setGeometry(shown);
    m_FocusFrame->show();
    m_FocusFrame->raise();
}

// Acts only on a left-button release inside an enabled widget, so a press dragged off the widget
// does nothing. Field names are checked first, then give-up icons, then the "hint" property of
// player panel parts. A handled release returns true, so it is not passed on to the widget.
bool TScoreBoard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    auto *widget = qobject_cast<QWidget *>(watched);
    if (mouse->button() != Qt::LeftButton || !widget || !widget->isEnabled()
        || !widget->rect().contains(mouse->position().toPoint()))
        return QObject::eventFilter(watched, event);
    const QString name = widget->objectName();
    if (name.startsWith(QLatin1String(FieldPrefix))) {
        // Column: the one character after the prefix; row: the rest.
        const int prefix = static_cast<int>(qstrlen(FieldPrefix));
        emit FieldClicked(name.mid(prefix, 1).toInt(), name.mid(prefix + 1).toInt());
        return true;
    }
    if (name.startsWith(QLatin1String("DynImageDelete"))) {
        emit GiveUpClicked(widget->property("tag").toInt());
        return true;
    }
    const QVariant hint = widget->property("hint");
    if (hint.isValid()) {
        emit PlayerClicked(hint.toInt());
        return true;
    }
    return QObject::eventFilter(watched, event);
}
