// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictures.h"

#include "backgrounds.h"
#include "dice.h"
#include "imagetools.h"
#include "noise.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <numbers>

namespace pictures {

namespace {

// Multiplies the covered pixels by a fine grain, as leather or cloth has.
void AddGrain(QImage &image, double strength, std::uint32_t seed, double scale)
{
    // The noise is seeded anew on each call, so the same seed always gives the same grain. Fully
    // transparent pixels are skipped. The rest keep their alpha and have each channel scaled by
    // one factor, so the grain changes brightness, not hue. A larger scale stretches the noise and
    // coarsens the grain.
    const ValueNoise noise(seed);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qAlpha(c) == 0)
                continue;
            const double f = 1.0 + strength * noise.Fractal(x / scale, y / scale, 2);
            image.setPixel(x, y, qRgba(imagetools::ToByte(qRed(c) * f / 255.0), imagetools::ToByte(qGreen(c) * f / 255.0),
                                       imagetools::ToByte(qBlue(c) * f / 255.0), qAlpha(c)));
        }
}

// `paint` draws in width x height; `density` 2 gives the picture for screens
// of double density, drawn afresh at twice the pixels.
QImage Painted(int width, int height, const std::function<void(QPainter &)> &paint, int density = 1)
{
    QImage image = imagetools::Transparent(width * density, height * density);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The scale lets `paint` work in logical units at any density. At density 2 a 16 unit icon
    // fills 32 pixels, with its lines drawn at that resolution rather than enlarged.
    p.scale(density, density);
    paint(p);
    return image;
}

} // namespace

QImage Cup(int size)
{
    const double s = size;
    QImage cup = Painted(size, size, [s](QPainter &p) {
        // The rim ellipse at the top and the foot ellipse, both as fractions of the size.
        const QRectF top(s * 0.13, s * 0.08, s * 0.74, s * 0.22);
        const QRectF bottom(s * 0.2, s * 0.80, s * 0.6, s * 0.14);
        // The outline runs down the left side, along the front half of the foot, up the right side
        // and back along the front half of the rim. The body's top edge therefore follows the rim
        // ellipse drawn over it later.
        QPainterPath body;
        body.moveTo(top.left(), top.center().y());
        body.lineTo(bottom.left(), bottom.center().y());
        body.arcTo(bottom, 180, 180);
        body.lineTo(top.right(), top.center().y());
        body.arcTo(top, 0, -180);
        // Round leather: dark at both sides, a soft sheen left of the middle.
        QLinearGradient leather(top.left(), 0, top.right(), 0);
        leather.setColorAt(0.0, QColor(52, 24, 12));
        leather.setColorAt(0.3, QColor(150, 78, 38));
        leather.setColorAt(0.42, QColor(168, 92, 48));
        leather.setColorAt(0.75, QColor(96, 48, 22));
        leather.setColorAt(1.0, QColor(40, 18, 8));
        p.setPen(QPen(QColor(35, 16, 6), s / 48.0));
        p.setBrush(leather);
        p.drawPath(body);
        // Stitched band near the foot.
        QPen stitch(QColor(232, 200, 140), s / 40.0, Qt::DashLine, Qt::RoundCap);
        p.setPen(stitch);
        p.setBrush(Qt::NoBrush);
        for (double y : {0.62, 0.70}) {
            // The inset follows the cup's taper, from 0.13 at the rim's centre line (y 0.19) to
            // 0.2 at the foot's (y 0.87), plus 0.03 to keep the stitches inside. At y 0.62 that is
            // 0.13 + 0.43 / 0.68 × 0.07 + 0.03 ≈ 0.204. Angles are in sixteenths of a degree, so
            // each arc spans 200° to 340°, the front of the cup.
            const double inset = 0.13 + (y - 0.19) / 0.68 * 0.07 + 0.03;
            p.drawArc(QRectF(s * inset, s * (y - 0.07), s * (1 - 2 * inset), s * 0.14), 200 * 16, 140 * 16);
        }
        // Brass rim and the dark opening.
        QLinearGradient brass(top.left(), 0, top.right(), 0);
        brass.setColorAt(0.0, QColor(120, 86, 30));
        brass.setColorAt(0.35, QColor(250, 214, 120));
        brass.setColorAt(0.6, QColor(196, 150, 60));
        brass.setColorAt(1.0, QColor(110, 76, 24));
        p.setPen(QPen(QColor(70, 48, 14), s / 64.0));
        p.setBrush(brass);
        // The rim is drawn after the body so it covers the body's top edge. The dark opening comes
        // last, inset within the rim and lit from a point a little below its centre.
        p.drawEllipse(top);
        QRadialGradient inside(top.center() + QPointF(0, s * 0.03), top.width() / 2);
        inside.setColorAt(0.0, QColor(12, 6, 3));
        inside.setColorAt(1.0, QColor(58, 30, 14));
        p.setPen(Qt::NoPen);
        p.setBrush(inside);
        p.drawEllipse(top.adjusted(s * 0.05, s * 0.035, -s * 0.05, -s * 0.035));
    });
    // The grain scale grows with the picture and is at least 1 pixel, so the pattern looks alike
    // from 16 to 230 px.
    AddGrain(cup, 0.1, 31, std::max(1.0, s / 40.0));
    return cup;
}

