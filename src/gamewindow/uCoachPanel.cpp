// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamewindow/uCoachPanel.h"

#include "gamewindow/uPlayfield.h"
#include "gamewindow/uScoreBoard.h"
#include "play/uTTurnEngine.h"
#include "strategy/uTStrategy.h"
#include "windowkit/uFormCaption.h"

#include <QDialog>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <QPushButton>
#include <QShortcut>

namespace {
// Head layout in pixels. Both buttons share one height and are centred vertically in the head;
// Place derives the text's left edge from the two button widths and the gaps between them.
constexpr int ButtonWidth = 60;
constexpr int AllButtonWidth = 40;
constexpr int ButtonHeight = 25;
constexpr int HeadTitleWidth = 193;  // LabelHead and its margin at the right of the head
// One help context for the coach's buttons, its text and the window of all choices, so each of
// them opens the same help page.
constexpr int HelpContextCoach = 40110;

// A button of the head that never takes the keys of play; hidden until offered.
QPushButton *HeadButton(const QString &caption, const QString &name, const QString &tip, QWidget *head)
{
    auto *button = new QPushButton(caption, head);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    button->hide();
    return button;
}
}  // namespace

// With no choices the hint carries only the explaining text: KeepDice stays all false and Column
// -1, so nothing is marked. Otherwise the text covers at most three choices, and the first choice
// is taken as the best. A field choice marks its column and row. A keep choice marks dice, but
// only while dice lie on the table.
TCoachHint CoachHint(const TAdvice &advice, const TTurnSituation &situation)
{
    TCoachHint hint;
    if (advice.Choices.empty()) {
        hint.Text = QStringLiteral("Jetzt gibt es keinen Tipp: die Würfel rollen noch, "
                                   "oder ein anderer Spieler wird gezeigt.");
        return hint;
    }
    hint.Text = AdviceText(advice, 3);
    const TTurnChoice &best = advice.Choices.front();
    if (best.What == TTurnChoice::Kind::Field) {
        hint.Column = best.Column;
        hint.Row = best.Row;
    } else if (situation.DiceLying) {
        hint.KeepDice = best.Hold;
    }
    return hint;
}

// Both buttons and the label start hidden and appear only through SetOffered or the key T. The
// small font on the label makes room for the four lines of a hint within the head's height.
TCoachPanel::TCoachPanel(const TTurnEngine &engine, TScoreBoard &board, TPlayfield &playfield, QWidget *head,
                         QWidget *window)
    : QObject(window), m_Engine(engine), m_Board(board), m_Playfield(playfield)
{
    m_Button = HeadButton(QStringLiteral("Tipp"), QStringLiteral("ButtonHint"),
                          QStringLiteral("Tipp für den nächsten Zug (Taste T)"), head);
    connect(m_Button, &QPushButton::clicked, this, &TCoachPanel::ShowHint);
    m_AllButton = HeadButton(QStringLiteral("Alle"), QStringLiteral("ButtonAllChoices"),
                             QStringLiteral("Alle Züge dieses Moments mit ihren erwarteten Endsummen"), head);
    connect(m_AllButton, &QPushButton::clicked, this, &TCoachPanel::ShowAllChoices);
    m_Label = new QLabel(head);
    m_Label->setObjectName(QStringLiteral("LabelHint"));
    m_Label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Four lines (three choices and the note on estimates) fit the head.
    QFont small = m_Label->font();
    small.setPixelSize(10);
    m_Label->setFont(small);
    m_Label->hide();
    for (QWidget *control : {static_cast<QWidget *>(m_Button), static_cast<QWidget *>(m_AllButton),
                             static_cast<QWidget *>(m_Label)})
        SetFormHelpContext(control, HelpContextCoach);
    // The field mark is a child of the window, not of the head. Frame can then lay it over any
    // field of the board by mapping that field into window coordinates. It lets mouse clicks pass
    // through to the field beneath it.
    m_FieldMark = new QFrame(window);
    m_FieldMark->setObjectName(QStringLiteral("FrameHintField"));
    m_FieldMark->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_FieldMark->setStyleSheet(QStringLiteral("#FrameHintField { border: 3px solid #2e9e3e; background: transparent; }"));
    m_FieldMark->hide();
    // A shortcut of its own, apart from the keys of play, so both stay simple.
    auto *key = new QShortcut(QKeySequence(Qt::Key_T), window);
    key->setContext(Qt::WindowShortcut);
    connect(key, &QShortcut::activated, this, [this] {
        SetOffered(true);
        ShowHint();
    });
}

