// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamewindow/uPlayfield.h"

#include "media/uDesigns.h"
#include "media/uDrawSurface.h"
#include "media/uSoundCatalogue.h"
#include "play/uRandom.h"
#include "play/uTKeyboardPlay.h"
#include "play/uTTurnEngine.h"
#include "storage/uTMainApplication.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace {
// Height of the band, measured up from the surface's bottom edge. DrawCup draws the small cups at
// its top, and MouseDown treats any click at or below it as a click on the cup band.
constexpr int CupBand = 58;         // the row of throw cups at the bottom
constexpr int CupSize = 128;
// When no throw sample is selected, the shake ends after this many frames instead of when the
// sample stops playing.
constexpr int ShakeFramesWithoutSound = 30;
// Indices into the designs' hold-mark pictures: the ring behind a held die, and the coach's ring,
// which DrawHintMark draws at one and a half times the die's size.
constexpr int HoldMark = 1;
constexpr int HintMark = 3;  // green, apart from the amber mark of a held die
// Indices into the designs' cup pictures: the small cups in the band, and the large animated cup.
constexpr int SmallCup = 0;
constexpr int LargeCup = 1;
// DrawCup passes this as the small cups' pattern once every die is held, and 0 otherwise.
constexpr int NoPattern = 255;
// The size of each number picture, and also the box DiceNumberPlaces tests for each candidate
// place.
constexpr int NumberWidth = 14;
constexpr int NumberHeight = 18;
constexpr int NumberOpacity = 150;  // faint: a reading aid, not part of the table

// White digits with a dark rim, readable on every background.
TPictureList DiceNumberPictures()
{
    // DrawDiceNumbers takes picture n for the (n+1)-th die from the left, so this relies on the
    // pictures being added in the order 1, 2, 3 and so on.
    TPictureList numbers;
    QFont font;
    font.setPixelSize(16);
    font.setBold(true);
    for (int n = 1; n <= TTurnEngine::DiceInGame; ++n) {
        QImage picture(NumberWidth, NumberHeight, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath digit;
        // The baseline is at y 15 and x 2 inside the 14 by 18 picture.
        digit.addText(2, NumberHeight - 3, font, QString::number(n));
        // The 3-pixel dark stroke is drawn first and the white fill on top of it, so only the
        // outer half of the stroke stays visible as the rim.
        painter.strokePath(digit, QPen(QColor(0, 0, 0, 200), 3));
        painter.fillPath(digit, Qt::white);
        painter.end();
        numbers.SetPicture(numbers.Add(), picture, std::nullopt);
    }
    return numbers;
}
// How much of `place` lies on the dice, on the numbers placed so far or off the table.
int Covered(const QRect &place, const std::array<QRect, 5> &dice, const std::array<QRect, 5> &placed,
            const QRect &table)
{
    // An empty rectangle counts as 0, so an intersection that does not overlap adds nothing.
    const auto area = [](const QRect &r) { return r.isEmpty() ? 0 : r.width() * r.height(); };
    // This is the part off the table. For example, a 14 by 18 place with 4 columns past the right
    // edge gives 252 - 180 = 72.
    int covered = area(place) - area(place & table);
    // Each die's square is counted, including the die whose number is being placed, so a place on
    // top of its own die scores badly. The placed entries not yet filled are empty and add 0.
    for (std::size_t i = 0; i < dice.size(); ++i) {
        // A die's picture reaches a little past its square.
        covered += area(place & dice[i].adjusted(-2, -2, 2, 2));
        covered += area(place & placed[i]);
    }
    return covered;
}
}  // namespace

