// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dice.h"

#include "imagetools.h"
#include "noise.h"

#include <QDir>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

using imagetools::Clamp01;

namespace dice {

namespace {

// Appearance of one die colour. `letter` begins each file name WriteAll writes, `body` and `pip`
// are the base colours Lit shades, and `gloss` scales both the top face's specular highlight and
// its soft sheen.
struct Look
{
    const char *letter;
    QColor body;
    QColor pip;
    double gloss;
};

// The table is built once, on first call, and lives to the program's end, so DieShader may keep a
// reference into it. Callers index it with at(), which throws std::out_of_range for a colour
// outside the table.
const std::array<Look, kColours> &Looks()
{
    static const std::array<Look, kColours> looks = {{
        {"w", QColor(244, 241, 231), QColor(24, 24, 30), 0.45},
        {"r", QColor(196, 28, 34), QColor(250, 248, 240), 0.6},
        {"c", QColor(28, 72, 172), QColor(250, 248, 240), 0.6},
        {"d", QColor(24, 24, 28), QColor(244, 242, 236), 0.75},
        {"a", QColor(26, 128, 62), QColor(250, 248, 240), 0.6},
        {"b", QColor(156, 158, 162), QColor(26, 26, 32), 0.5},
    }};
    return looks;
}

// One camera variant. angleDeg turns the die in the picture plane. sideX and sideY, in units of
// the 64 px die, shift a copy of the top square whose uncovered part becomes the side wall.
// lightHeight, times 1.4, is the lamp's height before normalising.
struct View
{
    double angleDeg;
    double sideX, sideY;  // how far the side walls show below the top face
    double lightDeg;      // direction the light comes from, in the picture plane
    double lightHeight;
};

// Render indexes this by its variant argument through at(), so a variant outside the table throws.
constexpr std::array<View, kVariants> kViews = {{
    {0.0, 1.4, 2.6, 225.0, 0.75},
    {7.0, 2.6, 1.9, 238.0, 0.72},
    {-6.0, -1.3, 2.8, 212.0, 0.78},
    {3.0, 0.4, 3.0, 228.0, 0.88},
}};

struct Vec3
{
    double x, y, z;
};

// Every caller in this file passes a vector with a positive z, so the length is never zero.
Vec3 Normalised(Vec3 v)
{
    const double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / l, v.y / l, v.z / l};
}

double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Signed distance to a rounded square of half size h and corner radius r.
double RoundedSquare(double x, double y, double h, double r)
{
    // Worked case with h 26.5 and r 8.5. At the centre q is (-18, -18), there is no outside part,
    // and -18 - 8.5 gives -26.5, so inside the square the value is minus the depth to the nearest
    // edge. At (26.5, 0) qx is 8.5, the outside part is 8.5 and the result is 0, exactly on the
    // outline.
    const double qx = std::abs(x) - (h - r);
    const double qy = std::abs(y) - (h - r);
    const double mx = std::max(qx, 0.0);
    const double my = std::max(qy, 0.0);
    const double outside = std::sqrt(mx * mx + my * my);
    return outside + std::min(std::max(qx, qy), 0.0) - r;
}

// Pip centres on a face of half size 1, following the usual layout.
std::vector<std::pair<double, double>> PipCentres(int pips)
{
    // o is in units of the half size, so in DieShader a corner pip sits 0.52 × 26.5 ≈ 13.8 units
    // from the centre on each axis. Any count outside 1 to 5, including 0 or 7, falls to the
    // six-pip layout.
    const double o = 0.52;
    switch (pips) {
    case 1: return {{0, 0}};
    case 2: return {{-o, -o}, {o, o}};
    case 3: return {{-o, -o}, {0, 0}, {o, o}};
    case 4: return {{-o, -o}, {o, -o}, {-o, o}, {o, o}};
    case 5: return {{-o, -o}, {o, -o}, {0, 0}, {-o, o}, {o, o}};
    default: return {{-o, -o}, {o, -o}, {-o, 0}, {o, 0}, {-o, o}, {o, o}};
    }
}

// Result of one sample: coverage is 1 where the point hits the top face or a side wall and 0
// elsewhere, and then colour is unused.
struct Shade
{
    QColor colour;
    double coverage;
};

// One die seen from above, lit by a lamp, in picture coordinates of a 64 px
// die (the caller scales). The side walls show as a darker rim in the
// direction of the tilt.
class DieShader
{
public:
    // m_Look and m_View are kept as references, so both must outlive the shader; Render passes
    // entries of the static tables. The pip radius is a fraction of the half size: larger for a
    // single pip, smaller for six.
    DieShader(const Look &look, int pips, const View &view, std::uint32_t seed)
        : m_Look(look), m_View(view), m_Pips(PipCentres(pips)), m_Grain(seed),
          m_PipRadius(pips == 1 ? 0.25 : (pips == 6 ? 0.17 : 0.19))
    {
        const double a = m_View.lightDeg * std::numbers::pi / 180.0;
        m_Light = Normalised({std::cos(a), std::sin(a), m_View.lightHeight * 1.4});
        // Halfway vector between the lamp and the viewer, who looks straight down along +z. Lit
        // raises its dot product with the normal to a high power for the highlight.
        m_Half = Normalised({m_Light.x, m_Light.y, m_Light.z + 1.0});
        const double t = m_View.angleDeg * std::numbers::pi / 180.0;
        m_Cos = std::cos(t);
        m_Sin = std::sin(t);
    }