namespace {

// The ring laid under a held die: a toothed ring, so that its turning shows,
// around a warm glow that shines through the translucent die.
QImage HoldMark(int size, QColor tone)
{
    const double s = size;
    return Painted(size, size, [s, tone](QPainter &p) {
        const QPointF c(s / 2, s / 2);
        QRadialGradient glow(c, s * 0.42);
        glow.setColorAt(0.0, tone.lighter(170));
        glow.setColorAt(0.75, tone.lighter(120));
        glow.setColorAt(1.0, tone);
        QPainterPath ring;
        constexpr int kTeeth = 12;
        // 24 corners 15° apart alternate between an outer radius of 0.495 and an inner one of 0.43
        // of the size, giving 12 teeth.
        for (int i = 0; i < kTeeth * 2; ++i) {
            const double a = i * std::numbers::pi / kTeeth;
            const double r = s * (i % 2 == 0 ? 0.495 : 0.43);
            const QPointF at = c + QPointF(std::cos(a) * r, std::sin(a) * r);
            if (i == 0)
                ring.moveTo(at);
            else
                ring.lineTo(at);
        }
        ring.closeSubpath();
        p.setPen(QPen(tone.darker(190), s / 40.0));
        p.setBrush(glow);
        p.drawPath(ring);
        // A plain circle inside the teeth, in a lighter shade than the toothed outline.
        p.setPen(QPen(tone.darker(150), s / 32.0));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, s * 0.36, s * 0.36);
    });
}

QImage Crossed(QImage icon)
{
    // Returns a greyed copy with a red cross. The cross uses fixed 16 px coordinates, which fits
    // the 16 px icons Pictures passes in.
    QImage grey = icon;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb c = grey.pixel(x, y);
            // Integer luminance with weights of 3, 5 and 2 tenths. The grey is then moved halfway
            // to white, so 100 becomes 177, and alpha drops to three quarters.
            const int g = (qRed(c) * 3 + qGreen(c) * 5 + qBlue(c) * 2) / 10;
            grey.setPixel(x, y, qRgba((g + 255) / 2, (g + 255) / 2, (g + 255) / 2, qAlpha(c) * 3 / 4));
        }
    QPainter p(&grey);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 20, 20), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(2.5, 2.5), QPointF(13.5, 13.5));
    p.drawLine(QPointF(13.5, 2.5), QPointF(2.5, 13.5));
    return grey;
}

