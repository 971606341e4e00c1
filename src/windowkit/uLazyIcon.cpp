// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowkit/uLazyIcon.h"

#include "storage/uWholeFile.h"

#include <QIconEngine>
#include <QPainter>

#include <algorithm>
#include <optional>

namespace {

struct RIconFile {
    QString Name;
    QSize Size;  // invalid: every picture the file holds, at its own size
};

QList<RIconFile> FilesOfSizes(std::initializer_list<int> sizes, const QString &pattern)
{
    QList<RIconFile> files;
    for (const int size : sizes)
        files.push_back({pattern.arg(size), QSize(size, size)});
    return files;
}

// The pictures of the files that hold one of their size (or any, where no
// size is asked for); the others are left out, as an icon made of the files
// leaves them without a picture.
QList<QImage> Decoded(const QList<RIconFile> &files)
{
    QList<QImage> pictures;
    for (const RIconFile &file : files) {
        // A pipe or device in place of a picture would block the reader.
        if (!IsRegularFile(file.Name))
            continue;
        const QImage picture(file.Name);
        if (!picture.isNull() && (!file.Size.isValid() || picture.size() == file.Size))
            pictures.push_back(picture);
    }
    return pictures;
}

bool AnyFileExists(const QList<RIconFile> &files)
{
    return std::any_of(files.cbegin(), files.cend(), [](const RIconFile &file) { return IsRegularFile(file.Name); });
}

// Hands every request to the icon of the files, made at the first one.
class TLazyFileIconEngine : public QIconEngine {
public:
    explicit TLazyFileIconEngine(QList<RIconFile> files) : m_Files(std::move(files)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    [[nodiscard]] bool isNull() override { return !AnyFileExists(m_Files); }
    [[nodiscard]] QString key() const override { return QStringLiteral("QuintorLazyFileIcon"); }
    [[nodiscard]] QIconEngine *clone() const override { return new TLazyFileIconEngine(*this); }

private:
    const QIcon &Icon()
    {
        if (m_Icon)
            return *m_Icon;
        m_Icon.emplace();
        for (const QImage &picture : Decoded(m_Files))
            m_Icon->addPixmap(QPixmap::fromImage(picture));
        return *m_Icon;
    }

    QList<RIconFile> m_Files;
    std::optional<QIcon> m_Icon;
};

}  // namespace

QIcon LazyFileIcon(const QString &fileName)
{
    return QIcon(new TLazyFileIconEngine({{fileName, QSize()}}));
}

QIcon LazyFileIcon(std::initializer_list<int> sizes, const QString &pattern)
{
    return QIcon(new TLazyFileIconEngine(FilesOfSizes(sizes, pattern)));
}
