// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamewindow/uGameStatusBar.h"

#include "storage/uTMainApplication.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QToolTip>

// The bar is 22 pixels high and registers itself as the source of its accessible items.
TGameStatusBar::TGameStatusBar(TMainApplication &settings, QWidget *parent)
    : QWidget(parent)
    , m_Settings(settings)
{
    setObjectName(QStringLiteral("StatusBarMain"));
    setFixedHeight(22);
    // The pixmaps are indexed 0 to 5 to match the setting values Switch flips between: sound 0 and
    // 1, cup 2 and 3, dice 4 and 5. IconOf's value thus picks the picture directly.
    for (int i = 0; i < 6; ++i)
        m_Icons[static_cast<std::size_t>(i)] = QPixmap(QStringLiteral(":/images/soundicon%1.png").arg(i));
    ExposeItems(this, this, QAccessible::StatusBar);
    setAccessibleName(QStringLiteral("Statusleiste"));
}

TGameStatusBar::~TGameStatusBar()
{
    // The items go with this object, before QWidget's destructor tells the accessibility layer.
    ExposeItems(this, nullptr, QAccessible::StatusBar);
}

// An out-of-range panel is ignored, and unchanged text skips both the repaint and the
// accessibility notice.
void TGameStatusBar::SetPanelText(int panel, const QString &text)
{
    if (panel < 0 || panel >= PanelCount)
        return;
    if (m_Texts[static_cast<std::size_t>(panel)] == text)
        return;
    m_Texts[static_cast<std::size_t>(panel)] = text;
    update();
    ItemChanged(this, panel);
}

QString TGameStatusBar::PanelText(int panel) const
{
    return panel >= 0 && panel < PanelCount ? m_Texts[static_cast<std::size_t>(panel)] : QString();
}

// Panels without a hint give an empty string, which makes event() hide the tooltip instead of
// showing one.
QString TGameStatusBar::PanelHint(int panel)
{
    switch (panel) {
    case 0: return QStringLiteral("Applikationsname");
    case 1: return QStringLiteral("Version");
    case KeysPanel:
        return QStringLiteral("Tastatur: Leertaste würfeln, 1 bis 5 Würfel halten, Pfeiltasten Feld wählen,\n"
                              "Eingabe eintragen, Tab Spieler ansehen, Entf aufgeben,\n"
                              "Alt+F Spielfeld, F2 Wertetabelle, F5 Ton, F6 und F7 Animationen");
    case SoundPanel: return QStringLiteral("Sound an- oder ausschalten (F5)");
    case CupPanel:
        return QStringLiteral("Animation für Würfelbecher an- oder ausschalten (F6)\n"
                              "(Bei langsamen Rechnern empfehlen wir, diese Animation zu deaktivieren)");
    case DicePanel:
        return QStringLiteral("Animation der Würfel an- oder ausschalten (F7)\n"
                              "(Bei langsamen Rechnern empfehlen wir, diese Animation zu deaktivieren)");
    case 6: return QStringLiteral("Drücken Sie F1 für die Offlinehilfe");
    default: return QString();
    }
}

// Returns the first panel whose right edge reaches x. Any x beyond the others falls to the last
// panel, which matches its rectangle stretching to the right edge.
int TGameStatusBar::PanelAt(int x) const
{
    for (int i = 0; i < PanelCount - 1; ++i)
        if (PanelRect(i).right() >= x)
            return i;
    return PanelCount - 1;
}

int TGameStatusBar::IconOf(int panel) const
{
    switch (panel) {
    case SoundPanel: return m_Settings.Sound();
    case CupPanel: return m_Settings.AnimateCup();
    case DicePanel: return m_Settings.AnimateDice();
    default: return -1;
    }
}

// When width()/PanelCount is smaller than PanelWidth, all panels shrink equally. The last panel
// takes max(each, width() - left), so it also absorbs the pixels lost to the integer division.
QRect TGameStatusBar::PanelRect(int panel) const
{
    // A window on a screen narrower than the panels keeps all of them in view.
    const int each = std::min(PanelWidth, width() / PanelCount);
    const int left = panel * each;
    return {left, 0, panel == PanelCount - 1 ? std::max(each, width() - left) : each, height()};
}