QImage Speaker()
{
    return Painted(16, 16, [](QPainter &p) {
        QPainterPath cone;
        cone.moveTo(1.5, 6);
        cone.lineTo(4.5, 6);
        cone.lineTo(8.5, 2.5);
        cone.lineTo(8.5, 13.5);
        cone.lineTo(4.5, 10);
        cone.lineTo(1.5, 10);
        cone.closeSubpath();
        QLinearGradient g(0, 2, 0, 14);
        g.setColorAt(0, QColor(120, 120, 130));
        g.setColorAt(1, QColor(40, 40, 48));
        p.setPen(QPen(QColor(20, 20, 24), 1));
        p.setBrush(g);
        p.drawPath(cone);
        p.setPen(QPen(QColor(30, 110, 200), 1.4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Two arcs from -60° to 60°, opening to the right of the cone, show the sound.
        p.drawArc(QRectF(6, 4.5, 5, 7), -60 * 16, 120 * 16);
        p.drawArc(QRectF(6, 2, 9, 12), -60 * 16, 120 * 16);
    });
}

QImage MovingDie()
{
    // A 13 px die of colour 1 with five pips, placed right of three short motion lines.
    QImage die = dice::Render(1, 5, 1, 13);
    return Painted(16, 16, [&die](QPainter &p) {
        p.setPen(QPen(QColor(60, 60, 60), 1.2, Qt::SolidLine, Qt::RoundCap));
        for (double y : {4.0, 8.0, 12.0})
            p.drawLine(QPointF(0.5, y), QPointF(3.0, y));
        p.drawImage(QPoint(3, 2), die);
    });
}

QImage Clover()
{
    QImage clover = Painted(64, 64, [](QPainter &p) {
        const QPointF c(32, 30);
        p.setPen(QPen(QColor(40, 95, 30), 3.5, Qt::SolidLine, Qt::RoundCap));
        QPainterPath stem;
        // The stem is drawn first, so the leaves cover its upper end.
        stem.moveTo(c);
        stem.cubicTo(QPointF(34, 44), QPointF(40, 52), QPointF(46, 61));
        p.drawPath(stem);
        // Each leaf is drawn upright in its own frame and then turned about the centre. 45° plus
        // quarter turns sets the four leaves diagonally.
        for (int leaf = 0; leaf < 4; ++leaf) {
            p.save();
            p.translate(c);
            p.rotate(45 + 90 * leaf);
            // A heart: two lobes meeting at the centre.
            QPainterPath heart;
            // In the leaf frame the heart's point is at the origin and its lobes reach to about y
            // -30. The gradient runs from the centre out to the lobes.
            heart.moveTo(0, 0);
            heart.cubicTo(QPointF(-4, -8), QPointF(-17, -12), QPointF(-13, -23));
            heart.cubicTo(QPointF(-10, -30), QPointF(-2, -29), QPointF(0, -22));
            heart.cubicTo(QPointF(2, -29), QPointF(10, -30), QPointF(13, -23));
            heart.cubicTo(QPointF(17, -12), QPointF(4, -8), QPointF(0, 0));
            QLinearGradient g(0, 0, 0, -28);
            g.setColorAt(0.0, QColor(30, 110, 30));
            g.setColorAt(1.0, QColor(96, 190, 70));
            p.setPen(QPen(QColor(24, 80, 20), 1.2));
            p.setBrush(g);
            p.drawPath(heart);
            p.setPen(QPen(QColor(180, 230, 150, 160), 1.0));
            p.drawLine(QPointF(0, -3), QPointF(0, -19));
            p.restore();
        }
    });
    return clover;
}

QImage RoundBadge(int size, QColor colour, const std::function<void(QPainter &, double)> &symbol, int density = 1)
{
    // `symbol` is captured by reference, which holds because Painted calls the painting lambda
    // before it returns. The gradient's highlight sits up and left of the centre.
    return Painted(size, size, [size, colour, &symbol](QPainter &p) {
        const double s = size;
        QRadialGradient g(QPointF(s * 0.35, s * 0.3), s * 0.7);
        g.setColorAt(0, colour.lighter(160));
        g.setColorAt(1, colour.darker(130));
        p.setPen(QPen(colour.darker(200), 1.0));
        p.setBrush(g);
        p.drawEllipse(QRectF(0.5, 0.5, s - 1, s - 1));
        symbol(p, s);
    }, density);
}

void Letter(QPainter &p, double s, const QString &text, QColor colour)
{
    QFont f(QStringLiteral("Arial"));
    // The font's pixel size is 80% of the badge, and the text is centred in the whole square.
    f.setPixelSize(static_cast<int>(s * 0.8));
    f.setBold(true);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(QRectF(0, 0, s, s), Qt::AlignCenter, text);
}

QImage GiveUp(int density = 1)
{
    // A 15 unit red badge with a white diagonal cross.
    return RoundBadge(15, QColor(200, 30, 30), [](QPainter &p, double s) {
        p.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s * 0.32, s * 0.32), QPointF(s * 0.68, s * 0.68));
        p.drawLine(QPointF(s * 0.68, s * 0.32), QPointF(s * 0.32, s * 0.68));
    }, density);
}

