// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowkit/uShadowLabel.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QStyle>

TShadowLabel::TShadowLabel(QPoint offset, qreal blurRadius, const QColor &color, QWidget *parent)
    : QLabel(parent), m_Offset(offset), m_BlurRadius(blurRadius), m_Color(color)
{
}

// The text is drawn into a transparent picture, and the picture is drawn
// with Qt's drop shadow effect in a scene of its own: text drawn straight
// onto the window is blended differently at its edges, and the effect's blur
// rounds the shadow's edges even at radius 0.
void TShadowLabel::paintEvent(QPaintEvent *)
{
    QPainter window(this);
    const qreal ratio = window.device()->devicePixelRatio();
    QImage text(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    text.setDevicePixelRatio(ratio);
    text.fill(Qt::transparent);
    {
        // Placed as QLabel places plain text without margin, indent or frame.
        QPainter painter(&text);
        painter.setFont(font());
        const int flags = QStyle::visualAlignment(layoutDirection(), alignment()) | Qt::TextHideMnemonic;
        style()->drawItemText(&painter, contentsRect(), flags, palette(), isEnabled(), this->text(), foregroundRole());
    }
    QGraphicsScene scene;
    QGraphicsPixmapItem *item = scene.addPixmap(QPixmap::fromImage(text));
    auto *shadow = new QGraphicsDropShadowEffect;
    shadow->setOffset(m_Offset);
    shadow->setBlurRadius(m_BlurRadius);
    shadow->setColor(m_Color);
    item->setGraphicsEffect(shadow);
    const QRectF area(QPointF(0, 0), QSizeF(size()));
    scene.render(&window, area, area);
}