// The places are chosen greedily in die index order. Each number only avoids the numbers of the
// dice with a lower index, and it never moves again once placed.
std::array<QRect, 5> DiceNumberPlaces(const std::array<QRect, 5> &dice, QSize number, const QRect &table)
{
    constexpr int Gap = 4;
    std::array<QRect, 5> placed{};
    for (std::size_t i = 0; i < dice.size(); ++i) {
        const QRect die = dice[i];
        if (die.isEmpty())
            continue;
        // Worked example for a 50-pixel die at (100, 100) with a 14 by 18 number: right 154, left
        // 82, above 78, below 154, lowerEdge 132, rightEdge 136.
        const int right = die.x() + die.width() + Gap;
        const int left = die.x() - Gap - number.width();
        const int above = die.y() - Gap - number.height();
        const int below = die.y() + die.height() + Gap;
        const int lowerEdge = die.y() + die.height() - number.height();
        const int rightEdge = die.x() + die.width() - number.width();
        // The order of this list is the order of preference: beside the top edge (right, then
        // left), beside the bottom edge, above (right-aligned, then left-aligned), and below.
        const std::array<QPoint, 8> corners{
            QPoint(right, die.y()), QPoint(left, die.y()),      QPoint(right, lowerEdge), QPoint(left, lowerEdge),
            QPoint(rightEdge, above), QPoint(die.x(), above), QPoint(rightEdge, below), QPoint(die.x(), below),
        };
        QRect best;
        // -1 means no candidate yet, so the first corner is always taken. The strict less-than
        // below keeps the earlier corner on a tie.
        int bestCovered = -1;
        for (const QPoint &corner : corners) {
            const QRect place(corner, number);
            const int covered = Covered(place, dice, placed, table);
            if (bestCovered < 0 || covered < bestCovered) {
                best = place;
                bestCovered = covered;
            }
            // The first place that covers nothing ends the search.
            if (covered == 0)
                break;
        }
        // A die with an empty square keeps an empty place, and DrawDiceNumbers skips empty places.
        placed[i] = best;
    }
    return placed;
}

TPlayfield::TPlayfield(TTurnEngine &engine, TDrawSurface &surface, const TDesigns &designs,
                       TSoundCatalogue &sounds, const TMainApplication &settings)
    : m_Engine(engine)
    , m_Surface(surface)
    , m_Designs(designs)
    , m_Sounds(sounds)
    , m_Settings(settings)
    , m_DiceNumbers(DiceNumberPictures())
{
    // The capacity is reserved so that filling in UpdateThrowsLeft, up to 16 characters, needs no
    // new buffer during frames.
    m_ThrowsLeftText.reserve(16);
    // The lambdas capture this, so the connections are kept for the destructor to cut. The bool of
    // CupReset picks hidden or idle.
    m_EngineSignals = {
        QObject::connect(&m_Engine, &TTurnEngine::CupThrown, [this] { CupThrowing(); }),
        QObject::connect(&m_Engine, &TTurnEngine::DieToggled, [this] { DieClicked(); }),
        QObject::connect(&m_Engine, &TTurnEngine::CupReset,
                         [this](bool hidden) { SetCupPhase(hidden ? CupHidden : CupIdle); }),
    };
}

TPlayfield::~TPlayfield()
{
    // Without this, an engine signal after destruction would call into a destroyed playfield.
    for (const QMetaObject::Connection &connection : m_EngineSignals)
        QObject::disconnect(connection);
}

bool TPlayfield::SoundOn() const
{
    // AdvanceDice uses this to choose whether the roll sample or the dice's step count ends a
    // roll.
    return m_Settings.Sound() != 1;
}

void TPlayfield::DXTimerMainTimer()
{
    // The background is drawn first so that everything after it lies on top. Viewing draws only
    // the background.
    DrawBackground();
    switch (m_Engine.Phase()) {
    case TurnPhase::AwaitThrow:
        DrawCup();
        break;
    case TurnPhase::Rolling:
        DrawCup();
        // While the cup still shakes or tips, only the cup and the held dice appear. The rolling
        // dice move only once the cup is idle again.
        if (m_CupPhase == CupIdle) {
            DrawDice(false);
            AdvanceDice();
        }
        break;
    case TurnPhase::Lying:
        DrawCup();
        DrawDice(false);
        DrawDiceNumbers();
        // This is called on every frame in which the dice lie; the engine decides whether anything
        // is pending.
        m_Engine.EvaluateIfPending();
        break;
    case TurnPhase::Viewing:
        break;
    }
    m_Surface.Flip();
}

void TPlayfield::DrawBackground()
{
    m_Surface.DrawRotate(m_Designs.Backgrounds(), m_BackgroundIndex, 0, 0, m_Surface.width(),
                         m_Surface.height(), 0, 0.0, 0.0, 0);
}