QImage CurrentPlayer(int density = 1)
{
    return Painted(16, 16, [](QPainter &p) {
        QPainterPath arrow;
        arrow.moveTo(1.5, 5.5);
        arrow.lineTo(8, 5.5);
        arrow.lineTo(8, 1.5);
        arrow.lineTo(14.5, 8);
        arrow.lineTo(8, 14.5);
        arrow.lineTo(8, 10.5);
        arrow.lineTo(1.5, 10.5);
        arrow.closeSubpath();
        QLinearGradient g(0, 1, 0, 15);
        g.setColorAt(0, QColor(120, 220, 90));
        g.setColorAt(1, QColor(20, 120, 30));
        p.setPen(QPen(QColor(10, 70, 15), 1));
        p.setBrush(g);
        p.drawPath(arrow);
    }, density);
}

QImage Document(bool chart)
{
    return Painted(16, 16, [chart](QPainter &p) {
        QPainterPath page;
        page.moveTo(2.5, 0.5);
        page.lineTo(10.5, 0.5);
        page.lineTo(13.5, 3.5);
        page.lineTo(13.5, 15.5);
        page.lineTo(2.5, 15.5);
        page.closeSubpath();
        p.setPen(QPen(QColor(90, 90, 100), 1));
        p.setBrush(QColor(252, 252, 246));
        p.drawPath(page);
        p.drawLine(QPointF(10.5, 0.5), QPointF(10.5, 3.5));
        p.drawLine(QPointF(10.5, 3.5), QPointF(13.5, 3.5));
        if (chart) {
            p.setPen(Qt::NoPen);
            const QColor bars[] = {QColor(200, 40, 40), QColor(40, 90, 200), QColor(40, 150, 60)};
            for (int i = 0; i < 3; ++i) {
                p.setBrush(bars[i]);
                // The bars stand on y 13.5 with heights 4.5, 7.5 and 10.5, so the first spans y 9
                // to 13.5.
                p.drawRect(QRectF(4.5 + 3 * i, 13.5 - 3 * (i + 1.5), 2, 3 * (i + 1.5)));
            }
            p.setPen(QPen(QColor(120, 120, 130), 1));
            p.drawLine(QPointF(4, 3.5), QPointF(9, 3.5));
        } else {
            p.setPen(QPen(QColor(150, 150, 160), 1));
            // Lines fall at y 5.5, 8, 10.5 and 13; the next step, 15.5, ends the loop.
            for (double y = 5.5; y < 15; y += 2.5)
                p.drawLine(QPointF(3, y), QPointF(13, y));
            p.drawLine(QPointF(7.5, 4), QPointF(7.5, 15));
            p.setPen(QPen(QColor(230, 150, 30), 2.2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(9.5, 13.5), QPointF(14.5, 7.5));
        }
    });
}

// The tool buttons of the players' page, drawn on a grid of 16 units and
// written at 16 and 32 pixels. A closed outline through `corners`.
QPainterPath Outline(std::initializer_list<QPointF> corners)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(corners)));
    path.closeSubpath();
    return path;
}

