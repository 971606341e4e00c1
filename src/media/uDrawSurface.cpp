// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/uDrawSurface.h"

#include "media/uPictureList.h"

#include <QMouseEvent>
#include <QScreen>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

// Nanoseconds of the steady clock, the one time base that TFrameClock's Start and Next are given;
// unlike the wall clock it never jumps backwards.
qint64 MonotonicNow()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

TDrawSurface::TDrawSurface(QWidget *parent)
    : QWidget(parent)
{
    // Every paint covers the whole widget, with the buffer or with black, so Qt need not clear it
    // first; the black palette covers the moment before the first paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    // Single-shot and precise: each Tick starts the timer again with the wait the clock works out,
    // so the waits may differ from frame to frame.
    m_Timer.setTimerType(Qt::PreciseTimer);
    m_Timer.setSingleShot(true);
    connect(&m_Timer, &QTimer::timeout, this, &TDrawSurface::Tick);
}

TDrawSurface::~TDrawSurface()
{
    if (m_Painter.isActive())
        m_Painter.end();
}

bool TDrawSurface::BeginDraw()
{
    // The buffer holds the screen's own pixels: on a screen of double
    // density the pictures made for it are drawn without being scaled.
    const qreal ratio = devicePixelRatioF();
    // Compared in device pixels: at 125 % the rounded buffer is no whole
    // number of widget pixels, and a new buffer per draw lost the frame.
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    // Ready when the painter is still open on a buffer of the current size and ratio; otherwise
    // the buffer is made again in black, or dropped when the widget is empty.
    if (m_Buffer.size() == pixels && qFuzzyCompare(m_Buffer.devicePixelRatio(), ratio) && m_Painter.isActive())
        return true;
    // The painter is ended before the buffer it paints on is replaced.
    if (m_Painter.isActive())
        m_Painter.end();
    if (size().isEmpty()) {
        m_Buffer = QImage();
        return false;
    }
    m_Buffer = QImage(pixels, QImage::Format_RGB32);
    m_Buffer.setDevicePixelRatio(ratio);
    m_Buffer.fill(Qt::black);
    m_Painter.begin(&m_Buffer);
    m_Painter.setRenderHint(QPainter::SmoothPixmapTransform);
    return true;
}

void TDrawSurface::Draw(const TPictureList &list, int index, int x, int y, int pattern)
{
    // Any pattern other than 0 draws nothing; the list picks the picture that suits the buffer's
    // ratio, drawn at its own size.
    if (pattern != 0 || !BeginDraw())
        return;
    if (const QImage *picture = list.Source(index, m_Buffer.devicePixelRatio()))
        m_Painter.drawImage(x, y, *picture);
}

void TDrawSurface::DrawRotate(const TPictureList &list, int index, int x, int y, int w, int h,
                              int pattern, double cx, double cy, int angle)
{
    DrawRotateAlpha(list, index, x, y, w, h, pattern, cx, cy, angle, 255);
}

void TDrawSurface::DrawRotateAlpha(const TPictureList &list, int index, int x, int y, int w,
                                   int h, int pattern, double cx, double cy, int angle,
                                   int alpha)
{
    if (w <= 0 || h <= 0 || alpha <= 0 || !list.Picture(index, pattern) || !BeginDraw())
        return;
    // Angles are in 256ths of a turn: 64 turns by 90 degrees, and 320 becomes 64.
    angle %= 256;
    const qreal ratio = m_Buffer.devicePixelRatio();
    if (angle != 0) {
        DrawImage(*list.Source(index, ratio), x, y, w, h, cx, cy, angle, alpha);
        return;
    }
    // Unturned pictures come from a copy scaled once per size, so that a
    // frame only copies pixels.
    const int left = x - static_cast<int>(cx * w);
    const int top = y - static_cast<int>(cy * h);
    const bool coversSurface = left <= 0 && top <= 0 && left + w >= width()
                               && top + h >= height() && alpha >= 255;
    const QImage *scaled = list.ScaledPicture(index, QSize(w, h), coversSurface, ratio);
    if (!scaled)
        return;
    // The painter is shared by all draws, so the opacity is set back afterwards.
    if (alpha < 255)
        m_Painter.setOpacity(alpha / 255.0);
    m_Painter.drawImage(left, top, *scaled);
    if (alpha < 255)
        m_Painter.setOpacity(1.0);
}

