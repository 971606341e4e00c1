// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/uFormQuintorGameWaitForNextPlayer.h"

#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {
constexpr int ClientHeight = 89;
}

// Builds the whole dialog and starts the countdown at once, so it runs from construction, not from
// showing; the "&Ja" button is m_ButtonCancel and ends with ResultAccepted.
TFormQuintorGameWaitForNextPlayer::TFormQuintorGameWaitForNextPlayer(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_Label1(new QLabel(this))
    , m_ProgressBarMain(new QProgressBar(this))
    , m_ButtonNo(new QPushButton(QStringLiteral("&Nein"), this))
    , m_ButtonCancel(new QPushButton(QStringLiteral("&Ja"), this))
    , m_TimerAnimate(new QTimer(this))
{
    setObjectName(QStringLiteral("FormQuintorGameWaitForNextPlayer"));
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setPixelSize(11);
    setFont(font);
    setWindowTitle(QStringLiteral("Zugrücknahme"));

    m_Label1->setObjectName(QStringLiteral("Label1"));
    m_Label1->setText(QStringLiteral("Ergebnis eintragen ?"));
    m_Label1->installEventFilter(this);
    m_ProgressBarMain->setObjectName(QStringLiteral("ProgressBarMain"));
    m_ProgressBarMain->setRange(0, ProgressMaximum);
    // The bar starts at 1, so with the default 95 ms interval it takes 94 ticks (94 × 95 = 8930
    // ms, about 9 s) to reach ProgressMaximum and accept.
    m_ProgressBarMain->setValue(1);
    m_ProgressBarMain->setTextVisible(false);
    m_ProgressBarMain->setStyleSheet(QStringLiteral(
        "QProgressBar { border: none; background: #d8d8d8; } QProgressBar::chunk { background: #008000; }"));
    m_ButtonNo->setObjectName(QStringLiteral("ButtonNo"));
    m_ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    // "&Ja" takes Enter until SetTag says otherwise.
    m_ButtonCancel->setDefault(true);
    // The answers end the dialog with the class's own result codes, not QDialog::Accepted or
    // Rejected.
    connect(m_ButtonNo, &QPushButton::clicked, this, [this] { done(ResultDeclined); });
    connect(m_ButtonCancel, &QPushButton::clicked, this, [this] { done(ResultAccepted); });
    // J and N answer like the buttons' accelerators, without Alt, wherever the focus is.
    for (QObject *watched : {static_cast<QObject *>(this), static_cast<QObject *>(m_ButtonNo),
                             static_cast<QObject *>(m_ButtonCancel)})
        watched->installEventFilter(this);

    m_TimerAnimate->setObjectName(QStringLiteral("TimerAnimate"));
    m_TimerAnimate->setInterval(95);
    connect(m_TimerAnimate, &QTimer::timeout, this, &TFormQuintorGameWaitForNextPlayer::TimerAnimateTimer);
    m_TimerAnimate->start();
    // Must come last: SetDialogWidth calls LayOut, which places every child created above.
    SetDialogWidth(346);
}

void TFormQuintorGameWaitForNextPlayer::LayOut()
{
    const int w = width();
    // Everything is placed from the right edge. With the width 346: "&Nein" at x 200, "&Ja" at x
    // 272 to 337.
    m_Label1->setGeometry(8, 8, w - 16, 20);
    m_ProgressBarMain->setGeometry(8, 32, w - 17, 17);
    m_ButtonNo->setGeometry(w - 146, 56, 65, 25);
    m_ButtonCancel->setGeometry(w - 74, 56, 65, 25);
    if (m_ButtonThird) {
        const int third = m_ButtonThird->sizeHint().width() + 10;
        // The third button is its text's width plus 10 and ends at w − 153, leaving 7 px before
        // "&Nein".
        m_ButtonThird->setGeometry(w - 153 - third, 56, third, 25);
    }
}

void TFormQuintorGameWaitForNextPlayer::SetThirdAnswer(const QString &text)
{
    // Created once, so repeated calls only change the text and never connect the click twice.
    if (!m_ButtonThird) {
        m_ButtonThird = new QPushButton(this);
        m_ButtonThird->setObjectName(QStringLiteral("ButtonThird"));
        // Not auto-default, so focusing it does not take Enter away from the default button.
        m_ButtonThird->setAutoDefault(false);
        connect(m_ButtonThird, &QPushButton::clicked, this, [this] { done(ResultThird); });
    }
    m_ButtonThird->setText(text);
    LayOut();
}

void TFormQuintorGameWaitForNextPlayer::SetQuestion(const QString &text)
{
    m_Label1->setText(text);
}

void TFormQuintorGameWaitForNextPlayer::SetTimerInterval(int milliseconds)
{
    m_TimerAnimate->setInterval(milliseconds);
}

void TFormQuintorGameWaitForNextPlayer::HideProgress()
{
    m_ProgressBarMain->hide();
}

void TFormQuintorGameWaitForNextPlayer::SetTag(int tag)
{
    m_Tag = tag;
    m_ButtonCancel->setDefault(tag == 0);
    m_ButtonNo->setDefault(tag != 0);
}

void TFormQuintorGameWaitForNextPlayer::SetDialogWidth(int width)
{
    // The height is always ClientHeight; only the width varies, and the user cannot resize.
    setFixedSize(width, ClientHeight);
    LayOut();
}

void TFormQuintorGameWaitForNextPlayer::CentreOn(const QRect &area)
{
    move(area.center() - QPoint(width() / 2, height() / 2));
}

void TFormQuintorGameWaitForNextPlayer::TimerAnimateTimer()
{
    // The progress keeps counting while hidden, so every question ends by itself.
    m_ProgressBarMain->setValue(m_ProgressBarMain->value() + 1);
    if (m_ProgressBarMain->value() >= ProgressMaximum) {
        // Set before done() so a caller reading TimedOut() after exec() sees it.
        m_TimedOut = true;
        done(ResultAccepted);
    }
}

void TFormQuintorGameWaitForNextPlayer::reject()
{
    // The window's close command gives ResultClosed (2) instead of QDialog's 0; Escape never gets
    // here because keyPressEvent swallows it.
    done(ResultClosed);
}

void TFormQuintorGameWaitForNextPlayer::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // After the base showEvent, so mapToGlobal uses the shown position; the pointer lands on the
    // default button chosen by SetTag.
    QPushButton *target = m_Tag != 0 ? m_ButtonNo : m_ButtonCancel;
    target->setFocus();
    QCursor::setPos(target->mapToGlobal(target->rect().center()));
}

void TFormQuintorGameWaitForNextPlayer::keyPressEvent(QKeyEvent *event)
{
    // QDialog would reject on Escape, which an entry with take-back counts as
    // accepted: the value would be entered with no way back.
    if (event->key() == Qt::Key_Escape || event->matches(QKeySequence::Cancel)) {
        // Accepted so Escape does not travel on to the parent either.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFormQuintorGameWaitForNextPlayer::eventFilter(QObject *watched, QEvent *event)
{
    // A click on the question text declines, like "&Nein".
    if (watched == m_Label1 && event->type() == QEvent::MouseButtonRelease) {
        done(ResultDeclined);
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        QPushButton *answer = key->key() == Qt::Key_J ? m_ButtonCancel : key->key() == Qt::Key_N ? m_ButtonNo : nullptr;
        // Any modifier other than the keypad one lets the key through, so Alt+J still reaches the
        // accelerator and Shift+J does nothing here.
        if (answer && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // click() runs the same clicked connection as a mouse press, so the result code comes
            // from one place.
            answer->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