// A blank page with its corner folded: a new player.
QImage NewPage(int size)
{
    return Painted(size, size, [size](QPainter &p) {
        // This extra scale maps the 16 unit grid onto `size` pixels, so the same corners give both
        // the 16 and the 32 px buttons.
        p.scale(size / 16.0, size / 16.0);
        // A soft edge around the page.
        p.setPen(QPen(QColor(0, 0, 0, 0x42), 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(Outline({{1.5, 0.5}, {11.5, 0.5}, {14.5, 3.5}, {14.5, 15.5}, {1.5, 15.5}}));
        QLinearGradient fill(0, 1, 0, 15);
        fill.setColorAt(0, QColor(0xf7, 0xf7, 0xf7));
        fill.setColorAt(1, QColor(0xe6, 0xe7, 0xe8));
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(fill);
        // The filled page sits half a unit inside the soft outer edge and has a white pen. The
        // grey triangle drawn after it is the folded corner.
        p.drawPath(Outline({{2, 1}, {11, 1}, {14, 4}, {14, 15}, {2, 15}}));
        p.setPen(QPen(QColor(0xaa, 0xaa, 0xaa), 0.8));
        p.setBrush(QColor(0xd0, 0xd0, 0xd0));
        p.drawPath(Outline({{10.5, 1}, {10.5, 4.5}, {14, 4.5}}));
    });
}

// A framed list of lines: a player's data.
QImage DetailsList(int size)
{
    return Painted(size, size, [size](QPainter &p) {
        p.scale(size / 16.0, size / 16.0);
        QLinearGradient fill(0, 1, 0, 15);
        fill.setColorAt(0, QColor(0xfe, 0xfe, 0xff));
        fill.setColorAt(0.6, QColor(0xf6, 0xfb, 0xff));
        fill.setColorAt(1, QColor(0xb4, 0xdb, 0xff));
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 2.5, 2.5);
        p.setPen(Qt::NoPen);
        // Four rows at y 4, 6, 8 and 10, each a light stripe above a dark one. The dark grey
        // lightens by 4 per row, from 0x1f to 0x2b.
        for (int line = 0; line < 4; ++line) {
            const double y = 4 + 2 * line;
            p.setBrush(QColor(0xdb, 0xdb, 0xdb));
            p.drawRect(QRectF(4, y - 1, 8, 1));
            p.setBrush(QColor(0x1f + 4 * line, 0x1f + 4 * line, 0x1f + 4 * line));
            p.drawRect(QRectF(4, y, 8, 1));
        }
    });
}

// A bin with its lid: a player deleted.
QImage Bin(int size)
{
    return Painted(size, size, [size](QPainter &p) {
        p.scale(size / 16.0, size / 16.0);
        const QColor edge(0x88, 0x88, 0x88);
        QLinearGradient ribs(1, 0, 15, 0);
        const QColor light(0xef, 0xef, 0xef);
        const QColor dark(0xb5, 0xb5, 0xb5);
        ribs.setColorAt(0.0, light);
        ribs.setColorAt(0.2, QColor(0xcf, 0xcf, 0xcf));
        ribs.setColorAt(0.28, dark);
        ribs.setColorAt(0.5, light);
        ribs.setColorAt(0.72, dark);
        ribs.setColorAt(0.8, QColor(0xcf, 0xcf, 0xcf));
        ribs.setColorAt(1.0, light);
        // The body path is left open at the top. Its fill still closes it, but no edge line is
        // drawn there, and the lid drawn next covers that end.
        QPainterPath body;
        body.moveTo(1.5, 3);
        body.lineTo(1.5, 14);
        body.quadTo(1.5, 15.5, 3, 15.5);
        body.lineTo(13, 15.5);
        body.quadTo(14.5, 15.5, 14.5, 14);
        body.lineTo(14.5, 3);
        p.setPen(QPen(edge, 1));
        p.setBrush(ribs);
        p.drawPath(body);
        QLinearGradient lid(0, 0, 0, 4);
        lid.setColorAt(0, Qt::white);
        lid.setColorAt(0.5, QColor(0xc8, 0xc8, 0xc8));
        lid.setColorAt(1, QColor(0x80, 0x80, 0x80));
        p.setBrush(lid);
        p.drawRoundedRect(QRectF(0.5, 0.5, 15, 3), 1, 1);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRect(QRectF(5, 13, 4, 1));
        p.setBrush(QColor(0x77, 0x77, 0x77));
        p.drawRect(QRectF(5, 14, 4, 1));
    });
}

// A round blue badge of glass with a white "i": the statistics.
QImage InfoBadge(int size)
{
    return Painted(size, size, [size](QPainter &p) {
        p.scale(size / 16.0, size / 16.0);
        QRadialGradient fill(QPointF(8, 8), 7.5);
        fill.setColorAt(0, QColor(0x6e, 0x9e, 0xc8));
        fill.setColorAt(0.65, QColor(0x9a, 0xc9, 0xf1));
        fill.setColorAt(1, QColor(0xd6, 0xec, 0xff));
        p.setPen(QPen(QColor(0x08, 0x08, 0x08), 1));
        p.setBrush(fill);
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        // The light from the top left on the glass.
        QLinearGradient shine(0, 1, 0, 8);
        shine.setColorAt(0, QColor(255, 255, 255, 150));
        shine.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(shine);
        // A translucent white ellipse over the upper half, fading downward.
        p.drawEllipse(QRectF(2, 1.2, 12, 7));
        p.setPen(QPen(QColor(0x45, 0x62, 0x7a), 0.7));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(6.6, 3.6, 2.3, 2.1));
        // The "i" is a dot plus a stem with a foot, drawn as one closed outline.
        p.drawPath(Outline({{5.8, 6.8}, {8.9, 6.8}, {8.9, 11}, {9.8, 11}, {9.8, 12.2}, {5.2, 12.2}, {5.2, 11},
                            {6.6, 11}, {6.6, 7.9}, {5.8, 7.9}}));
    });
}