// A 4-pixel inset on each side keeps the text off the sunken frame.
QRect TGameStatusBar::PanelTextRect(int panel) const
{
    return PanelRect(panel).adjusted(4, 0, -4, 0);
}

void TGameStatusBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (int i = 0; i < PanelCount; ++i) {
        // The last panel holds its text to the right.
        const QRect panel = PanelRect(i);
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.rect = panel.adjusted(1, 1, -1, -1);
        frame.lineWidth = 1;
        frame.state |= QStyle::State_Sunken;
        style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
        // The icon is drawn 50 pixels in from the panel's left edge and only for values 0 to 5, so
        // text panels, whose IconOf is -1, get none.
        const int icon = IconOf(i);
        if (icon >= 0 && icon < static_cast<int>(m_Icons.size()))
            painter.drawPixmap(panel.left() + 50, panel.top() + 2, m_Icons[static_cast<std::size_t>(icon)]);
        const Qt::Alignment align = i == PanelCount - 1 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
        painter.drawText(PanelTextRect(i), align, m_Texts[static_cast<std::size_t>(i)]);
    }
}

// Only the left button switches; other buttons are ignored without passing the event on.
void TGameStatusBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    Switch(PanelAt(event->position().toPoint().x()));
}

// Each switchable panel flips between its pair of values. Any other panel returns before the
// repaint, the accessibility notice and the Switched signal.
void TGameStatusBar::Switch(int panel)
{
    switch (panel) {
    case SoundPanel: m_Settings.SetSound(m_Settings.Sound() == 0 ? 1 : 0); break;
    case CupPanel: m_Settings.SetAnimateCup(m_Settings.AnimateCup() == 2 ? 3 : 2); break;
    case DicePanel: m_Settings.SetAnimateDice(m_Settings.AnimateDice() == 4 ? 5 : 4); break;
    default: return;
    }
    update();
    ItemChanged(this, panel);
    emit Switched(panel);
}

QString TGameStatusBar::PanelKey(int panel)
{
    switch (panel) {
    case SoundPanel: return QStringLiteral("F5");
    case CupPanel: return QStringLiteral("F6");
    case DicePanel: return QStringLiteral("F7");
    default: return {};
    }
}

// Text panels are read-only and named by their text. When that text is empty, the keys panel falls
// back to "Tasten" and the others to their full hint. Switch panels become check boxes; their
// names are indexed from SoundPanel, so cup 2 is checked and 3 is not.
TAccessibleItem TGameStatusBar::Item(int index) const
{
    TAccessibleItem item;
    item.Rect = PanelRect(index);
    item.Description = PanelHint(index).section(QLatin1Char('\n'), 0, 0);
    const int icon = IconOf(index);
    if (icon < 0) {
        item.Name = m_Texts[static_cast<std::size_t>(index)].trimmed();
        if (item.Name.isEmpty())
            item.Name = index == KeysPanel ? QStringLiteral("Tasten") : PanelHint(index);
        item.State.readOnly = true;
        return item;
    }
    // The icons' pictures come in pairs: the even one is "on".
    static const std::array<QString, 3> names{QStringLiteral("Ton"), QStringLiteral("Becheranimation"),
                                              QStringLiteral("Würfelanimation")};
    item.Role = QAccessible::CheckBox;
    item.Name = names[static_cast<std::size_t>(index - SoundPanel)];
    item.State.checkable = true;
    item.State.checked = icon % 2 == 0;
    item.Actions = QStringList{QAccessibleActionInterface::toggleAction()};
    item.Keys = QStringList{PanelKey(index)};
    return item;
}

// Only the toggle action switches, and Switch itself ignores panels that have nothing to switch.
void TGameStatusBar::Act(int index, const QString &action)
{
    if (action == QAccessibleActionInterface::toggleAction())
        Switch(index);
}

// Every tooltip event is consumed here. The panel's rectangle limits the tip to that panel, and
// the tip closes after 5000 milliseconds.
bool TGameStatusBar::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int panel = PanelAt(help->pos().x());
        const QString hint = PanelHint(panel);
        if (hint.isEmpty()) {
            QToolTip::hideText();
        } else {
            // The hint belongs to the panel: moving to another panel shows that one's.
            QToolTip::showText(help->globalPos(), hint, this, PanelRect(panel), 5000);
        }
        return true;
    }
    return QWidget::event(event);
}