void TPlayfield::DrawCup()
{
    // Held dice are drawn before the cup, so they show in every phase and lie beneath the large
    // cup.
    DrawDice(true);
    const int w = m_Surface.SurfaceWidth();
    const int h = m_Surface.SurfaceHeight();
    // This is the top-left corner of the 128-pixel cup centred on the surface.
    const int cx = w / 2 - 64;
    const int cy = h / 2 - 64;
    switch (m_CupPhase) {
    case CupIdle: {
        const int pattern = m_Engine.AllDiceHeld() ? NoPattern : 0;
        // One small cup per throw left, 41 pixels apart from x 13. With 3 throws left they sit at
        // x 13, 54 and 95.
        for (int k = 1; k <= m_Engine.ThrowsLeft(); ++k)
            m_Surface.Draw(m_Designs.Cups(), SmallCup, 13 + 41 * (k - 1), h - CupBand, pattern);
        break;
    }
    case CupHidden:
        break;
    case CupShaking: {
        // The top-left pivot with a y offset from Random gives the up-and-down shake.
        m_Surface.DrawRotateAlpha(m_Designs.Cups(), LargeCup, cx, cy + Random(20) - 10, CupSize,
                                  CupSize, 0, 0.0, 0.0, 0, 255);
        ++m_CupCounter;
        // With no sample selected, the frame count decides; otherwise the shake lasts as long as
        // the shake sample plays.
        const bool shakeOver = m_Sounds.SelectedSound() == -1
            ? m_CupCounter >= ShakeFramesWithoutSound
            : !m_Sounds.SelectedSoundPlaying();
        if (shakeOver) {
            m_CupPhase = CupTipping;
            m_CupCounter = 0;
        }
        break;
    }
    case CupTipping:
        // The cup turns about its centre by 8 per frame, so tipping takes three frames before the
        // counter reaches 24.
        m_CupCounter += 8;
        m_Surface.DrawRotateAlpha(m_Designs.Cups(), LargeCup, w / 2, h / 2, CupSize, CupSize, 0,
                                  0.5, 0.5, m_CupCounter, 255);
        if (m_CupCounter >= 24) {
            m_CupPhase = CupIdle;
            // The engine is told first, then the roll sample is chosen for the number of dice in
            // the cup. AdvanceDice watches that sample to know when the roll is over.
            m_Engine.CupEmptied();
            m_Sounds.SetSelectedSound(-1);
            m_Sounds.SelectSound(TThrowSound::Roll, m_Engine.DiceInCup());
            m_Sounds.PlaySelectedSound(false);
        }
        break;
    default:
        break;
    }
}

void TPlayfield::DrawDice(bool heldOnly)
{
    // This counts calls, not frames. AwaitThrow adds 1 per frame, while Lying and idle Rolling add
    // 2, because DrawCup's held-only pass runs before the full pass.
    ++m_FrameCounter;
    const int player = m_Engine.CurrentPlayer();
    // A current player outside the player list falls back to dice set 0.
    const int diceType = player < m_Engine.Players().size() ? m_Engine.Players()[player].DiceType() : 0;
    const TPictureList &set = m_Designs.DiceSet(diceType);
    // Only for this setting value do rolling dice get drawn at all and the hold ring turn.
    const bool turning = m_Settings.AnimateDice() == 4;
    for (std::size_t i = 0; i < m_Engine.Dice().size(); ++i) {
        const TDice &die = m_Engine.Dice()[i];
        // There are four pictures per face: face 2 with variant 1 gives picture 9.
        const int p = die.Face() * 4 + die.Variant();
        const int size = die.Size();
        // The ring is drawn before the die so it lies underneath. Held dice get their ring and
        // picture in both passes, the second pass drawing over the first.
        if (m_HintDice[i] && (die.State() == TDice::dsHeld || (!heldOnly && die.State() == TDice::dsLying)))
            DrawHintMark(die);
        switch (die.State()) {
        case TDice::dsHeld:
            m_Surface.DrawRotateAlpha(m_Designs.HoldMarks(), HoldMark, die.X(), die.Y(), size, size, 0,
                                      0.5, 0.5, turning ? m_FrameCounter : 0, 255);
            // A held die is drawn with the set's Tag as its alpha, not with full opacity.
            m_Surface.DrawRotateAlpha(set, p, die.X(), die.Y(), size, size, 0, 0.5, 0.5, 0, set.Tag());
            break;
        case TDice::dsRolling:
            if (!heldOnly && turning)
                m_Surface.DrawRotateAlpha(set, p, die.X(), die.Y(), size, size, 0, 0.5, 0.5, die.Angle(), 255);
            break;
        case TDice::dsLying:
            if (!heldOnly)
                m_Surface.DrawRotateAlpha(set, p, die.X(), die.Y(), size, size, 0, 0.5, 0.5, 0, 255);
            break;
        default:
            break;
        }
    }
}

