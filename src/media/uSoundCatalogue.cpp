// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/uSoundCatalogue.h"

#include "play/uRandom.h"
#include "storage/uProgramFiles.h"
#include "storage/uTMainApplication.h"

#include <array>

namespace {

// n + stem + v with v right-aligned in two places, every space then made "0".
QString SampleName(int n, const QString &stem, int v)
{
    // arg(v, 2) pads on the left with spaces, which the replace turns into zeros: n 3, stem "w", v
    // 7 give "3w07".
    QString name = QString::number(n) + stem + QStringLiteral("%1").arg(v, 2);
    return name.replace(QLatin1Char(' '), QLatin1Char('0'));
}

// The sample of each TGameSound. "Wait" is also looked up as "wait": names
// are matched ignoring case.
constexpr std::array<const char *, GameSoundCount> GameSoundNames{
    "hit1", "hit2", "hit3", "hit4", "hit5", "hit6", "hit7", "strike", "KlickDice",
    "choose", "cancel", "hero", "False_Game", "False_Set", "Boni", "Wait"};

// The event of each TThrowSound, as SelectSound takes it.
constexpr std::array<const char *, 3> ThrowEventNames{"SHAKE", "IN", "ROLL"};

}  // namespace

// m_OwnedLayer is declared before m_Layer, so the reference binds to the given layer or to the new
// TSoundLayer.
TSoundCatalogue::TSoundCatalogue(const TMainApplication &settings, std::unique_ptr<ISoundLayer> layer)
    : m_Settings(settings)
    , m_OwnedLayer(layer ? std::move(layer) : std::make_unique<TSoundLayer>())
    , m_Layer(*m_OwnedLayer)
{
}

QStringList TSoundCatalogue::Names()
{
    QStringList names;
    // 5 dice counts × 12 shake variants (60), 6 families × 5 × 3 (90) and 16 named samples give
    // 166.
    names.reserve(166);
    for (int n = 1; n <= 5; ++n)
        for (int v = 1; v <= 12; ++v)
            names << SampleName(n, QStringLiteral("w"), v);
    for (const char *family : {"wda", "wdr", "wds", "wka", "wkr", "wks"})
        for (int n = 1; n <= 5; ++n)
            for (int v = 1; v <= 3; ++v)
                names << SampleName(n, QLatin1String(family), v);
    for (const char *name : GameSoundNames)
        names << QLatin1String(name);
    return names;
}

QString TSoundCatalogue::SoundName(TGameSound sound)
{
    return QLatin1String(GameSoundNames.at(static_cast<std::size_t>(sound)));
}

void TSoundCatalogue::LoadSounds(const QString &soundFolder, const TProblem &problem)
{
    const TFolderIndex folder(soundFolder);
    for (const QString &name : Names()) {
        const QString file = name + QStringLiteral(".wav");
        const QString path = folder.Path(file);
        // A missing file is reported with the path it was looked for at and skipped.
        if (!folder.Exists(file)) {
            if (problem)
                problem(path);
            continue;
        }
        // A closed layer fails every Add, so decode failures are reported only while the layer is
        // open; otherwise a silent layer would report every file.
        if (m_Layer.Add(name, path) < 0 && problem && m_Layer.IsOpen())
            problem(path);
    }
}

bool TSoundCatalogue::SoundOff() const
{
    return m_Settings.Sound() == 1;
}

void TSoundCatalogue::PlaySound(const QString &name, int repeat, bool wait, bool stop)
{
    if (SoundOff())
        return;
    const int index = m_Layer.IndexOf(name);
    if (index < 0)
        return;
    if (stop) {
        m_Layer.Stop(index);
        return;
    }
    // Repeat 0 plays once and honours `wait`.
    if (repeat == 0) {
        m_Layer.Play(index, wait);
        return;
    }
    // Repeat 2 plays three times, each waited to its end; a negative repeat never enters the loop.
    for (int i = 0; i <= repeat; ++i)
        m_Layer.Play(index, true);
}

QString TSoundCatalogue::ThrowSampleName(const QString &event, int diceInCup)
{
    // The dice count leads the name: 4 dice and variant 9 give "4w09".
    if (event == QLatin1String("SHAKE"))
        return SampleName(diceInCup, QStringLiteral("w"), Random(12) + 1);
    const bool in = event == QLatin1String("IN");
    if (!in && event != QLatin1String("ROLL"))
        return QString();
    const int v = Random(3) + 1;
    // The coin chooses the family: "wdr" or "wkr" for IN, "wka" or "wks" for ROLL.
    const bool coin = Random(2) == 1;
    if (in)
        return SampleName(diceInCup, coin ? QStringLiteral("wdr") : QStringLiteral("wkr"), v);
    return SampleName(diceInCup, coin ? QStringLiteral("wka") : QStringLiteral("wks"), v);
}

void TSoundCatalogue::SelectSound(const QString &event, int diceInCup)
{
    // A selection holds until SetSelectedSound(-1) clears it; m_SelectedSound starts at 0, so no
    // throw sample is chosen until it has been cleared once.
    if (SoundOff() || m_SelectedSound != -1)
        return;
    const int index = m_Layer.IndexOf(ThrowSampleName(event, diceInCup));
    // An empty catalogue selects nothing, so shake and roll run by frames.
    m_SelectedSound = index >= 0 ? index : (m_Layer.Count() > 0 ? 0 : -1);
}

void TSoundCatalogue::SelectSound(TThrowSound event, int diceInCup)
{
    SelectSound(QLatin1String(ThrowEventNames.at(static_cast<std::size_t>(event))), diceInCup);
}

void TSoundCatalogue::PlaySelectedSound(bool wait)
{
    // Switching the sound off drops the selection, so nothing plays.
    if (SoundOff())
        m_SelectedSound = -1;
    // The Playing check keeps a second copy of the same sample from overlapping the first.
    if (m_SelectedSound != -1 && !m_Layer.Playing(m_SelectedSound))
        m_Layer.Play(m_SelectedSound, wait);
}

void TSoundCatalogue::StopAllSounds()
{
    m_Layer.StopAll();
}

bool TSoundCatalogue::SelectedSoundPlaying() const
{
    return m_Layer.Playing(m_SelectedSound);
}
