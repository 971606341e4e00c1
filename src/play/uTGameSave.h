// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "play/uTTurnEngine.h"
#include "rules/uTTavolex.h"
#include "storage/uTPlayer.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

// A game in progress as its save keeps it. Plain data: taken on the
// window's thread, written on another.
struct TGameSnapshot {
    TTavolexSettings Rules;  // as the game was started with them
    QList<TPlayer> Players;  // name, profile, computer, dice and background as in the game
    TTurnState Turn;
    QDateTime Started;       // the game's start, local time
    qint64 PlayedMs = 0;     // time played, interruptions left out
    int GameNumber = 0;      // the number the game expected at its start
    // The report the ceremony wrote (a name in the data folder), when, and
    // the number it shows; empty and 0 before.
    QString Report;
    QDateTime ReportWritten;
    int ReportNumber = 0;
    QList<QByteArray> Analysis;  // TGameAnalysis::DecisionLines
};

// The save of the game in progress: one signed file in the data folder,
// replaced whole on every save, removed when the game is recorded or given up.
class TGameSave {
public:
    enum class TLoad {
        Loaded,
        Missing,
        Tampered,    // edited by hand: refused, the caller removes it
        Unreadable,  // the rules or the sheets cannot be read
    };

    // `dataFolder` ends with "/" or gains it; nothing is read or written.
    explicit TGameSave(const QString &dataFolder);

    // data folder + "Spielstand.ini"
    [[nodiscard]] const QString &FileName() const noexcept { return m_FileName; }
    // data folder + "Spielstand.lock": held by the program whose game the save is.
    [[nodiscard]] QString LockFileName() const;
    [[nodiscard]] bool Exists() const;
    // Another running program holds the save's lock: its game is the one saved.
    [[nodiscard]] bool InUseElsewhere() const;

    // The file's bytes: Windows-1252, CR LF, signed.
    [[nodiscard]] static QByteArray Encode(const TGameSnapshot &game);
    [[nodiscard]] static TLoad Decode(const QByteArray &bytes, TGameSnapshot &game);

    // Replaces the save whole or not at all. Throws EWriteError.
    void Write(const TGameSnapshot &game) const;
    [[nodiscard]] TLoad Load(TGameSnapshot &game) const;
    // False when the file stays.
    bool Remove() const;

    // The players of `game` from their profiles in `dataFolder`, with the
    // names, dice and backgrounds the game had. Empty, with a German
    // `problem`, when a profile is gone or was edited by hand.
    [[nodiscard]] static QList<TPlayer> Players(const QString &dataFolder, const TGameSnapshot &game, QString &problem);

    // "Es gibt ein unterbrochenes Spiel vom <Datum> <Uhrzeit> (<Spieler>, Runde <n>). ..."
    [[nodiscard]] static QString Question(const TGameSnapshot &game);

private:
    QString m_FileName;
};

// Writes saves on a thread of its own, so that a save never holds a frame:
// Save only hands the snapshot over. A save still waiting when a newer one
// comes is dropped. A failure is told once through SaveFailed (on the
// owner's thread); a later success clears it, so a new failure is told again.
// The writer holds the save's lock for its life; without it (another program
// plays a saved game on the same folder) it writes and removes nothing.
class TGameSaveWriter : public QObject {
    Q_OBJECT

public:
    explicit TGameSaveWriter(const QString &dataFolder, QObject *parent = nullptr);
    // Writes the save still waiting, then ends the thread.
    ~TGameSaveWriter() override;

    void Save(TGameSnapshot game);
    // Waits until every save handed over is written (or failed).
    void Flush();
    // Drops a waiting save and removes the file: the game is over for good.
    // Saves handed over later are ignored. False when the file stays.
    bool Discard();

    [[nodiscard]] const QString &FileName() const noexcept { return m_Save.FileName(); }
    [[nodiscard]] bool Owned() const noexcept { return m_Owned; }

signals:
    void SaveFailed(const QString &message);

private:
    void Run();

    TGameSave m_Save;
    QLockFile m_Lock;
    bool m_Owned = false;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Done;
    std::optional<TGameSnapshot> m_Waiting;
    bool m_Writing = false;
    bool m_Stop = false;
    bool m_Discarded = false;
    bool m_FailureTold = false;
    std::thread m_Thread;
};