void TPlayfield::DrawDiceNumbers()
{
    if (!m_ShowDiceNumbers)
        return;
    // Only lying or held dice get a square, centred on the die's position. For example, size 50 at
    // (200, 120) gives QRect(175, 95, 50, 50). The other dice stay empty and so get no number.
    std::array<QRect, 5> squares{};
    for (std::size_t i = 0; i < squares.size(); ++i) {
        const TDice &die = m_Engine.Dice()[i];
        if (die.State() == TDice::dsLying || die.State() == TDice::dsHeld)
            squares[i] = QRect(die.X() - die.Size() / 2, die.Y() - die.Size() / 2, die.Size(), die.Size());
    }
    const std::array<QRect, 5> places = DiceNumberPlaces(
        squares, QSize(NumberWidth, NumberHeight), QRect(0, 0, m_Surface.SurfaceWidth(), m_Surface.SurfaceHeight()));
    // order[n] is the index of the die that is n-th from the left, so that die gets picture n.
    const std::array<int, 5> order = DiceInTableOrder(m_Engine.Dice());
    for (std::size_t n = 0; n < order.size(); ++n) {
        const QRect &place = places[static_cast<std::size_t>(order[n])];
        if (!place.isEmpty())
            m_Surface.DrawRotateAlpha(m_DiceNumbers, static_cast<int>(n), place.x(), place.y(), NumberWidth,
                                      NumberHeight, 0, 0.0, 0.0, 0, NumberOpacity);
    }
}

void TPlayfield::DrawHintMark(const TDice &die)
{
    const int size = die.Size() + die.Size() / 2;
    m_Surface.DrawRotateAlpha(m_Designs.HoldMarks(), HintMark, die.X(), die.Y(), size, size, 0, 0.5, 0.5,
                              m_FrameCounter, 255);
}

void TPlayfield::AdvanceDice()
{
    // StepDice runs on every frame either way, so the dice keep moving even while the sample
    // decides when the roll is over.
    const bool stepsGovern = m_Sounds.SelectedSound() == -1 || !SoundOn();
    const bool stepsLeft = m_Engine.StepDice();
    const bool moving = stepsGovern ? stepsLeft : m_Sounds.SelectedSoundPlaying();
    if (moving)
        return;
    // Once nothing moves, the engine settles the throw, the sample is cleared and the cup returns
    // to idle.
    m_Engine.ThrowSettled();
    m_Sounds.SetSelectedSound(-1);
    m_CupPhase = CupIdle;
}

bool TPlayfield::UpdateThrowsLeft()
{
    const int left = m_Engine.ThrowsLeft();
    // A negative count is clamped to an empty text; 3 throws left give "XXX".
    m_ThrowsLeftText.fill(QLatin1Char('X'), left > 0 ? left : 0);
    return !m_ThrowsLeftText.isEmpty();
}

void TPlayfield::MouseDown(bool leftButton, int x, int y)
{
    bool handled = false;
    if (leftButton) {
        // Every die is tested, without stopping at the first hit, so overlapping dice under the
        // point are all toggled.
        for (int i = 0; i < TTurnEngine::DiceInGame; ++i)
            if (m_Engine.Dice()[static_cast<std::size_t>(i)].HitTest(x, y) && DieClick(i))
                handled = true;
        if (y >= m_Surface.SurfaceHeight() - CupBand) {
            const CupClick answer = CupBandClick();
            // Silent returns even after a die was toggled. Refused leaves handled as it was, so
            // "False_Game" sounds only when no die reacted.
            if (answer == CupClick::Silent)
                return;
            handled = handled || answer == CupClick::Started;
        }
    }
    if (!handled)
        PlayFalseGame();
}

