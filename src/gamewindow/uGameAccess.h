// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "windowkit/uAccessibleItems.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QWidget;
class TTurnEngine;

// "Eins" to "Sechs" for the faces 0-5.
[[nodiscard]] QString FaceWord(int face);
// "noch 2 Würfe", "noch 1 Wurf", "kein Wurf mehr".
[[nodiscard]] QString ThrowsLeftWords(int left);
// "Geworfen: 2, 2, 5, 6, 6": the pips of the dice on the table, smallest first.
[[nodiscard]] QString ThrowWords(const TTurnEngine &engine);

// The cup and the five dice of the playfield for a screen reader: item 0 the
// cup, a button ("Becher: noch 2 Würfe"), items 1-5 the dice as they lie from
// the left, check boxes ("Würfel 3: Fünf, gehalten") numbered as their keys;
// item 6 the live notification that says what just happened (Announced).
// Their actions run what Space and the keys 1-5 run.
class TPlayfieldItems : public IAccessibleItems {
public:
    struct TActions {
        std::function<void()> Throw;
        std::function<void(int number)> Die;  // 1-5 from the left
    };
    TPlayfieldItems(const TTurnEngine &engine, const QWidget &surface, TActions actions);

    static constexpr int LiveItem = 6;

    [[nodiscard]] int ItemCount() const override { return LiveItem + 1; }
    [[nodiscard]] TAccessibleItem Item(int index) const override;
    void Act(int index, const QString &action) override;
    // Says `text` through the live notification of `surface` (this one's widget).
    void Announced(QWidget *surface, const QString &text);

private:
    [[nodiscard]] TAccessibleItem Cup() const;
    [[nodiscard]] TAccessibleItem Die(int number) const;

    const TTurnEngine &m_Engine;
    const QWidget &m_Surface;
    TActions m_Actions;
    QString m_Live;
};

// Words what happens in the game for a screen reader: the throw, a die held
// or released, an entry, the player on turn, what a computer does, the
// coach's hint. What one handler says is spoken as one text (Spoken), as a
// second text at once could cut the first short.
class TGameAnnouncer : public QObject {
    Q_OBJECT
public:
    explicit TGameAnnouncer(const TTurnEngine &engine, QObject *parent = nullptr);

    void Announce(const QString &text);
    // The texts said so far, oldest first (at most the last 50).
    [[nodiscard]] const QStringList &Said() const noexcept { return m_Said; }

signals:
    // One spoken text, after the handler that gathered it.
    void Spoken(const QString &text);

private:
    void Flush();
    void ThrowShown();
    void DieToggled(int die);
    void FieldEntered(int column, int row);
    void PlayerMarked(int player);
    [[nodiscard]] QString Who() const;  // "Bert: " on a computer's turn, else empty

    const TTurnEngine &m_Engine;
    QStringList m_Pending;
    QStringList m_Said;
    int m_Marked = -1;
};
