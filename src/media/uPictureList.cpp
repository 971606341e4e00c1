// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/uPictureList.h"

#include <QPainter>

namespace {

// Opaque pixels read the same premultiplied, so an opaque picture changes
// format in place: large backgrounds are never copied.
QImage Premultiplied(QImage picture)
{
    // RGB32 already stores 0xff in every alpha byte, so its pixels are valid premultiplied ARGB
    // and only the format tag changes.
    if (picture.format() == QImage::Format_RGB32)
        picture.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    else if (picture.format() != QImage::Format_ARGB32_Premultiplied)
        picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return picture;
}

QImage Keyed(QImage picture, std::optional<QRgb> key)
{
    // A null picture stays null, which leaves the item empty.
    if (picture.isNull())
        return picture;
    // With a key, KeyedOut clears the matching pixels and premultiplies; without one only the
    // format changes.
    return key ? TPictureList::KeyedOut(std::move(picture), *key) : Premultiplied(std::move(picture));
}

}  // namespace

void TPictureList::SetCount(int count)
{
    // A negative count clamps to 0 and empties the list.
    m_Items.resize(static_cast<std::size_t>(std::max(count, 0)));
}

int TPictureList::Add()
{
    m_Items.emplace_back();
    // The new item is the last one: a list of 3 returns 3.
    return Count() - 1;
}

const TPictureList::TItem *TPictureList::Item(int index) const
{
    // Every setter checks through here, so an index out of range is ignored quietly.
    if (index < 0 || index >= Count())
        return nullptr;
    return &m_Items[static_cast<std::size_t>(index)];
}

void TPictureList::SetPicture(int index, QImage picture, std::optional<QRgb> key)
{
    if (!Item(index))
        return;
    TItem &item = m_Items[static_cast<std::size_t>(index)];
    // The scaled copy and the dense picture belong to the old picture, so both are dropped.
    item.Scaled = QImage();
    item.Dense = QImage();
    item.Picture = Keyed(std::move(picture), key);
}

void TPictureList::SetDensePicture(int index, QImage picture, std::optional<QRgb> key)
{
    if (!Item(index))
        return;
    TItem &item = m_Items[static_cast<std::size_t>(index)];
    item.Scaled = QImage();
    // Only exactly twice the stored picture is accepted: a 40x30 picture takes an 80x60 dense one.
    // SetPicture must therefore come first, since it also clears Dense.
    if (picture.isNull() || item.Picture.isNull() || picture.size() != item.Picture.size() * 2) {
        item.Dense = QImage();
        return;
    }
    item.Dense = Keyed(std::move(picture), key);
    // A device pixel ratio of 2 makes painters take it for the picture's own logical size.
    item.Dense.setDevicePixelRatio(2.0);
}

void TPictureList::SetName(int index, const QString &name)
{
    if (Item(index))
        m_Items[static_cast<std::size_t>(index)].Name = name;
}

void TPictureList::ClearPicture(int index)
{
    SetPicture(index, QImage(), std::nullopt);
}

QString TPictureList::Name(int index) const
{
    const TItem *item = Item(index);
    return item ? item->Name : QString();
}

int TPictureList::IndexOf(const QString &name) const
{
    // Linear search; with duplicate names the first match wins.
    for (int i = 0; i < Count(); ++i)
        if (m_Items[static_cast<std::size_t>(i)].Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const QImage *TPictureList::Picture(int index, int pattern) const
{
    const TItem *item = Item(index);
    if (!item || pattern != 0 || item->Picture.isNull())
        return nullptr;
    return &item->Picture;
}

const QImage *TPictureList::Source(int index, qreal pixelRatio) const
{
    const QImage *picture = Picture(index);
    // The dense picture is only used while the item has a picture, and only on screens above ratio
    // 1.
    if (picture && pixelRatio > 1.0 && !Item(index)->Dense.isNull())
        return &Item(index)->Dense;
    return picture;
}

const QImage *TPictureList::ScaledPicture(int index, QSize size, bool overBlack, qreal pixelRatio) const
{
    const QImage *picture = Source(index, pixelRatio);
    if (!picture || size.isEmpty())
        return nullptr;
    // Device pixels: a frame of double density is drawn from pictures of its own.
    const QSize pixels = (QSizeF(size) * pixelRatio).toSize();
    // A source of exactly that size needs no copy, and the cache is left untouched.
    if (picture->size() == pixels && !overBlack)
        return picture;
    const TItem &item = *Item(index);
    // The one cached copy is keyed on pixel size, overBlack and ratio; alternating between two
    // sizes rescales on every call.
    if (item.Scaled.size() != pixels || item.ScaledOverBlack != overBlack
        || !qFuzzyCompare(item.Scaled.devicePixelRatio(), pixelRatio)) {
        QImage scaled = picture->scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Ratio 1 lets the copy cover the black canvas pixel for pixel when drawn at 0, 0.
        scaled.setDevicePixelRatio(1.0);
        if (overBlack) {
            // Painting the premultiplied copy over an opaque black canvas leaves keyed pixels
            // black.
            item.Scaled = QImage(pixels, QImage::Format_RGB32);
            item.Scaled.fill(Qt::black);
            QPainter painter(&item.Scaled);
            painter.drawImage(0, 0, scaled);
        } else {
            item.Scaled = scaled;
        }
        // The ratio tells painters that the copy's logical size is `size`.
        item.Scaled.setDevicePixelRatio(pixelRatio);
        item.ScaledOverBlack = overBlack;
    }
    return &item.Scaled;
}

QRgb TPictureList::CornerColor(const QImage &picture)
{
    if (picture.isNull())
        return qRgb(0, 0, 0);
    return picture.pixel(0, 0);
}

QImage TPictureList::KeyedOut(QImage picture, QRgb key)
{
    // Alpha pictures are compared unpremultiplied, since a half transparent pixel of the key
    // colour would read differently premultiplied; opaque pixels read the same either way.
    picture = picture.hasAlphaChannel() ? picture.convertToFormat(QImage::Format_ARGB32)
                                        : Premultiplied(std::move(picture));
    // Alpha is ignored on both sides: key 0x80FF00FF matches pixel 0xFFFF00FF.
    const QRgb rgb = key & RGB_MASK;
    const int width = picture.width();
    for (int y = 0; y < picture.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < width; ++x)
            if ((line[x] & RGB_MASK) == rgb)
                line[x] = 0;
    }
    return Premultiplied(std::move(picture));
}
