// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow/uExtValuesEditor.h"

#include "rules/uTTavolex.h"
#include "windowkit/uDesign.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <cstdlib>


namespace {

// Object name stem of the rows inside the container: position 0 is the header, 1 to 8 the value
// rows, and each row's edit adds "Edt" to its row's name.
const char *const RowPrefix = "DynExtValue";
constexpr int RowHeight = 21;
constexpr int InvalidNumber = -999999;

QString RowName(int position)
{
    return QLatin1String(RowPrefix) + QString::number(position);
}

// Part 0 reads characters 0-4 and part 1 characters 5-9: "-5000+5000" gives "-5000" = -5000 and
// "+5000" = 5000.
int RangeLimit(const QString &rangeText, int part)
{
    return rangeText.mid(part * 5, 5).toInt();
}

// Whole number as the rule editor reads it, InvalidNumber when it is none.
int ReadWholeNumber(const QString &text)
{
    // Leading blanks are skipped and one sign is allowed; at least one digit must follow, and
    // nothing after the digits. "  -12" gives -12, while "12 ", "-" and "" are rejected. The
    // number is read from the sign on, so a value too large for int also fails through `ok`.
    int pos = 0;
    while (pos < text.size() && text.at(pos) == QLatin1Char(' '))
        ++pos;
    const int start = pos;
    if (pos < text.size() && (text.at(pos) == QLatin1Char('+') || text.at(pos) == QLatin1Char('-')))
        ++pos;
    const int digits = pos;
    while (pos < text.size() && text.at(pos) >= QLatin1Char('0') && text.at(pos) <= QLatin1Char('9'))
        ++pos;
    if (pos == digits || pos != text.size())
        return InvalidNumber;
    bool ok = false;
    const int value = text.mid(start).toInt(&ok);
    return ok ? value : InvalidNumber;
}

}  // namespace

// Both limits are zero-padded so that limits within ±9999 give ten characters, five per limit:
// minimum -5, maximum 50 gives "-0005+0050"; minimum 0 gives "00000".
QString RangeText(const TRuleValueDef &def)
{
    const auto digits = [](int value, int width) {
        return QStringLiteral("%1").arg(std::abs(value), width, 10, QLatin1Char('0'));
    };
    const QString minimum = def.Minimum < 0 ? QLatin1Char('-') + digits(def.Minimum, 4) : digits(def.Minimum, 5);
    return minimum + (def.Maximum < 0 ? QLatin1Char('-') : QLatin1Char('+')) + digits(def.Maximum, 4);
}

// An unreadable text fails here as well as one outside the limits; both limits are inclusive.
bool ValueInRange(const QString &text, const QString &rangeText)
{
    const int value = ReadWholeNumber(text);
    return value != InvalidNumber && RangeLimit(rangeText, 0) <= value && value <= RangeLimit(rangeText, 1);
}

// A container without a layout gets one that ends in a stretch, so the rows inserted before it
// stay packed at the top. A layout the container already has is used as a QBoxLayout.
TExtValuesEditor::TExtValuesEditor(QWidget *container, const TTavolex &captions, QObject *parent)
    : QObject(parent), m_Container(container), m_Captions(captions)
{
    if (!m_Container->layout()) {
        auto *layout = new QVBoxLayout(m_Container);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addStretch(1);
    }
    // The header goes in at index 0 and row p at index p, so the rows must be built in position
    // order.
    BuildHeader();
    for (std::size_t i = 0; i < RuleValueDefs.size(); ++i)
        BuildValueRow(static_cast<int>(i) + 1, RuleValueDefs[i]);
}

std::array<QString, 8> TExtValuesEditor::ValuesOf(const TTavolexSettings &settings)
{
    // Entries past the number of rule value definitions stay empty strings.
    std::array<QString, 8> values;
    for (std::size_t i = 0; i < RuleValueDefs.size(); ++i)
        values[i] = QString::number(settings.RuleValue(RuleValueDefs[i].Row, RuleValueDefs[i].Default));
    return values;
}