TCoachPanel::~TCoachPanel() = default;

// Without a strategy the advisor is dropped as well, and NoHintReason then answers that the hint
// is still being computed. The strategy is kept alongside the advisor made from it.
void TCoachPanel::SetStrategy(const std::shared_ptr<const TStrategy> &strategy)
{
    m_Strategy = strategy;
    m_Advisor = strategy ? std::make_unique<TAdvisor>(*strategy) : nullptr;
}

// Withdrawing the offer also hides "Alle". Offering does not show it, because ShowHint decides
// that from the number of choices of the hint actually given.
void TCoachPanel::SetOffered(bool offered)
{
    m_Button->setVisible(offered);
    if (!offered)
        m_AllButton->hide();
    m_Label->setVisible(offered);
}

// Worked example for a head 900 wide and 49 high: both buttons sit at y 12, "Tipp" at x 10 and
// "Alle" at x 74. The text starts at 10 + 60 + 4 + 40 + 10 = 124 and is 900 - 124 - 193 = 583
// wide. Its width never falls below 1.
void TCoachPanel::Place(int headWidth, int headHeight)
{
    m_Button->setGeometry(10, (headHeight - ButtonHeight) / 2, ButtonWidth, ButtonHeight);
    m_AllButton->setGeometry(10 + ButtonWidth + 4, (headHeight - ButtonHeight) / 2, AllButtonWidth, ButtonHeight);
    const int left = 10 + ButtonWidth + 4 + AllButtonWidth + 10;
    m_Label->setGeometry(left, 1, std::max(1, headWidth - left - HeadTitleWidth), headHeight - 2);
}

// Any change in player, round, throws used, phase or moves left yields a different key. Frame then
// drops the hint.
QString TCoachPanel::SituationKey() const
{
    // Held dice are not part of it: the rings stay on the advised dice
    // while the player picks them up, until the next throw.
    return QStringLiteral("%1/%2/%3/%4/%5")
        .arg(m_Engine.CurrentPlayer())
        .arg(m_Engine.Round())
        .arg(m_Engine.ThrowsUsed())
        .arg(static_cast<int>(m_Engine.Phase()))
        .arg(m_Engine.MovesLeft());
}

// The reasons are checked in this order, and only the first that applies is given. ShowHint
// depends on a non-empty answer whenever there is no advisor, because it uses the advisor without
// checking it.
QString TCoachPanel::NoHintReason() const
{
    if (m_Engine.GameOver())
        return QStringLiteral("Das Spiel ist vorbei.");
    if (m_ComputerOnTurn)
        return QStringLiteral("Tipps gibt es für Menschen: jetzt ist ein Computer am Zug.");
    if (!m_Advisor)
        return QStringLiteral("Der Tipp wird noch berechnet, bitte gleich noch einmal.");
    return {};
}

// Clearing first removes the rings and the field mark of an earlier hint. m_Shown and m_Key are
// set before the reason check, so a "no hint" text is also dropped by Frame once the game moves
// on.
void TCoachPanel::ShowHint()
{
    Clear();
    m_Shown = true;
    m_Key = SituationKey();
    const QString reason = NoHintReason();
    if (!reason.isEmpty()) {
        ShowText(reason);
        return;
    }
    const TTurnSituation situation = SituationOf(m_Engine);
    m_Advice = m_Advisor->Advise(situation);
    const TCoachHint hint = CoachHint(m_Advice, situation);
    ShowText(hint.Text);
    // "Alle" only appears while the hint button is offered and there are more choices than the
    // three the text shows.
    m_AllButton->setVisible(m_Button->isVisible() && m_Advice.Choices.size() > 3);
    // All-false dice when the best choice is a field, so the rings of an earlier keep cannot
    // remain.
    m_Playfield.SetHintDice(hint.KeepDice);
    if (hint.Column >= 0)
        MarkField(hint.Column, hint.Row);
}