// A corner of a score sheet in use, to the right of the window's titles.
void PencilledScores(QPainter &p, const QRectF &area)
{
    constexpr int kColumns = 3;
    constexpr int kRows = 6;
    // There is one more column than kColumns: the first holds the die faces, the rest the scores.
    // In the splash's 190 × 186 area each cell is 47.5 × 31 and each face 21 px.
    const double w = area.width() / (kColumns + 1);
    const double h = area.height() / kRows;
    p.setPen(QPen(QColor(150, 135, 105), 1.5));
    for (int r = 0; r <= kRows; ++r)
        p.drawLine(QPointF(area.left(), area.top() + r * h), QPointF(area.right(), area.top() + r * h));
    for (int c = 1; c <= kColumns; ++c)
        p.drawLine(QPointF(area.left() + c * w, area.top()), QPointF(area.left() + c * w, area.bottom()));
    for (int r = 0; r < kRows; ++r) {
        const QImage face = dice::Face(r + 1, static_cast<int>(h * 0.7), Qt::white, QColor(30, 30, 30));
        p.drawImage(QPointF(area.left() + (w - face.width()) / 2, area.top() + r * h + (h - face.height()) / 2), face);
    }
    QFont hand(QStringLiteral("Comic Sans MS"));
    hand.setPixelSize(static_cast<int>(h * 0.62));
    p.setFont(hand);
    p.setPen(QColor(70, 70, 80));
    // Row r holds the scores for r + 1 pips in each of the three columns. Empty strings leave a
    // cell blank.
    const char *entries[kRows][kColumns] = {{"3", "2", "4"}, {"8", "6", "-"}, {"9", "12", "6"},
                                            {"16", "12", "8"}, {"15", "20", ""}, {"24", "18", ""}};
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            p.drawText(QRectF(area.left() + (c + 1) * w, area.top() + r * h, w, h), Qt::AlignCenter, QLatin1String(entries[r][c]));
}

QImage Splash()
{
    constexpr int kW = 910;
    constexpr int kH = 524;
    // The rest of the splash is painted over background 0 in a fixed 910 × 524 picture.
    QImage image = backgrounds::Render(0, kW, kH);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A score card under the title texts, which the window draws in black.
    p.setPen(Qt::NoPen);
    // The card's shadow is the same rounded rectangle moved 10 px right and down, drawn first.
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(QRectF(26, 28, 720, 232), 14, 14);
    QLinearGradient paper(0, 18, 0, 250);
    paper.setColorAt(0, QColor(252, 248, 232));
    paper.setColorAt(1, QColor(236, 228, 204));
    p.setBrush(paper);
    p.drawRoundedRect(QRectF(16, 18, 720, 232), 14, 14);
    // Right of the full name, which the window writes up to x = 500 here.
    PencilledScores(p, QRectF(530, 44, 190, 186));
    const QImage cup = Cup(230);
    p.save();
    // The cup is turned -62° about (650, 335). Drawing at (-115, -115) centres the 230 px picture
    // on that point.
    p.translate(650, 335);
    p.rotate(-62);
    p.drawImage(QPointF(-115, -115), cup);
    p.restore();
    struct Placed
    {
        int colour, pips, variant;
        double x, y, angle;
    };
    // Each entry gives colour, pips, variant, centre and turn in degrees.
    const Placed spilled[] = {{1, 5, 0, 410, 300, -12}, {0, 6, 1, 520, 380, 18}, {1, 3, 2, 300, 390, 34},
                              {0, 1, 0, 140, 330, -25}, {1, 4, 1, 560, 462, 8}};
    for (const Placed &d : spilled) {
        p.save();
        p.translate(d.x, d.y);
        p.rotate(d.angle);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 80));
        // A translucent shadow slightly right of and below the die's centre, then the 108 px die
        // centred on the origin of the turned frame.
        p.drawRoundedRect(QRectF(-44, -40, 96, 96), 20, 20);
        p.drawImage(QPointF(-54, -54), dice::Render(d.colour, d.pips, d.variant, 108));
        p.restore();
    }
    return image;
}

