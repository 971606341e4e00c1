// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "media/uPictureList.h"

#include <QMetaObject>
#include <QRect>
#include <QString>

#include <array>
#include <functional>

class TDesigns;
class TDice;
class TDrawSurface;
class TMainApplication;
class TSoundCatalogue;
class TTurnEngine;

// Where the dice's key numbers go, by die index: beside each die's top
// right corner, or where that covers another die or number or leaves the
// table, at the first free one of the die's other corners, above or below
// it (the place covering least when none is free). `dice` holds the dice's
// squares, an empty one for a die without a number.
[[nodiscard]] std::array<QRect, 5> DiceNumberPlaces(const std::array<QRect, 5> &dice, QSize number, const QRect &table);

// The playfield's frame loop: background, throw cups or the animated cup,
// the dice; clicks hold dice and start throws; the wheel sizes the dice.
// Animation is counted in frames. A frame reads state and draws; it does no
// file access and no allocation.
class TPlayfield {
public:
    enum CupPhase : int { CupIdle = 0, CupHidden = 1, CupShaking = 2, CupTipping = 3 };

    // Follows the engine's cup, dice and cup-reset signals while it lives.
    TPlayfield(TTurnEngine &engine, TDrawSurface &surface, const TDesigns &designs,
               TSoundCatalogue &sounds, const TMainApplication &settings);
    ~TPlayfield();
    TPlayfield(const TPlayfield &) = delete;
    TPlayfield &operator=(const TPlayfield &) = delete;

    // One frame (the frame timer's handler).
    void DXTimerMainTimer();
    // A mouse press on the surface at (x, y).
    void MouseDown(bool leftButton, int x, int y);
    // What a left click on the cup band does: Started a throw, Silent (all
    // dice held, or another player's sheet shown), Refused (no throw left,
    // or rolling; the click then sounds "False_Game").
    // A throw the gate holds back (the trainer asked, and the player
    // reconsiders) is Silent too.
    enum class CupClick { Started, Silent, Refused };
    CupClick CupBandClick();
    // Asked before a person's click or key starts a throw; false keeps the dice lying.
    void SetThrowGate(std::function<bool()> gate) { m_ThrowGate = std::move(gate); }
    // What a left click on die `index` (0-4) does: a lying die is held, a held
    // one released, with "KlickDice"; false (nothing) for other states.
    bool DieClick(int index);
    // The keyboard's throw, and key `number` 1-5 for the die that is number-th
    // from the left on the table: the same as a click on the cup band or on
    // that die, "False_Game" included.
    void ThrowKey();
    void DieKey(int number);
    // While the keyboard is in use the lying dice show their key number.
    void SetShowDiceNumbers(bool show) noexcept { m_ShowDiceNumbers = show; }
    [[nodiscard]] bool ShowDiceNumbers() const noexcept { return m_ShowDiceNumbers; }
    // Mouse wheel anywhere in the game window.
    void FormMouseWheel(int delta);
    // The engine's cup command is about to launch the dice (CupThrown): the
    // cup is shaken (or the roll sample starts) for whoever threw.
    void CupThrowing();
    // The engine's die command held or released a die (DieToggled).
    void DieClicked();
    // Status bar switch of the sound: a roll waiting for its sample ends at the next frame.
    void SoundSwitched();

    // The coach's advice: these dice (by index) should be kept; drawn as a
    // green ring around them until cleared (all false).
    void SetHintDice(const std::array<bool, 5> &dice) noexcept { m_HintDice = dice; }
    [[nodiscard]] const std::array<bool, 5> &HintDice() const noexcept { return m_HintDice; }

    [[nodiscard]] bool UpdateThrowsLeft();
    [[nodiscard]] const QString &ThrowsLeftText() const noexcept { return m_ThrowsLeftText; }

    [[nodiscard]] int Phase() const noexcept { return m_CupPhase; }
    void SetCupPhase(int phase) noexcept { m_CupPhase = phase; }
    [[nodiscard]] int CupCounter() const noexcept { return m_CupCounter; }
    [[nodiscard]] int FrameCounter() const noexcept { return m_FrameCounter; }
    // The background slot drawn (the hidden selector's index); decodes its
    // picture now if no frame has needed it before.
    void SetBackgroundIndex(int index);
    [[nodiscard]] int BackgroundIndex() const noexcept { return m_BackgroundIndex; }

private:
    void DrawBackground();
    void DrawCup();
    void DrawDice(bool heldOnly);
    void DrawDiceNumbers();
    void PlayFalseGame();
    void DrawHintMark(const TDice &die);
    void AdvanceDice();
    [[nodiscard]] bool SoundOn() const;

    TTurnEngine &m_Engine;
    TDrawSurface &m_Surface;
    const TDesigns &m_Designs;
    TSoundCatalogue &m_Sounds;
    const TMainApplication &m_Settings;
    int m_CupPhase = CupIdle;
    int m_CupCounter = 0;
    int m_FrameCounter = 0;
    int m_BackgroundIndex = 0;
    bool m_ShowDiceNumbers = false;
    TPictureList m_DiceNumbers;  // "1" to "5", drawn once at creation
    std::array<QMetaObject::Connection, 3> m_EngineSignals;
    std::array<bool, 5> m_HintDice{};
    QString m_ThrowsLeftText;  // "X" per throw left, the hidden LabelRollsLeft
    std::function<bool()> m_ThrowGate;
};