std::array<QString, 8> TExtValuesEditor::DefaultValues()
{
    std::array<QString, 8> values;
    for (std::size_t i = 0; i < RuleValueDefs.size(); ++i)
        values[i] = QString::number(RuleValueDefs[i].Default);
    return values;
}

// The signal blocker keeps textChanged from running ValueEditChange, so no ValueChanged is
// emitted. The row's Valid is set back to 0 (not judged), so AllValuesValid ignores these texts
// until they are edited.
void TExtValuesEditor::SetValues(const std::array<QString, 8> &values)
{
    for (std::size_t index = 0; index < RuleValueDefs.size(); ++index) {
        const int position = static_cast<int>(index) + 1;
        m_CaptionLabels[index]->setText(CaptionOf(position, RuleValueDefs[index]));
        QLineEdit *edit = Edit(position);
        {
            const QSignalBlocker quiet(edit);
            edit->setText(values[index]);
        }
        SetFieldInvalid(edit, false);
        Row(position)->setProperty("Valid", 0);
    }
}

// Positions 1 and 2 take their caption from the upper bonus row, whatever row their definition
// names; the definition's suffix tells them apart.
QString TExtValuesEditor::CaptionOf(int position, const TRuleValueDef &def) const
{
    // Rows 1 and 2 both describe the bonus row 9, as "Bonus ab" and "Bonus Wertung".
    const int captionRow = position <= 2 ? Row::UpperBonus : def.Row;
    return m_Captions.Rows(captionRow).Caption + QLatin1String(def.Suffix);
}

void TExtValuesEditor::BuildHeader()
{
    auto *panel = new QFrame(m_Container);
    panel->setObjectName(RowName(0));
    panel->setFixedHeight(RowHeight);
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(QStringLiteral("Erweiterte Einstellungen"), panel);
    label->setObjectName(QStringLiteral("DynExtValueHeader"));
    // Grey with black text in every design (white on that grey is too faint);
    // a sheet of its own wins over a design's rules for labels.
    label->setStyleSheet(QStringLiteral(
        "background: rgb(128,128,128); color: #000000; font-weight: bold; padding-left: 4px;"));
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    static_cast<QBoxLayout *>(m_Container->layout())->insertWidget(0, panel);
}

void TExtValuesEditor::BuildValueRow(int position, const TRuleValueDef &def)
{
    const QString range = RangeText(def);
    auto *panel = new QFrame(m_Container);
    panel->setObjectName(RowName(position));
    panel->setFixedHeight(RowHeight);
    // RangeText is read back by ValueEditChange. Valid is 0 while not judged, 1 when valid and -1
    // when invalid.
    panel->setProperty("RangeText", range);
    panel->setProperty("Valid", 0);
    panel->setProperty("extValueRow", true);
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(4, 1, 4, 1);
    layout->setSpacing(0);

    auto *caption = new QLabel(CaptionOf(position, def), panel);
    caption->setFixedWidth(200);
    layout->addWidget(caption);
    m_CaptionLabels[static_cast<std::size_t>(position - 1)] = caption;

    auto *edit = new QLineEdit(QString::number(def.Default), panel);
    edit->setObjectName(RowName(position) + QStringLiteral("Edt"));
    caption->setBuddy(edit);
    edit->setFixedSize(50, RowHeight - 2);
    // Position ties the edit to its row for the event filter and ValueEditChange, RowKey feeds
    // CollectExtOptions, and Default is what Escape restores.
    edit->setProperty("Position", position);
    edit->setProperty("RowKey", QString::number(def.Row));
    edit->setProperty("Default", QString::number(def.Default));
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { ValueEditChange(edit); });
    layout->addWidget(edit);

    // The shown limits are parsed back from the range text, so they match what ValueInRange
    // checks.
    auto *rangeCaption = new QLabel(QStringLiteral("Vorgabe: %1 (Erlaubte Werte: %2 bis %3)")
                                        .arg(def.Default)
                                        .arg(RangeLimit(range, 0))
                                        .arg(RangeLimit(range, 1)),
                                    panel);
    rangeCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    rangeCaption->setIndent(8);
    rangeCaption->setToolTip(QStringLiteral("Mit \"ESC\" können Sie den Standardwert\nfür dieses Feld eingetragen."));
    layout->addWidget(rangeCaption, 1);

    static_cast<QBoxLayout *>(m_Container->layout())->insertWidget(position, panel);
}

