// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowkit/uLazyIcon.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

QImage Drawn(const QIcon &icon, int size, qreal ratio, QIcon::Mode mode)
{
    return icon.pixmap(QSize(size, size), ratio, mode).toImage();
}

QImage Filled(const QColor &colour)
{
    QImage image(13, 13, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

}  // namespace

class TestLazyIcon : public QObject {
    Q_OBJECT
private slots:
    void pictureOfAnotherFormatThanItsNameIsDrawn();
    void fileIconDrawsAsTheFilesIcon_data();
    void fileIconDrawsAsTheFilesIcon();
    void fileIsReadWhenFirstDrawn();
    void missingFileGivesNullIcon();
    void iconOfSizesDrawsAsItsFiles();
};

// A file whose name says another format than it holds is read as Qt reads it.
void TestLazyIcon::pictureOfAnotherFormatThanItsNameIsDrawn()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("button.png"));
    QVERIFY(Filled(Qt::blue).save(file, "BMP"));
    QCOMPARE(Drawn(LazyFileIcon(file), 13, 1.0, QIcon::Normal).pixelColor(6, 6), QColor(Qt::blue));
}

void TestLazyIcon::fileIconDrawsAsTheFilesIcon_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("size");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("count button") << QStringLiteral(":/images/count1.png") << 13 << 1.0;
    QTest::newRow("count button, double density") << QStringLiteral(":/images/count6.png") << 13 << 2.0;
    QTest::newRow("sheet button") << QStringLiteral(":/images/sheet.png") << 16 << 1.0;
}

void TestLazyIcon::fileIconDrawsAsTheFilesIcon()
{
    QFETCH(QString, file);
    QFETCH(int, size);
    QFETCH(qreal, ratio);
    const QIcon eager(file);
    QVERIFY(!eager.isNull());
    const QIcon lazy = LazyFileIcon(file);
    QVERIFY(!lazy.isNull());
    QCOMPARE(lazy.actualSize(QSize(size, size)), eager.actualSize(QSize(size, size)));
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active})
        QCOMPARE(Drawn(lazy, size, ratio, mode), Drawn(eager, size, ratio, mode));
}

// The picture the icon shows is the one in the file when it is first drawn,
// not when the icon was made: nothing is decoded before.
void TestLazyIcon::fileIsReadWhenFirstDrawn()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("button.png"));
    QVERIFY(Filled(Qt::red).save(file));
    const QIcon lazy = LazyFileIcon(file);
    QVERIFY(Filled(Qt::blue).save(file));
    QCOMPARE(Drawn(lazy, 13, 1.0, QIcon::Normal).pixelColor(6, 6), QColor(Qt::blue));
    QVERIFY(Filled(Qt::green).save(file));
    QCOMPARE(Drawn(lazy, 13, 1.0, QIcon::Normal).pixelColor(6, 6), QColor(Qt::blue));
}

void TestLazyIcon::missingFileGivesNullIcon()
{
    QVERIFY(LazyFileIcon(QStringLiteral(":/images/no-such-picture.png")).isNull());
}

// The window's icon: the window system is handed every size (X11 puts all
// of them on the window), each drawn from its own file.
void TestLazyIcon::iconOfSizesDrawsAsItsFiles()
{
    const QString pattern = QStringLiteral(":/images/icon%1.png");
    QIcon eager;
    for (const int size : {16, 32, 48, 64, 128})
        eager.addFile(pattern.arg(size), QSize(size, size));
    const QIcon lazy = LazyFileIcon({16, 32, 48, 64, 128}, pattern);
    QVERIFY(!lazy.isNull());
    QCOMPARE(lazy.availableSizes(), eager.availableSizes());
    QCOMPARE(lazy.availableSizes().size(), 5);
    for (const int size : {16, 24, 48, 128, 256})
        QCOMPARE(Drawn(lazy, size, 1.0, QIcon::Normal), Drawn(eager, size, 1.0, QIcon::Normal));
    QCOMPARE(Drawn(lazy, 32, 1.0, QIcon::Disabled), Drawn(eager, 32, 1.0, QIcon::Disabled));
    QVERIFY(LazyFileIcon({16, 32}, QStringLiteral(":/images/no-such-icon%1.png")).isNull());
}

QTEST_MAIN(TestLazyIcon)
#include "tst_lazyicon.moc"
