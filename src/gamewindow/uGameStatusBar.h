// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "windowkit/uAccessibleItems.h"

#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

#include <array>

class TMainApplication;

// The game window's status bar: seven panels of 120 pixels, shared out
// evenly on a narrower bar. Panels 3, 4 and 5
// show the sound and animation switches as icons and switch them on a click;
// every panel has a hint of its own, the empty panel 2 the game's keys.
// A screen reader sees the panels as its items, the switches as check boxes.
class TGameStatusBar : public QWidget, public IAccessibleItems {
    Q_OBJECT

public:
    static constexpr int PanelCount = 7;
    static constexpr int PanelWidth = 120;
    enum Panel { KeysPanel = 2, SoundPanel = 3, CupPanel = 4, DicePanel = 5 };

    TGameStatusBar(TMainApplication &settings, QWidget *parent);
    ~TGameStatusBar() override;
    TGameStatusBar(const TGameStatusBar &) = delete;
    TGameStatusBar &operator=(const TGameStatusBar &) = delete;

    // Turns the switch of panel 3, 4 or 5 over, as a click on it does
    // (its key too); other panels do nothing.
    void Switch(int panel);
    // The key of a switch panel ("F5"), empty for the others.
    [[nodiscard]] static QString PanelKey(int panel);

    [[nodiscard]] int ItemCount() const override { return PanelCount; }
    [[nodiscard]] TAccessibleItem Item(int index) const override;
    void Act(int index, const QString &action) override;

    void SetPanelText(int panel, const QString &text);
    [[nodiscard]] QString PanelText(int panel) const;
    [[nodiscard]] static QString PanelHint(int panel);
    // Where the panel's text is drawn; the last panel takes the rest of the width.
    [[nodiscard]] QRect PanelTextRect(int panel) const;
    // The panel under x, walking from the left; the last one beyond the panels.
    [[nodiscard]] int PanelAt(int x) const;

signals:
    // A switch was changed by a click; `panel` is 3, 4 or 5.
    void Switched(int panel);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    [[nodiscard]] int IconOf(int panel) const;
    [[nodiscard]] QRect PanelRect(int panel) const;

    TMainApplication &m_Settings;
    std::array<QString, PanelCount> m_Texts;
    std::array<QPixmap, 6> m_Icons;
};