    // Colour of the sample point (x, y), or coverage 0 outside the die.
    [[nodiscard]] Shade At(double x, double y) const
    {
        // The centre moves back by half the wall offset so that top face and wall together sit
        // centred in the 64 unit square; for the first view that is (31.3, 30.7).
        const double cx = 32.0 - m_View.sideX / 2.0;
        const double cy = 32.0 - m_View.sideY / 2.0;
        const double dx = x - cx;
        const double dy = y - cy;
        // Turns the offset by -angleDeg into face coordinates (u, v), where the top face is an
        // axis-aligned rounded square of half size kHalf. RotateOut is the inverse turn.
        const double u = m_Cos * dx + m_Sin * dy;
        const double v = -m_Sin * dx + m_Cos * dy;
        const double top = RoundedSquare(u, v, kHalf, kRadius);
        // The top face is tested first, so it hides the wall wherever the two squares overlap.
        if (top <= 0.0)
            return {TopFace(u, v, top), 1.0};
        // The same rounded square shifted by (sideX, sideY) in picture coordinates. Only the part
        // the top face leaves uncovered is ever reached here.
        const double su = m_Cos * (dx - m_View.sideX) + m_Sin * (dy - m_View.sideY);
        const double sv = -m_Sin * (dx - m_View.sideX) + m_Cos * (dy - m_View.sideY);
        if (RoundedSquare(su, sv, kHalf, kRadius) <= 0.0)
            return {SideWall(x, y), 1.0};
        return {QColor(), 0.0};
    }

    // Distance from (x, y) to the nearest outline or pip rim:
    // where it is large, one sample tells the colour of the whole pixel.
    [[nodiscard]] double EdgeDistance(double x, double y) const
    {
        const double dx = x - (32.0 - m_View.sideX / 2.0);
        const double dy = y - (32.0 - m_View.sideY / 2.0);
        const double u = m_Cos * dx + m_Sin * dy;
        const double v = -m_Sin * dx + m_Cos * dy;
        // Subtracting the turned offset gives the same point as At's su and sv, because the
        // rotation is linear.
        const double su = u - (m_Cos * m_View.sideX + m_Sin * m_View.sideY);
        const double sv = v - (-m_Sin * m_View.sideX + m_Cos * m_View.sideY);
        double d = std::min(std::abs(RoundedSquare(u, v, kHalf, kRadius)), std::abs(RoundedSquare(su, sv, kHalf, kRadius)));
        for (const auto &[pu, pv] : m_Pips) {
            const double du = u - pu * kHalf;
            const double dv = v - pv * kHalf;
            // A pip rim is a circle of radius m_PipRadius × kHalf; for one pip that is 0.25 × 26.5
            // ≈ 6.6 units.
            d = std::min(d, std::abs(std::sqrt(du * du + dv * dv) - m_PipRadius * kHalf));
        }
        return d;
    }

private:
    // Sizes in units of the 64 px die: the top face spans 53 units, its corners have radius 8.5,
    // and the bevel band along its edge is 5.5 wide.
    static constexpr double kHalf = 26.5;
    static constexpr double kRadius = 8.5;
    static constexpr double kBevel = 5.5;

