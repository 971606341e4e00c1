// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamewindow/uFormQuintorGameMain.h"
#include "media/uDesigns.h"
#include "media/uSoundCatalogue.h"
#include "support/GameFolder.h"
#include "support/modalanswer.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

// A game window over a program folder whose Bin/ tree lacks or spoils files:
// whatever is wrong is said once, in one message, and no game is played blind.

namespace {

// The build's program folder with "/Bin" appended by string-literal concatenation; it is the tree
// every temporary program folder links to.
const QString RealBin = QStringLiteral(QUINTOR_PROGRAM_DIR "/Bin");

// The messages shown while a window is created, each answered at once.
struct TMessages {
    // Collected across all messages, so the tests can check that just one message was shown and
    // what it held.
    QStringList Texts;
    QStringList Files;
    int Count = 0;
    // Each dialog that the poll hands over is counted, its LabelMessage text and MemoFiles lines
    // are kept, and it is then accepted, so the window's construction goes on without a person.
    std::unique_ptr<QTimer> Poll = AnswerEvery<QDialog>([this](QDialog *modal) {
        ++Count;
        if (auto *label = modal->findChild<QLabel *>(QStringLiteral("LabelMessage")))
            Texts << label->text();
        if (auto *list = modal->findChild<QPlainTextEdit *>(QStringLiteral("MemoFiles")))
            Files << list->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        modal->done(QDialog::Accepted);
    });
};

// A program folder whose Bin/ links to the built tree, file by file, so
// that single files can be taken away or replaced.
struct TProgramFolder {
    QTemporaryDir Dir;
    // Dir is declared before Bin, so the temporary path already exists when Bin is built from it.
    QString Bin = Dir.path() + QStringLiteral("/Bin");

    TProgramFolder()
    {
        QDirIterator files(RealBin, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString source = files.next();
            // The path below the real Bin is kept, e.g. RealBin + "/Dices/r23.bmp" becomes Bin +
            // "/Dices/r23.bmp".
            const QString target = Bin + source.mid(RealBin.size());
            // Creates the subfolder first; QFile::link does not create missing parent folders.
            QDir().mkpath(QFileInfo(target).path());
            QFile::link(source, target);
        }
    }