void TPlayfield::PlayFalseGame()
{
    m_Sounds.PlaySound(TGameSound::FalseGame, 0, false, false);
}

bool TPlayfield::DieClick(int index)
{
    // The engine holds or releases the die; its DieToggled plays the click.
    return m_Engine.ClickDie(index);
}

TPlayfield::CupClick TPlayfield::CupBandClick()
{
    // UpdateThrowsLeft runs first on every call, which also refreshes the throws-left text.
    // Refusals are checked before the silent cases.
    if (!UpdateThrowsLeft() || m_Engine.Phase() == TurnPhase::Rolling)
        return CupClick::Refused;
    if (m_Engine.AllDiceHeld() || m_Engine.Phase() == TurnPhase::Viewing)
        return CupClick::Silent;
    // The gate is asked only when one is set and the engine says a throw can start now.
    if (m_ThrowGate && m_Engine.CanStartThrow() && !m_ThrowGate())
        return CupClick::Silent;
    // The engine has the cup animated (CupThrown) and launches the dice.
    (void)m_Engine.ClickCup();
    return CupClick::Started;
}

void TPlayfield::ThrowKey()
{
    // Only Refused sounds; a Silent answer does nothing.
    if (CupBandClick() == CupClick::Refused)
        PlayFalseGame();
}

void TPlayfield::DieKey(int number)
{
    const std::array<int, 5> order = DiceInTableOrder(m_Engine.Dice());
    // Keys outside 1 to 5, or a die that does not react to the click, sound "False_Game".
    if (number < 1 || number > static_cast<int>(order.size()) || !DieClick(order[static_cast<std::size_t>(number - 1)]))
        PlayFalseGame();
}

void TPlayfield::DieClicked()
{
    m_Sounds.PlaySound(TGameSound::KlickDice, 0, false, false);
}

void TPlayfield::CupThrowing()
{
    const int diceInCup = m_Engine.DiceInCup();
    // Only for this setting value is the cup shaken. Otherwise the roll sample starts at once and
    // the cup stays idle.
    if (m_Settings.AnimateCup() == 2) {
        // On every throw but the first, the dice are heard falling back in before the shake.
        if (m_Engine.ThrowsUsed() != 0) {
            // The dice fall back into the cup before it is shaken again.
            m_Sounds.SetSelectedSound(-1);
            m_Sounds.SelectSound(TThrowSound::In, diceInCup);
            m_Sounds.PlaySelectedSound(true);
        }
        m_Sounds.SetSelectedSound(-1);
        m_CupCounter = 0;
        m_CupPhase = CupShaking;
        m_Sounds.SelectSound(TThrowSound::Shake, diceInCup);
        m_Sounds.PlaySelectedSound(false);
    } else {
        m_CupPhase = CupIdle;
        m_Sounds.StopAllSounds();
        m_Sounds.SetSelectedSound(-1);
        m_Sounds.SelectSound(TThrowSound::Roll, diceInCup);
        m_Sounds.PlaySelectedSound(false);
    }
    m_CupCounter = 0;
}

void TPlayfield::FormMouseWheel(int delta)
{
    // Every die changes by 3 per wheel event. A die shrinks only while it is larger than 41 and
    // grows only while it is smaller than 63, so 50 goes to 53 on a forward step.
    for (TDice &die : m_Engine.Dice()) {
        if (delta < 0 && die.Size() > 41)
            die.SetSize(die.Size() - 3);
        else if (delta >= 0 && die.Size() < 63)
            die.SetSize(die.Size() + 3);
    }
}

void TPlayfield::SetBackgroundIndex(int index)
{
    // The picture is prepared before the index changes, so the next DrawBackground finds it
    // decoded.
    m_Designs.PrepareBackground(index);
    m_BackgroundIndex = index;
}

void TPlayfield::SoundSwitched()
{
    // With no steps left, the next AdvanceDice, where the step count rules once the sound is off,
    // can find the roll finished.
    for (TDice &die : m_Engine.Dice())
        die.SetStepsLeft(0);
}