    [[nodiscard]] QColor TopFace(double u, double v, double distance) const
    {
        // The point is checked in face units against each pip in turn, and the first pip that
        // contains it decides the colour.
        for (const auto &[pu, pv] : m_Pips) {
            const double ru = (u / kHalf - pu) / m_PipRadius;
            const double rv = (v / kHalf - pv) / m_PipRadius;
            const double r2 = ru * ru + rv * rv;
            if (r2 < 1.0) {
                // A pip is a shallow round dimple: its wall facing the lamp is in shade.
                const double k = 0.75;
                // Before rotating out this vector already has length 1, since under the root k²r²
                // and 1 − k²r² add to 1. It leans towards the pip's centre, more strongly near its
                // rim.
                const Vec3 n = Normalised(RotateOut({-ru * k, -rv * k, std::sqrt(1.0 - k * k * r2)}));
                return Lit(m_Look.pip, n, 0.35, 0.3);
            }
        }
        const double depth = -distance;
        Vec3 n{0.0, 0.0, 1.0};
        // Inside the bevel band the normal tilts outward along the gradient of the distance, found
        // by central differences. The tilt runs from 0 at the band's inner edge to 1.35 rad at the
        // outline, so at depth 2.75 phi is 0.675. The floor on gl keeps the division finite where
        // both differences vanish.
        if (depth < kBevel) {
            const double e = 0.01;
            const double gu = RoundedSquare(u + e, v, kHalf, kRadius) - RoundedSquare(u - e, v, kHalf, kRadius);
            const double gv = RoundedSquare(u, v + e, kHalf, kRadius) - RoundedSquare(u, v - e, kHalf, kRadius);
            const double gl = std::max(1e-9, std::hypot(gu, gv));
            const double phi = (1.0 - depth / kBevel) * 1.35;
            n = RotateOut({gu / gl * std::sin(phi), gv / gl * std::sin(phi), std::cos(phi)});
        }
        const double grain = 0.018 * m_Grain.Fractal(u * 0.35, v * 0.35, 3);
        // The face is a little brighter towards the lamp, and a glossy one
        // shows the lamp as a soft spot there.
        const double falloff = 0.05 * (u * m_Light.x + v * m_Light.y) / kHalf;
        // The sheen is a Gaussian centred 12 units from the face centre towards the lamp. At 10
        // units from that spot it has fallen to exp(-0.5), about 0.61 of its peak.
        const double su = u - m_Light.x * 12.0;
        const double sv = v - m_Light.y * 12.0;
        const double sheen = 0.22 * m_Look.gloss * std::exp(-(su * su + sv * sv) / 200.0);
        return Lit(m_Look.body, n, m_Look.gloss, grain + falloff + sheen);
    }

    [[nodiscard]] QColor SideWall(double x, double y) const
    {
        // The wall has one normal for all its points, leaning in the direction of the offset.
        // along grows across that direction, so the wall shades a little from end to end, while
        // the offset of -0.18 keeps it darker than the face.
        const Vec3 n = Normalised({m_View.sideX, m_View.sideY, 1.2});
        const double along = ((x - 32.0) * m_View.sideY - (y - 32.0) * m_View.sideX) / 64.0;
        return Lit(m_Look.body, n, 0.15, -0.18 + 0.05 * along);
    }

    [[nodiscard]] Vec3 RotateOut(Vec3 n) const { return {m_Cos * n.x - m_Sin * n.y, m_Sin * n.x + m_Cos * n.y, n.z}; }

    // offset is added to the diffuse factor, so it scales all three channels alike. The specular
    // term is added equally to each channel and so whitens. A flat face with n·L of 0.6 and no
    // offset gets 0.58 + 0.3 = 0.88 times its base colour, plus the highlight.
    [[nodiscard]] QColor Lit(QColor base, Vec3 n, double gloss, double offset) const
    {
        const double diffuse = 0.58 + 0.5 * std::max(0.0, Dot(n, m_Light)) + offset;
        const double specular = gloss * std::pow(std::max(0.0, Dot(n, m_Half)), 60.0);
        const auto channel = [&](int c) { return imagetools::ToByte(c / 255.0 * diffuse + specular); };
        return QColor(channel(base.red()), channel(base.green()), channel(base.blue()));
    }

    const Look &m_Look;
    const View &m_View;
    std::vector<std::pair<double, double>> m_Pips;
    ValueNoise m_Grain;
    double m_PipRadius;
    Vec3 m_Light{};
    Vec3 m_Half{};
    double m_Cos = 1.0;
    double m_Sin = 0.0;
};

} // namespace

// at() throws for a colour outside the table.
QString Letter(int colour) { return QLatin1String(Looks().at(static_cast<std::size_t>(colour)).letter); }