    // Removes only the link, so the built tree stays whole for the other rows.
    void Remove(const QString &relative) const { QFile::remove(Bin + QLatin1Char('/') + relative); }
    void Replace(const QString &relative, const QByteArray &bytes) const
    {
        // The link is removed before writing; otherwise the write would go through the link into
        // the built tree.
        Remove(relative);
        QFile file(Bin + QLatin1Char('/') + relative);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    [[nodiscard]] QByteArray Original(const QString &relative) const
    {
        QFile file(RealBin + QLatin1Char('/') + relative);
        // Always reads the built tree, not the temporary folder; if the file cannot be read, the
        // result is empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// A wave header that promises a second of sound in front of four bytes.
QByteArray FakeWave()
{
    QByteArray wave = QByteArray::fromHex("52494646" "2c000000" "57415645" "666d7420" "10000000" "0100" "0100"
                                          "22560000" "44ac0000" "0200" "1000" "64617461" "44ac0000");
    return wave + QByteArray(4, '\x10');
}

using TDamage = std::function<void(TProgramFolder &)>;

}  // namespace

// A column of std::function type needs this metatype declaration.
Q_DECLARE_METATYPE(TDamage)

class TestProgramFiles : public QObject {
    Q_OBJECT

private slots:
    void damageIsReportedOnceAndNeverPlayedBlind_data()
    {
        QTest::addColumn<TDamage>("damage");
        QTest::addColumn<QStringList>("named");  // files the message lists, below Bin/
        QTest::addColumn<int>("listed");         // how many it lists
        QTest::addColumn<QString>("says");       // a sentence of the message
        QTest::addColumn<int>("annasDice");      // the set Anna's dice are drawn from
        QTest::addColumn<int>("bertsDice");

        // Nothing damaged: no message, Anna draws from set 0 and Bert from set 1.
        QTest::newRow("every file there") << TDamage([](TProgramFolder &) {}) << QStringList() << 0 << QString() << 0 << 1;
        // Without this red picture, Bert's dice set is the same object as Anna's set 0.
        QTest::newRow("red picture missing: red dice drawn white")
            << TDamage([](TProgramFolder &bin) { bin.Remove("Dices/r23.bmp"); }) << QStringList{"Dices/r23.bmp"} << 1
            << QString("Bert spielt in diesem Spiel mit weißen statt mit roten Würfeln.") << 0 << 0;
        // Only the first 60 bytes of the real picture are kept; that counts as missing, and Anna
        // then uses set 1 like Bert.
        QTest::newRow("truncated white picture counts as missing")
            << TDamage([](TProgramFolder &bin) { bin.Replace("Dices/w32.bmp", bin.Original("Dices/w32.bmp").left(60)); })
            << QStringList{"Dices/w32.bmp"} << 1 << QString("Anna spielt in diesem Spiel mit roten statt mit weißen Würfeln.")
            << 1 << 1;
        QTest::newRow("random bytes as a white picture")
            << TDamage([](TProgramFolder &bin) {
                   QByteArray noise("BM");
                   for (int i = 0; i < 3000; ++i)
                       noise.append(static_cast<char>((i * 7919) % 251));
                   bin.Replace("Dices/w10.bmp", noise);
               })
            << QStringList{"Dices/w10.bmp"} << 1 << QString("Anna spielt in diesem Spiel mit roten statt mit weißen Würfeln.")
            << 1 << 1;
        // Three samples spoiled in three ways: plain text, the real file cut to 30 bytes, and a
        // header with too little data behind it; the dice are untouched.
        QTest::newRow("damaged and fake samples")
            << TDamage([](TProgramFolder &bin) {
                   bin.Replace("Sounds/hero.wav", "kein Klang");
                   bin.Replace("Sounds/Wait.wav", bin.Original("Sounds/Wait.wav").left(30));
                   bin.Replace("Sounds/choose.wav", FakeWave());
               })
            << QStringList{"Sounds/hero.wav", "Sounds/Wait.wav", "Sounds/choose.wav"} << 3
            << QString("Ohne diese Klänge bleibt das Spiel an den betreffenden Stellen stumm.") << 0 << 1;
        // Without the folder, all 166 samples are listed; two of them are checked by name.
        QTest::newRow("sound folder missing")
            << TDamage([](TProgramFolder &bin) { QDir(bin.Bin + "/Sounds").removeRecursively(); })
            << QStringList{"Sounds/1w01.wav", "Sounds/Wait.wav"} << 166
            << QString("Ohne diese Klänge bleibt das Spiel an den betreffenden Stellen stumm.") << 0 << 1;
    }

    void damageIsReportedOnceAndNeverPlayedBlind()
    {
        QFETCH(TDamage, damage);
        QFETCH(QStringList, named);
        QFETCH(int, listed);
        QFETCH(QString, says);
        QFETCH(int, annasDice);
        QFETCH(int, bertsDice);
        TProgramFolder program;
        damage(program);
        const TGameFolder data;
        TMessages messages;
        // Every message raised while the window is being built is answered by the poll in
        // TMessages.
        TFormQuintorGameMain window(nullptr, data.Path, program.Dir.path());

        // Whatever is damaged, at most one message appears, and none when nothing is listed.
        QCOMPARE(messages.Count, listed > 0 ? 1 : 0);
        QCOMPARE(messages.Files.size(), listed);
        for (const QString &file : named)
            QVERIFY2(messages.Files.contains(program.Bin + QLatin1Char('/') + file), qPrintable(file));
        if (listed > 0) {
            QVERIFY2(messages.Texts.first().contains(says), qPrintable(messages.Texts.first()));
            QVERIFY(messages.Texts.first().contains(QStringLiteral("installieren Sie Quintor neu")));
        }
        // These damages never stop the game.
        QVERIFY(!window.Refused());
        const TDesigns &designs = *window.Designs();
        // Compares addresses: both sides must be the very same set object, not just equal
        // pictures.
        QCOMPARE(&designs.DiceSet(0), &designs.DiceSet(annasDice));
        QCOMPARE(&designs.DiceSet(1), &designs.DiceSet(bertsDice));
        for (int slot = 0; slot < TDesigns::DiceSlots; ++slot)
            QVERIFY(designs.DiceSet(0).Picture(slot) && designs.DiceSet(1).Picture(slot));
    }

    // The pictures for screens of double density lie beside the dice and in
    // the window pictures, each twice its picture's size; a damaged or
    // missing one is no problem to report: that die is drawn as before.
    void densePicturesLoadBesideEachPicture_data()
    {
        QTest::addColumn<QString>("damaged");
        // Both damage rows name the same file; the data tag decides below whether it is spoiled or
        // removed.
        QTest::newRow("all there") << QString();
        QTest::newRow("one damaged") << QStringLiteral("Dices/w10@2x.png");
        QTest::newRow("one missing") << QStringLiteral("Dices/w10@2x.png");
    }
    void densePicturesLoadBesideEachPicture()
    {
        QFETCH(QString, damaged);
        TProgramFolder program;
        if (QString(QTest::currentDataTag()) == QLatin1String("one damaged"))
            program.Replace(damaged, "\x89PNG broken");
        else if (!damaged.isEmpty())
            program.Remove(damaged);
        TDesigns designs;
        designs.SetDense(true);
        designs.LoadDiceImages(program.Bin + QStringLiteral("/Dices"));
        designs.LoadFixedPictures();
        // Damaged or missing dense pictures add nothing to the reported problems.
        QVERIFY2(designs.DiceProblems().isEmpty(), qPrintable(designs.DiceProblems().join(QLatin1Char(' '))));
        // A dense source must exist and be exactly twice its picture's size, e.g. a 32×32 picture
        // needs a 64×64 source.
        const auto dense = [](const TPictureList &list, int index) {
            const QImage *picture = list.Picture(index);
            const QImage *source = list.Source(index, 2.0);
            return picture && source && source->size() == picture->size() * 2;
        };
        // All six sets and every slot must have dense sources; only type 0, slot 0 may lack one,
        // and only in the damaged and missing rows.
        for (int type = 0; type < 6; ++type)
            for (int slot = 0; slot < TDesigns::DiceSlots; ++slot)
                QCOMPARE(dense(designs.DiceSet(type), slot), damaged.isEmpty() || type != 0 || slot != 0);
        for (int index = 0; index < 2; ++index)
            QVERIFY(dense(designs.Cups(), index));
        for (int index = 0; index < 5; ++index)
            QVERIFY(dense(designs.HoldMarks(), index));

        // Without being asked for, none is decoded.
        TDesigns single;
        single.LoadDiceImages(program.Bin + QStringLiteral("/Dices"));
        // Without SetDense, asking for density 2.0 hands back the plain picture itself, the same
        // pointer.
        QCOMPARE(single.DiceSet(1).Source(5, 2.0), single.DiceSet(1).Picture(5));
    }

    // Without Bin/ there is nothing to draw the dice with: one message, and
    // the game does not begin, so nothing is recorded.
    void missingBinFolderIsOneMessageAndNoGame()
    {
        // An empty temporary folder, so there is no Bin at all.
        const QTemporaryDir program;
        const TGameFolder data;
        TMessages messages;
        TFormQuintorGameMain window(nullptr, data.Path, program.path());
        QCOMPARE(messages.Count, 1);
        // Lists all 166 samples plus every slot of all six dice sets.
        QCOMPARE(messages.Files.size(), 166 + 6 * TDesigns::DiceSlots);
        QVERIFY(messages.Texts.first().contains(QStringLiteral("Ohne Würfelbilder kann das Spiel nicht beginnen.")));
        QVERIFY(messages.Texts.first().contains(QStringLiteral("installieren Sie Quintor neu")));
        QVERIFY(window.Refused());
        // exec returns ResultClosed without showing the window, and no second message appears.
        QCOMPARE(window.exec(), TFormQuintorGameMain::ResultClosed);
        QVERIFY(!window.isVisible());
        QCOMPARE(messages.Count, 1);
        // The refused game leaves no statistics in the data folder.
        QVERIFY(!QFile::exists(data.Path + QStringLiteral("Stats.ini")));
    }
};

QTEST_MAIN(TestProgramFiles)
#include "tst_ProgramFiles.moc"