// Each change is judged at once. Valid becomes 1 or -1, and ValueChanged is emitted even when the
// text is invalid.
void TExtValuesEditor::ValueEditChange(QLineEdit *edit)
{
    QFrame *panel = Row(edit->property("Position").toInt());
    const bool valid = ValueInRange(edit->text(), panel->property("RangeText").toString());
    SetFieldInvalid(edit, !valid);
    panel->setProperty("Valid", valid ? 1 : -1);
    emit ValueChanged();
}

// Only key presses on the edits are handled; Escape and the up and down arrows are consumed, and
// every other key goes on to the edit.
bool TExtValuesEditor::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (!edit || event->type() != QEvent::KeyPress)
        return false;
    const int position = edit->property("Position").toInt();
    switch (static_cast<QKeyEvent *>(event)->key()) {
    // setText emits textChanged, so the restored default is judged and ValueChanged is emitted as
    // for typing.
    case Qt::Key_Escape: edit->setText(edit->property("Default").toString()); return true;
    case Qt::Key_Up: FocusNeighbour(position, -1); return true;
    case Qt::Key_Down: FocusNeighbour(position, +1); return true;
    default: return false;
    }
}

// Hidden rows (the further-Quintor row) are stepped over.
void TExtValuesEditor::FocusNeighbour(int position, int step)
{
    // Walks from the neighbouring position in the step's direction within 1 to 8. Missing or
    // hidden rows are passed over; if none is left, the focus stays where it is.
    for (int next = position + step; next >= 1 && next <= 8; next += step) {
        QFrame *panel = Row(next);
        if (panel && !panel->isHidden()) {
            Edit(next)->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

// Rows whose edit cannot be found are left out, and texts are not checked: "3|25,5|abc," is
// possible.
QString TExtValuesEditor::CollectExtOptions() const
{
    QString options;
    for (int position = 1; position <= 8; ++position) {
        if (const QLineEdit *edit = Edit(position))
            options += edit->property("RowKey").toString() + QLatin1Char('|') + edit->text() + QLatin1Char(',');
    }
    return options;
}

QString TExtValuesEditor::JoinedTexts() const
{
    QString joined;
    for (int position = 1; position <= 8; ++position) {
        if (const QLineEdit *edit = Edit(position))
            joined += edit->text();
    }
    return joined;
}

// Unjudged rows (Valid 0) and hidden rows count as valid; only a row marked -1 fails.
bool TExtValuesEditor::AllValuesValid() const
{
    for (int position = 1; position <= 8; ++position) {
        const QFrame *panel = Row(position);
        if (panel && panel->property("Valid").toInt() == -1)
            return false;
    }
    return true;
}

void TExtValuesEditor::SetRowVisible(int position, bool visible)
{
    if (QFrame *panel = Row(position))
        panel->setVisible(visible);
}

// Only direct children of the container are searched; a position without a row gives null.
QFrame *TExtValuesEditor::Row(int position) const
{
    return m_Container->findChild<QFrame *>(RowName(position), Qt::FindDirectChildrenOnly);
}

QLineEdit *TExtValuesEditor::Edit(int position) const
{
    const QFrame *panel = Row(position);
    return panel ? panel->findChild<QLineEdit *>(RowName(position) + QStringLiteral("Edt")) : nullptr;
}