// This does nothing unless a hint with choices is shown; Clear empties m_Advice. The dialog is
// built once, on first use, as a child of the window that holds the field mark. Its list is
// refilled from the current advice each time it opens, one line per text line.
void TCoachPanel::ShowAllChoices()
{
    if (!m_Shown || m_Advice.Choices.empty())
        return;
    if (!m_AllDialog) {
        m_AllDialog = new QDialog(m_FieldMark->parentWidget());
        m_AllDialog->setObjectName(QStringLiteral("FormAllChoices"));
        m_AllDialog->setWindowTitle(QStringLiteral("Alle Züge"));
        m_AllDialog->resize(380, 420);
        auto *layout = new QVBoxLayout(m_AllDialog);
        m_AllList = new QListWidget(m_AllDialog);
        m_AllList->setObjectName(QStringLiteral("ListAllChoices"));
        m_AllList->setSelectionMode(QAbstractItemView::NoSelection);
        layout->addWidget(m_AllList);
        SetFormHelpContext(m_AllDialog, HelpContextCoach);
    }
    m_AllList->clear();
    // Asking AdviceText for as many choices as the advice holds lists every choice, not just the
    // three of the head.
    m_AllList->addItems(AdviceText(m_Advice, static_cast<int>(m_Advice.Choices.size())).split(QLatin1Char('\n')));
    m_AllDialog->show();
    m_AllDialog->raise();
}

// The tooltip repeats the text so it can still be read when the small label cuts it off. HintShown
// is emitted for every request, including the reasons why no hint is given.
void TCoachPanel::ShowText(const QString &text)
{
    m_Label->setText(text);
    m_Label->setToolTip(text);
    m_Label->show();
    emit HintShown(text);
}

// Frame is called at once, so the mark appears without waiting for the next frame. m_Shown is
// already set by ShowHint at this point.
void TCoachPanel::MarkField(int column, int row)
{
    m_Column = column;
    m_Row = row;
    Frame();
}

// This resets everything to "no hint". The advice is emptied so that ShowAllChoices stays inert,
// and the open list window is hidden with it.
void TCoachPanel::Clear()
{
    m_Shown = false;
    m_Advice = {};
    m_AllButton->hide();
    if (m_AllDialog)
        m_AllDialog->hide();
    m_Label->clear();
    m_Label->setToolTip(QString());
    m_Playfield.SetHintDice({});
    m_Column = m_Row = -1;
    m_FieldMark->hide();
}

// Frame runs on each tick of the frame timer. It does no work while nothing is shown.
void TCoachPanel::Frame()
{
    if (!m_Shown)
        return;
    // The game has moved past the situation of the hint, so text, rings and mark all go.
    if (SituationKey() != m_Key) {
        Clear();
        return;
    }
    // A missing field, or one that is not visible, hides only the mark. The text and the dice
    // rings stay as they are.
    QLabel *field = m_Column >= 0 ? m_Board.Field(m_Column, m_Row) : nullptr;
    if (!field || !field->isVisible()) {
        m_FieldMark->hide();
        return;
    }
    auto *window = m_FieldMark->parentWidget();
    const QRect place(field->mapTo(window, QPoint(0, 0)), field->size());
    // The geometry is only set when the field has moved, so an unchanged board causes no work on
    // every frame.
    if (m_FieldMark->geometry() != place)
        m_FieldMark->setGeometry(place);
    m_FieldMark->show();
    m_FieldMark->raise();
}

QString TCoachPanel::Text() const
{
    return m_Label->text();
}
