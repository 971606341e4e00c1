// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "play/uTTurnEngine.h"

#include <QList>
#include <QPair>
#include <QStringList>

#include <array>

// Records the engine's samples and questions, answers the questions from a
// script (accepting when the script has run out) and, once it watches an
// engine, what the engine reported to the board and the playfield.
class FakeTurnHost : public ITurnHost {
public:
    struct Played {
        QString Name;
        bool Wait;
    };

    QList<Played> Sounds;          // by the names of TGameSound; throw samples as "<In>"
    QList<TTurnQuestion> Asked;
    QStringList Questions;         // strike and take-back questions, as Label gives them
    QStringList GiveUpQuestions;
    QList<bool> Answers;           // next answers to Ask
    QList<int> RemovedPlayers;
    QList<int> Pauses;
    QList<QPair<int, int>> Reopened;
    int MoveValueShows = 0;
    int Ceremonies = 0;
    int LastPlayerGaveUp = 0;
    int Layouts = 0;
    int CupThrows = 0;        // CupThrown: the playfield's cup animations
    QList<int> DieClicks;     // DieToggled: dice whose click sound played
    // Samples, questions, pauses and the end in the order they came.
    QStringList Log;

    // Follows `engine`'s signals into the records above.
    void Watch(TTurnEngine &engine)
    {
        QObject::connect(&engine, &TTurnEngine::FieldReopened, [this](int column, int row) { Reopened << qMakePair(column, row); });
        QObject::connect(&engine, &TTurnEngine::MoveValuesShown, [this] { ++MoveValueShows; });
        QObject::connect(&engine, &TTurnEngine::PlayerRemoved, [this](int player) { RemovedPlayers << player; });
        QObject::connect(&engine, &TTurnEngine::LayoutChanged, [this] { ++Layouts; });
        QObject::connect(&engine, &TTurnEngine::CupThrown, [this] { ++CupThrows; });
        QObject::connect(&engine, &TTurnEngine::DieToggled, [this](int die) { DieClicks << die; });
        QObject::connect(&engine, &TTurnEngine::GameEnded, [this] {
            ++Ceremonies;
            Log << QStringLiteral("ceremony");
        });
        QObject::connect(&engine, &TTurnEngine::LastPlayerGaveUp, [this] {
            ++LastPlayerGaveUp;
            Log << QStringLiteral("last player gave up");
        });
    }

    // "Strike", "Hit3", ...: the enumerators' names.
    [[nodiscard]] static QString Name(TGameSound sound)
    {
        static const std::array<const char *, GameSoundCount> names{
            "Hit1", "Hit2", "Hit3", "Hit4", "Hit5", "Hit6", "Hit7", "Strike", "KlickDice",
            "Choose", "Cancel", "Hero", "FalseGame", "FalseSet", "Boni", "Wait"};
        return QLatin1String(names.at(static_cast<std::size_t>(sound)));
    }
    // "strike 0 6", "take-back 0 13", "give up 1", "give up 1, the last".
    [[nodiscard]] static QString Label(const TTurnQuestion &q)
    {
        switch (q.What) {
        case TTurnQuestion::Kind::Strike:
            return QStringLiteral("strike %1 %2").arg(q.Column).arg(q.Row);
        case TTurnQuestion::Kind::TakeBack:
            return QStringLiteral("take-back %1 %2").arg(q.Column).arg(q.Row);
        case TTurnQuestion::Kind::GiveUp:
            return QStringLiteral("give up %1").arg(q.Player) + (q.LastInGame ? QStringLiteral(", the last") : QString());
        }
        return QString();
    }

    [[nodiscard]] QStringList SoundNames() const
    {
        QStringList names;
        for (const Played &p : Sounds)
            names << p.Name;
        return names;
    }
    [[nodiscard]] bool WasPlayedWaiting(const QString &name) const
    {
        for (const Played &p : Sounds)
            if (p.Name == name && p.Wait)
                return true;
        return false;
    }

    void PlaySound(TGameSound sound, bool wait) override
    {
        Sounds << Played{Name(sound), wait};
        Log << Name(sound) + (wait ? QStringLiteral(" (to its end)") : QString());
    }
    void PlayThrowSound(TThrowSound sound) override
    {
        const QString name = sound == TThrowSound::In ? QStringLiteral("<In>") : QStringLiteral("<other>");
        Sounds << Played{name, false};
        Log << name;
    }
    void StopAllSounds() override {}
    bool Ask(const TTurnQuestion &question) override
    {
        Asked << question;
        (question.What == TTurnQuestion::Kind::GiveUp ? GiveUpQuestions : Questions) << Label(question);
        Log << QStringLiteral("ask: ") + Label(question);
        return Answers.isEmpty() ? true : Answers.takeFirst();
    }
    void Pause(int ms) override
    {
        Pauses << ms;
        Log << QStringLiteral("pause %1").arg(ms);
    }
};
