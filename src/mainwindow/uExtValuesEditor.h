// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "rules/uTTavolex.h"

#include <QObject>
#include <QString>

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QWidget;

// The range text of a rule value as the page keeps it on its row:
// "-5000+5000", the minimum in characters 1-5, the maximum in 6-10.
[[nodiscard]] QString RangeText(const TRuleValueDef &def);

// Whole number with leading blanks and sign, nothing after the digits, within
// the range text's limits.
[[nodiscard]] bool ValueInRange(const QString &text, const QString &rangeText);

// The rows "DynExtValue<position>" of the extended values, built once into a
// container widget; each rule set shows its texts in the same controls.
class TExtValuesEditor : public QObject {
    Q_OBJECT
public:
    TExtValuesEditor(QWidget *container, const TTavolex &captions, QObject *parent = nullptr);

    // Shows the given texts (index = position - 1) in rows 1-8, with the
    // captions of the rule set as it is now. Texts shown so are not judged
    // before their first change.
    void SetValues(const std::array<QString, 8> &values);
    // The texts the rule set holds for the rows, or the defaults.
    [[nodiscard]] static std::array<QString, 8> ValuesOf(const TTavolexSettings &settings);
    [[nodiscard]] static std::array<QString, 8> DefaultValues();

    // "row|text," for each field in position order, texts as typed.
    [[nodiscard]] QString CollectExtOptions() const;
    // The texts of the fields, positions 1 to 8, joined without separators.
    [[nodiscard]] QString JoinedTexts() const;
    // False when any row is marked invalid.
    [[nodiscard]] bool AllValuesValid() const;
    void SetRowVisible(int position, bool visible);

    [[nodiscard]] QFrame *Row(int position) const;
    [[nodiscard]] QLineEdit *Edit(int position) const;

signals:
    // A field's text changed by typing or Escape.
    void ValueChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildHeader();
    void BuildValueRow(int position, const TRuleValueDef &def);
    [[nodiscard]] QString CaptionOf(int position, const TRuleValueDef &def) const;
    void ValueEditChange(QLineEdit *edit);
    void FocusNeighbour(int position, int step);

    QWidget *m_Container;
    const TTavolex &m_Captions;
    std::array<QLabel *, 8> m_CaptionLabels{};
};
