// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/uFormQuintorSplash.h"

#include "media/uSoundLayer.h"
#include "storage/uProgramFiles.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTimer>


namespace {

// The timer ticks once a second. TimerMainTimer closes the splash once the tick count reaches
// TickLimit, so with 1000 ms and 10 the splash closes on the tenth tick even while the jingle
// still plays.
constexpr int TickIntervalMs = 1000;
constexpr int TickLimit = 10;

// Every text label is Arial at a fixed pixel size, black on a transparent background. It is
// transparent for mouse events, so a click on it reaches the dialog's mousePressEvent, which
// closes the splash.
QLabel *CreateLabel(QWidget *parent, const QRect &geometry, int pixelSize)
{
    auto *label = new QLabel(parent);
    label->setGeometry(geometry);
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(pixelSize);
    label->setFont(arial);
    label->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

}  // namespace

// m_JinglePlaying first asks the owned sound layer with Playing(0); SetJinglePlaying can replace
// that check. The timer is only created here and is started by FormActivate.
TFormQuintorSplash::TFormQuintorSplash(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), m_Jingle(std::make_unique<TSoundLayer>())
{
    setObjectName(QStringLiteral("FormQuintorSplash"));
    m_JinglePlaying = [this] { return m_Jingle->Playing(0); };
    CreateControls();
    m_TimerMain = new QTimer(this);
    m_TimerMain->setObjectName(QStringLiteral("TimerMain"));
    m_TimerMain->setInterval(TickIntervalMs);
    connect(m_TimerMain, &QTimer::timeout, this, &TFormQuintorSplash::TimerMainTimer);
}

TFormQuintorSplash::~TFormQuintorSplash() = default;

void TFormQuintorSplash::CreateControls()
{
    // The fixed 465×272 size matches the picture placed at 5,5 with 455×262. This leaves a 5-pixel
    // border on each side, the same as the panel's line width.
    setFixedSize(465, 272);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0, 128, 0));
    setPalette(colours);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("PanelClient"));
    panel->setGeometry(rect());
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(5);
    panel->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("ImageSplash"));
    picture->setGeometry(5, 5, 455, 262);
    picture->setScaledContents(true);
    picture->setPixmap(QPixmap(QStringLiteral(":/images/splash.jpg")));
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_LabelApplicationShortName = CreateLabel(this, QRect(16, 16, 339, 36), 27);
    m_LabelApplicationShortName->setObjectName(QStringLiteral("LabelApplicationShortName"));
    m_LabelVersion = CreateLabel(this, QRect(72, 56, 97, 22), 16);
    m_LabelVersion->setObjectName(QStringLiteral("LabelVersion"));
    m_LabelFullname = CreateLabel(this, QRect(72, 88, 260, 52), 19);
    m_LabelFullname->setObjectName(QStringLiteral("LabelFullname"));
    m_LabelFullname->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *dice = new QLabel(this);
    dice->setObjectName(QStringLiteral("ImageDice"));
    dice->setGeometry(384, 196, 64, 64);
    dice->setStyleSheet(QStringLiteral("background: transparent;"));
    dice->setPixmap(QPixmap(QStringLiteral(":/images/splash_die.png")));
    dice->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Replaces the check TimerMainTimer uses to decide whether the jingle still runs. It should be set
// before the first tick, a second after the dialog is shown.
void TFormQuintorSplash::SetJinglePlaying(std::function<bool()> playing)
{
    m_JinglePlaying = std::move(playing);
}

// showEvent runs on every showing; m_Activated limits FormActivate, and with it the jingle and the
// timer start, to the first one.
void TFormQuintorSplash::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_Activated) {
        m_Activated = true;
        FormActivate();
    }
}

void TFormQuintorSplash::FormActivate()
{
    // A missing or broken jingle leaves the sample list empty: the first tick closes.
    m_Jingle->Play(m_Jingle->Add(QStringLiteral("intro"), ProgramPath(QStringLiteral("Bin/Sounds/intro.WAV"))), false);
    // Setting m_TickLimit after start() still comes in time, because the first timeout is
    // delivered by the event loop only after this method returns.
    m_TimerMain->start();
    m_TickLimit = TickLimit;
}

// Ends the splash with result 1 when the jingle check reports silence or when the limit is
// reached. With a limit of 10, the check 10 - 9 = 1 keeps it open and 10 - 10 = 0 closes it.
void TFormQuintorSplash::TimerMainTimer()
{
    ++m_TickCount;
    if (!m_JinglePlaying() || m_TickLimit - m_TickCount < 1) {
        m_TimerMain->stop();
        done(1);
    }
}

// Stopping the timer before done(1) keeps a later tick from finishing the dialog a second time.
void TFormQuintorSplash::LabelFullnameClick()
{
    m_TimerMain->stop();
    done(1);
}

// A press anywhere closes the splash early, because every child lets mouse events through to the
// dialog.
void TFormQuintorSplash::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    LabelFullnameClick();
}