void TDrawSurface::DrawImage(const QImage &image, int x, int y, int w, int h, double cx,
                             double cy, int angle, int alpha)
{
    // Turning about x, y with the rectangle offset by its anchor puts the picture's point cx, cy
    // on x, y.
    QTransform turn;
    turn.translate(x, y);
    turn.rotate(angle * 360.0 / 256.0);
    m_Painter.setTransform(turn);
    if (alpha < 255)
        m_Painter.setOpacity(alpha / 255.0);
    m_Painter.drawImage(QRectF(-cx * w, -cy * h, w, h), image);
    // Reset so that the next unturned draw is not turned.
    m_Painter.resetTransform();
    if (alpha < 255)
        m_Painter.setOpacity(1.0);
}

void TDrawSurface::Flip()
{
    // Only schedules a paint; paintEvent copies the buffer as it stands.
    update();
}

const QImage &TDrawSurface::Frame()
{
    BeginDraw();
    return m_Buffer;
}

void TDrawSurface::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_Buffer.isNull())
        painter.fillRect(rect(), Qt::black);
    else
        painter.drawImage(0, 0, m_Buffer);
}

void TDrawSurface::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    BeginDraw();
}

void TDrawSurface::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    emit MouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void TFrameClock::Start(qint64 nowNs, qint64 periodNs) noexcept
{
    // The period is at least 1 ms.
    m_Period = std::max<qint64>(periodNs, 1'000'000);
    m_Due = nowNs + m_Period;
}

int TFrameClock::Next(qint64 nowNs) noexcept
{
    // Counting from the last due time, not from now, keeps a late tick from delaying all later
    // ones. With a period of 16.67 ms, due at 100 and now 105, the next is due at 116.67: a wait
    // of 12 ms. Now at 140, due would be 133.33, so it becomes 140 and the wait is 0.
    m_Due += m_Period;
    if (m_Due + m_Period <= nowNs)
        m_Due = nowNs;
    const qint64 wait = std::max<qint64>(m_Due - nowNs, 0);
    // Rounded to whole milliseconds, half up.
    return static_cast<int>((wait + 500'000) / 1'000'000);
}

qint64 TDrawSurface::RefreshPeriodNs() const
{
    const QScreen *shown = screen();
    // Without a screen, or with no usable rate, 60 Hz is assumed: 16,666,667 ns.
    double rate = shown ? shown->refreshRate() : 0.0;
    if (!std::isfinite(rate) || rate < 1.0)
        rate = 60.0;
    return static_cast<qint64>(std::llround(1e9 / rate));
}

int TDrawSurface::TimerInterval() const
{
    // The first wait, the period rounded to milliseconds: 16.67 ms gives 17.
    return static_cast<int>((m_Clock.PeriodNs() + 500'000) / 1'000'000);
}

void TDrawSurface::SetTimerEnabled(bool enabled)
{
    // Enabling twice does not start the clock again.
    if (enabled == m_TimerEnabled)
        return;
    m_TimerEnabled = enabled;
    if (!enabled) {
        m_Timer.stop();
        return;
    }
    m_Clock.Start(MonotonicNow(), RefreshPeriodNs());
    m_Timer.start(TimerInterval());
}

void TDrawSurface::Tick()
{
    emit Timer();
    // A frame may have switched the timer off (the game ended).
    if (m_TimerEnabled)
        m_Timer.start(m_Clock.Next(MonotonicNow()));
}