// Two dice, drawn afresh at each size. Below 32 pixels the pair turns to
// mush, so the small sizes show a single flat face with crisp pips.
QImage ProgramIcon(int size)
{
    if (size < 32)
        return dice::Face(5, size, QColor(196, 32, 36), QColor(252, 250, 240));
    // Lengths are given on a 256 grid and scaled with integer arithmetic. At 64 px the first die
    // is 156 × 64 / 256 = 39 px, placed at (24, 1).
    const auto scaled = [size](int length) { return length * size / 256; };
    return Painted(size, size, [&scaled](QPainter &p) {
        p.drawImage(QPoint(scaled(96), scaled(4)), dice::Render(0, 3, 2, scaled(156)));
        // The second die is drawn last, so it lies over the first where they meet.
        p.drawImage(QPoint(scaled(4), scaled(64)), dice::Render(1, 5, 1, scaled(188)));
    });
}

QImage QuestionBadge(int density)
{
    return RoundBadge(16, QColor(40, 100, 210), [](QPainter &p, double s) { Letter(p, s, QStringLiteral("?"), Qt::white); },
                      density);
}

QImage InfoBadgeSmall(int density)
{
    return RoundBadge(16, QColor(235, 175, 30),
                      [](QPainter &p, double s) { Letter(p, s, QStringLiteral("i"), QColor(40, 30, 10)); }, density);
}

// The die face beside a row caption of the score sheet.
QImage ThumbFace(int pips, int density)
{
    // Face is drawn directly at 13 × density pixels rather than through Painted's scale.
    return dice::Face(pips, 13 * density, Qt::white, QColor(20, 20, 24));
}

struct Output
{
    // A file name inside the images folder and the picture written under it.
    QString name;
    QImage image;
};

// The playfield's and the score sheet's pictures at `density` 1, and at 2
// as "<name>@2x.png" for screens of double density.
void AddPlayPictures(std::vector<Output> &list, int density)
{
    using imagetools::OntoKey;
    const auto name = [density](const QString &base) {
        return density == 1 ? base + QStringLiteral(".png") : base + QStringLiteral("@%1x.png").arg(density);
    };
    list.push_back({name(QStringLiteral("cup_small")), OntoKey(Cup(48 * density), QColor(255, 0, 220), QColor(40, 18, 8), 128)});
    list.push_back({name(QStringLiteral("cup_large")), OntoKey(Cup(64 * density), QColor(255, 0, 255), QColor(40, 18, 8), 128)});
    const QColor markTones[] = {QColor(210, 60, 40), QColor(225, 170, 40), QColor(50, 110, 210), QColor(60, 160, 70),
                                QColor(190, 190, 200)};
    const QColor markKeys[] = {QColor(255, 0, 220), QColor(255, 0, 220), Qt::white, Qt::white, Qt::black};
    // Five marks: the first four are 64 units, the last 48.
    for (int m = 0; m < 5; ++m)
        list.push_back({name(QStringLiteral("holdmark%1").arg(m)),
                        OntoKey(HoldMark((m < 4 ? 64 : 48) * density, markTones[m]), markKeys[m], markTones[m].darker(190), 128)});
    // At density 1 the badges and thumbnails are added later by Pictures under plain names. Here
    // only their double density forms follow the cups and marks.
    if (density == 1)
        return;
    list.push_back({name(QStringLiteral("delete_enabled")), GiveUp(density)});
    list.push_back({name(QStringLiteral("current_player")), CurrentPlayer(density)});
    list.push_back({name(QStringLiteral("question")), QuestionBadge(density)});
    list.push_back({name(QStringLiteral("info")), InfoBadgeSmall(density)});
    for (int pips = 1; pips <= 6; ++pips)
        list.push_back({name(QStringLiteral("thumb%1").arg(pips)), ThumbFace(pips, density)});
}

