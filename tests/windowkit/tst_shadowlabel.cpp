// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowkit/uDesign.h"
#include "windowkit/uShadowLabel.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QImage>
#include <QTest>

namespace {

// TShadowLabel and the effect label both use this offset, so their shadows fall 3 pixels right and
// 3 down.
const QPoint ShadowOffset(3, 3);

// A head panel as the main window has one, holding `label`; what it shows,
// at the density of the screen (ctest runs the cases at 1 and at 2).
QImage PanelWith(QLabel *label, const QString &text, Qt::Alignment alignment)
{
    // The panel is local, and the label is reparented into it, so the label is deleted with the
    // panel on return; callers pass a fresh label each time.
    QWidget panel;
    panel.setObjectName(QStringLiteral("PanelHead"));
    // WA_StyledBackground lets a plain QWidget paint a style-sheet background; with the head's
    // object names it is drawn like the main window's head.
    panel.setAttribute(Qt::WA_StyledBackground);
    panel.setAutoFillBackground(true);
    // The fixed size makes the three images of one row the same size, so they can be compared
    // pixel by pixel.
    panel.setFixedSize(320, 49);
    auto *layout = new QHBoxLayout(&panel);
    layout->setContentsMargins(8, 0, 12, 0);
    label->setParent(&panel);
    label->setObjectName(QStringLiteral("LabelHead"));
    // The stretch before the label pushes it to the right, and the minimum width of 183 fixes
    // where its text starts.
    label->setMinimumWidth(183);
    label->setAlignment(alignment);
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setPixelSize(27);
    font.setItalic(true);
    label->setFont(font);
    label->setText(text);
    layout->addStretch(1);
    layout->addWidget(label);
    panel.show();
    const qreal ratio = panel.devicePixelRatio();
    // The image is sized in device pixels (320x49 at ratio 2 gives 640x98), and
    // setDevicePixelRatio lets render paint in logical coordinates.
    QImage image(panel.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // White fill gives the panel a known background, so transparent parts compare the same in
    // every render.
    image.fill(Qt::white);
    panel.render(&image);
    return image;
}

// The reference: a plain QLabel drawn through QGraphicsDropShadowEffect, which is parented to the
// label and deleted with it.
QLabel *EffectLabel(qreal blurRadius, const QColor &color)
{
    auto *label = new QLabel;
    auto *shadow = new QGraphicsDropShadowEffect(label);
    shadow->setOffset(ShadowOffset);
    shadow->setBlurRadius(blurRadius);
    shadow->setColor(color);
    label->setGraphicsEffect(shadow);
    return label;
}

}  // namespace

class TestShadowLabel : public QObject {
    Q_OBJECT
private slots:
    void looksAsTheDropShadowEffect_data();
    void looksAsTheDropShadowEffect();
};

void TestShadowLabel::looksAsTheDropShadowEffect_data()
{
    QTest::addColumn<int>("design");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<qreal>("blurRadius");
    QTest::addColumn<QColor>("color");
    const int right = Qt::AlignRight | Qt::AlignVCenter;
    // The main window's head: a light shadow without blur.
    const QColor light(0, 0, 0, 90);
    // The game window's head: the effect's own colour, blurred.
    const QColor standard(63, 63, 63, 180);
    // Each design name gives one main-head row and one game-head row, and its index is the design
    // number passed to ApplyProgramDesign.
    for (int design = 0; design < DesignNames().size(); ++design) {
        const QByteArray name = DesignNames().at(design).toUtf8();
        QTest::addRow("main, %s", name.constData()) << design << QStringLiteral("Quintor  ") << right << 0.0 << light;
        QTest::addRow("game, %s", name.constData()) << design << QStringLiteral("Quintor  ") << right << 2.0 << standard;
    }
    // Left alignment with leading spaces is checked under design 0 only.
    QTest::newRow("left, caption text") << 0 << QStringLiteral("  Hauptmenü") << int(Qt::AlignLeft | Qt::AlignVCenter)
                                        << 0.0 << light;
}

void TestShadowLabel::looksAsTheDropShadowEffect()
{
    QFETCH(int, design);
    QFETCH(QString, text);
    QFETCH(int, alignment);
    QFETCH(qreal, blurRadius);
    QFETCH(QColor, color);
    // The design is applied before the three panels are built, so all of them are painted with it.
    ApplyProgramDesign(design);
    const QImage painted =
        PanelWith(new TShadowLabel(ShadowOffset, blurRadius, color), text, Qt::Alignment(alignment));
    const QImage effect = PanelWith(EffectLabel(blurRadius, color), text, Qt::Alignment(alignment));
    const QImage plain = PanelWith(new QLabel, text, Qt::Alignment(alignment));
    // The shadow shows: the panel differs from one with the bare text.
    QVERIFY(effect != plain);
    // The painted shadow must match the effect's image exactly, pixel for pixel.
    QCOMPARE(painted, effect);
}

QTEST_MAIN(TestShadowLabel)
#include "tst_shadowlabel.moc"