QImage Render(int colour, int pips, int variant, int size)
{
    const DieShader shader(Looks().at(static_cast<std::size_t>(colour)), pips,
                           kViews.at(static_cast<std::size_t>(variant)),
                           static_cast<std::uint32_t>(colour * 97 + pips * 13 + variant));
    constexpr int kSub = 3;
    QImage out = imagetools::Transparent(size, size);
    // Sampling happens in 64 unit space. For size 128 a pixel covers 0.5 units and its centre lies
    // at (x + 0.5) × 0.5.
    const double scale = 64.0 / size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double cx = (x + 0.5) * scale;
            const double cy = (y + 0.5) * scale;
            // More than 1.5 pixels from any outline or pip rim, one centre sample decides the
            // pixel. The pixel is then either opaque or left transparent.
            if (shader.EdgeDistance(cx, cy) > 1.5 * scale) {
                const Shade s = shader.At(cx, cy);
                if (s.coverage > 0.0)
                    out.setPixel(x, y, s.colour.rgb());
                continue;
            }
            // Near an edge 3 × 3 samples are taken. The colour is the mean over the covered
            // samples and alpha the covered share, so 6 of 9 gives 255 × 6 / 9 + 0.5 = 170.5,
            // stored as 170.
            double r = 0, g = 0, b = 0, cover = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    const Shade s = shader.At((x + (sx + 0.5) / kSub) * scale, (y + (sy + 0.5) / kSub) * scale);
                    if (s.coverage <= 0.0)
                        continue;
                    r += s.colour.red();
                    g += s.colour.green();
                    b += s.colour.blue();
                    cover += 1.0;
                }
            if (cover > 0.0)
                out.setPixel(x, y, qRgba(static_cast<int>(r / cover + 0.5), static_cast<int>(g / cover + 0.5),
                                         static_cast<int>(b / cover + 0.5),
                                         static_cast<int>(255.0 * cover / (kSub * kSub) + 0.5)));
        }
    }
    return out;
}

QImage RenderKeyed(int colour, int pips, int variant, int size)
{
    // The rendered die goes to imagetools::OntoKey with black as the key colour. WriteAll takes
    // its 64 and 128 px files from here.
    return imagetools::OntoKey(Render(colour, pips, variant, size), Qt::black, Qt::black, 1);
}

QImage Face(int pips, int size, QColor body, QColor pip)
{
    QImage image = imagetools::Transparent(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    QLinearGradient shade(0, 0, s, s);
    shade.setColorAt(0, body.lighter(108));
    shade.setColorAt(1, body.darker(112));
    p.setPen(QPen(body.darker(190), 1.0));
    p.setBrush(shade);
    // A flat, unshaded face drawn with QPainter. The rectangle is inset by half a pixel so the 1
    // px pen falls on whole pixels.
    p.drawRoundedRect(QRectF(0.5, 0.5, s - 1.0, s - 1.0), s * 0.22, s * 0.22);
    p.setPen(Qt::NoPen);
    p.setBrush(pip);
    // Pips sit 0.445 × size per PipCentres unit from the centre. At size 13 a corner pip is 0.52 ×
    // 13 × 0.445 ≈ 3 px off centre, with radius 1.46 px for two to five pips.
    const double radius = s * (pips == 1 ? 0.15 : (pips == 6 ? 0.1 : 0.112));
    for (const auto &[u, v] : PipCentres(pips))
        p.drawEllipse(QPointF(s / 2 + u * s * 0.445, s / 2 + v * s * 0.445), radius, radius);
    return image;
}

QString WriteAll(const QString &folder)
{
    // Each die's file name is the colour's letter, the pip count and the variant, written at 64 px
    // as BMP and at 128 px as an "@2x" PNG. The first file that fails to save ends the run and its
    // path is returned; files already written stay. An empty string means all were written.
    for (int colour = 0; colour < kColours; ++colour)
        for (int pips = 1; pips <= 6; ++pips)
            for (int variant = 0; variant < kVariants; ++variant) {
                const QString path = QDir(folder).filePath(Letter(colour) + QString::number(pips) + QString::number(variant) + QStringLiteral(".bmp"));
                if (!RenderKeyed(colour, pips, variant, 64).save(path, "BMP"))
                    return path;
                // For screens of double density; PNG, as no older reader expects these.
                const QString dense = QDir(folder).filePath(Letter(colour) + QString::number(pips) + QString::number(variant) + QStringLiteral("@2x.png"));
                if (!RenderKeyed(colour, pips, variant, 128).save(dense, "PNG"))
                    return dense;
            }
    return {};
}

} // namespace dice