std::vector<Output> Pictures()
{
    std::vector<Output> list;
    AddPlayPictures(list, 1);
    const QImage speaker = Speaker();
    const QImage cupIcon = Cup(16);
    const QImage dieIcon = MovingDie();
    for (const QImage &icon : {speaker, cupIcon, dieIcon}) {
        // AddPlayPictures at density 1 has already added 7 entries, so the numbering starts at 0.
        // Each icon gets an even number and its crossed copy the next odd one, from soundicon0 to
        // soundicon5.
        list.push_back({QStringLiteral("soundicon%1.png").arg(list.size() - 7), icon});
        list.push_back({QStringLiteral("soundicon%1.png").arg(list.size() - 7), Crossed(icon)});
    }
    // Only the splash ends in ".jpg", so WriteAll saves just this picture as JPEG.
    list.push_back({QStringLiteral("splash.jpg"), Splash()});
    list.push_back({QStringLiteral("splash_die.png"), dice::Render(1, 5, 0, 64)});
    list.push_back({QStringLiteral("clover.png"), Clover()});
    list.push_back({QStringLiteral("delete_enabled.png"), GiveUp()});
    list.push_back({QStringLiteral("current_player.png"), CurrentPlayer()});
    list.push_back({QStringLiteral("question.png"), QuestionBadge(1)});
    list.push_back({QStringLiteral("info.png"), InfoBadgeSmall(1)});
    for (int pips = 1; pips <= 6; ++pips) {
        list.push_back({QStringLiteral("thumb%1.png").arg(pips), ThumbFace(pips, 1)});
        list.push_back({QStringLiteral("count%1.png").arg(pips), dice::Face(pips, 13, QColor(252, 250, 240), QColor(150, 20, 24))});
    }
    for (int colour = 0; colour < dice::kColours; ++colour)
        list.push_back({QStringLiteral("dicecolor%1.png").arg(colour), dice::Render(colour, 5, 0, 64)});
    for (const int size : {16, 32}) {
        list.push_back({QStringLiteral("new%1.png").arg(size), NewPage(size)});
        list.push_back({QStringLiteral("edit%1.png").arg(size), DetailsList(size)});
        list.push_back({QStringLiteral("delete%1.png").arg(size), Bin(size)});
        list.push_back({QStringLiteral("statistics%1.png").arg(size), InfoBadge(size)});
    }
    list.push_back({QStringLiteral("report.png"), Document(true)});
    list.push_back({QStringLiteral("sheet.png"), Document(false)});
    // The window's icon, in the sizes window managers draw it; the desktop
    // icon in all theme sizes is written by WriteIcons.
    for (const int size : {16, 32, 48, 64, 128})
        list.push_back({QStringLiteral("icon%1.png").arg(size), ProgramIcon(size)});
    // The double density pictures come last in the list.
    AddPlayPictures(list, 2);
    return list;
}

} // namespace

QString WriteAll(const QString &folder)
{
    // The pictures go into an "images" subfolder, created with its parents if missing. If that
    // fails, the folder's path is returned.
    const QDir dir(QDir(folder).filePath(QStringLiteral("images")));
    if (!QDir().mkpath(dir.path()))
        return dir.path();
    for (const Output &out : Pictures()) {
        const QString path = dir.filePath(out.name);
        // The format follows the name: ".jpg" is written as JPEG at quality 90, any other name as
        // PNG at Qt's default quality. The first path that fails to save is returned, and an empty
        // string means every picture was written.
        const bool jpeg = out.name.endsWith(QStringLiteral(".jpg"));
        if (!out.image.save(path, jpeg ? "JPG" : "PNG", jpeg ? 90 : -1))
            return path;
    }
    return {};
}

QString WriteIcons(const QString &folder, const std::vector<int> &sizes)
{
    for (const int size : sizes) {
        // "%1x%1" repeats the size, so 48 gives "48x48.png". The first failing path is returned,
        // and an empty string on success.
        const QString path = QDir(folder).filePath(QStringLiteral("%1x%1.png").arg(size));
        if (!ProgramIcon(size).save(path, "PNG"))
            return path;
    }
    return {};
}

} // namespace pictures
