// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MediaFixtures.h"

#include "media/uSoundCatalogue.h"
#include "play/uRandom.h"
#include "storage/uTMainApplication.h"

#include <QtTest>

#include <memory>

using namespace MediaFixtures;

namespace {

// Length in milliseconds of every wave written here; LengthMs must report it exactly, and the
// waiting tests measure elapsed time in multiples of it.
constexpr int SampleMs = 50;

}  // namespace

// All tests share m_Full, a folder with one short wave for each catalogue name, which
// FullCatalogue loads once; tests that need missing files build their own catalogue from a partial
// folder.
class TestSoundCatalogue : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_Full.isValid());
        // Every name gets a short file; "KlickDice" is stored in other letter case.
        for (const QString &name : TSoundCatalogue::Names()) {
            // Both the name and the extension of this file differ in case from the catalogue name,
            // so loading must match file names without regard to case; lookupIgnoresLetterCase
            // still expects all 166 to load.
            const QString file = name == "KlickDice" ? QString("KLICKDICE.WAV") : name + ".wav";
            QVERIFY(WriteWave(m_Full.filePath(file), SampleMs));
        }
    }

    void init()
    {
        // Fresh settings for each test undo the SetSound calls of soundOffSelectsAndPlaysNothing;
        // the shared catalogue was built on m_Settings, and the tests expect it to follow changes
        // made to that object.
        m_Settings = TMainApplication();
        // A fixed seed makes the random choices of SelectSound the same in every run.
        RandSeed(7);
    }

    // The indices trace the load order: 60 shake names (five dice counts, twelve variants each) at
    // 0 to 59, 90 throw names at 60 to 149, then 16 single samples at 150 to 165.
    void namesInLoadOrder_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::newRow("first shake sample") << 0 << "1w01";
        QTest::newRow("two-digit shake variant") << 11 << "1w12";
        QTest::newRow("last shake sample") << 59 << "5w12";
        QTest::newRow("first throw family") << 60 << "1wda01";
        QTest::newRow("wdr family") << 75 << "1wdr01";
        QTest::newRow("last throw family") << 149 << "5wks03";
        QTest::newRow("first single sample") << 150 << "hit1";
        QTest::newRow("KlickDice") << 158 << "KlickDice";
        QTest::newRow("last sample") << 165 << "Wait";
    }
    void namesInLoadOrder()
    {
        QFETCH(int, index);
        QFETCH(QString, name);
        const QStringList names = TSoundCatalogue::Names();
        QCOMPARE(names.size(), 166);
        QCOMPARE(names.at(index), name);
        // A set as large as the list proves that no name repeats, so IndexOf has exactly one
        // answer for each name.
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 166);
    }

    // The game's sounds follow the throw samples in their own order, so the
    // sixteen named samples load as they always did.
    void gameSoundsNameTheSinglesInLoadOrder()
    {
        const QStringList names = TSoundCatalogue::Names();
        // Each TGameSound value s names the sample at 150 + s, so the enumeration's order must
        // match the load order of the single samples.
        for (int s = 0; s < GameSoundCount; ++s)
            QCOMPARE(TSoundCatalogue::SoundName(static_cast<TGameSound>(s)), names.at(150 + s));
        QCOMPARE(TSoundCatalogue::SoundName(HitSound(7)), QStringLiteral("hit7"));
    }

    void missingFilesAreReportedByPathAndLeftOut()
    {
        QTemporaryDir partial;
        // Two real waves, one file that is not a wave, and every other name missing.
        QVERIFY(WriteWave(partial.filePath("1w02.wav"), SampleMs));
        QVERIFY(WriteWave(partial.filePath("Wait.wav"), SampleMs));
        QVERIFY(WriteFile(partial.filePath("hero.wav"), "kein Wave"));
        QStringList reported;
        TSoundCatalogue catalogue(m_Settings);
        // This folder is passed with a trailing slash and the others without one, so LoadSounds
        // must accept both; the callback gets one text for each file it could not load.
        catalogue.LoadSounds(partial.path() + "/", [&](const QString &text) { reported << text; });

        // Only the two good files load, packed into indices 0 and 1 in load order with no gaps for
        // the missing names.
        QCOMPARE(catalogue.Layer().Count(), 2);
        QCOMPARE(catalogue.Layer().Name(0), QString("1w02"));
        QCOMPARE(catalogue.Layer().Name(1), QString("Wait"));
        // 164 = 166 − 2: each missing name and the unreadable hero.wav is reported once, as the
        // full path the name would have, with a lower-case extension.
        QCOMPARE(reported.size(), 164);
        QCOMPARE(reported.first(), partial.filePath("1w01.wav"));
        QVERIFY(reported.contains(partial.filePath("KlickDice.wav")));
        QCOMPARE(reported.filter("hero.wav"), QStringList{partial.filePath("hero.wav")});
    }

    void lookupIgnoresLetterCase()
    {
        TSoundCatalogue catalogue(m_Settings);
        catalogue.LoadSounds(m_Full.path(), {});
        QCOMPARE(catalogue.Layer().Count(), 166);
        ISoundLayer &layer = catalogue.Layer();
        // IndexOf compares without regard to letter case; a name outside the catalogue gives -1.
        QCOMPARE(layer.IndexOf("wait"), 165);
        QCOMPARE(layer.IndexOf("KLICKDICE"), 158);
        QCOMPARE(layer.IndexOf("hit8"), -1);

        // With the fourth argument false the sample starts; with it true the same sample, named in
        // other case, stops, as the check after each call shows.
        catalogue.PlaySound("wait", 0, false, false);
        QVERIFY(layer.Playing(165));
        catalogue.PlaySound("WAIT", 0, false, true);
        QVERIFY(!layer.Playing(165));
        // A name with no loaded sample plays nothing and returns at once, even though waiting was
        // asked for.
        catalogue.PlaySound("hit8", 0, true, false);  // absent: silent, no wait
    }

    // n is the number of dice in the cup: two held leave three.
    void selectSoundChoosesFromTheFamilyOfTheDiceInTheCup_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<int>("diceInCup");
        QTest::addColumn<QString>("pattern");
        // The digit at the start of each name is the number of dice in the cup; shaking picks from
        // twelve variants, falling back in picks from the dr and kr families, and rolling from ka
        // and ks, three variants each.
        QTest::newRow("shake, two held") << "SHAKE" << 3 << "^3w(0[1-9]|1[0-2])$";
        QTest::newRow("fall back in, one held") << "IN" << 4 << "^4w(dr|kr)0[1-3]$";
        QTest::newRow("roll, none held") << "ROLL" << 5 << "^5w(ka|ks)0[1-3]$";
        QTest::newRow("roll, one die") << "ROLL" << 1 << "^1w(ka|ks)0[1-3]$";
        // An unknown event or an empty cup falls back to index 0, which with the full folder is
        // 1w01.
        QTest::newRow("unknown event takes the first sample") << "BANG" << 5 << "^1w01$";
        QTest::newRow("no dice in the cup takes the first sample") << "SHAKE" << 0 << "^1w01$";
    }
    void selectSoundChoosesFromTheFamilyOfTheDiceInTheCup()
    {
        QFETCH(QString, event);
        QFETCH(int, diceInCup);
        QFETCH(QString, pattern);
        TSoundCatalogue &catalogue = FullCatalogue();
        const QRegularExpression expected(pattern);
        QSet<QString> seen;
        for (int i = 0; i < 60; ++i) {
            // Cleared before each try, because SelectSound keeps a selection that is already set.
            catalogue.SetSelectedSound(-1);
            catalogue.SelectSound(event, diceInCup);
            const QString name = catalogue.Layer().Name(catalogue.SelectedSound());
            QVERIFY2(expected.match(name).hasMatch(), qPrintable(name));
            seen << name;
        }
        // Sixty seeded rolls must reach all six roll names, so the choice covers both families and
        // every variant.
        QVERIFY(event != "ROLL" || seen.size() == 6);  // both coins, all three variants
    }

    void selectSoundKeepsARunningSelection()
    {
        TSoundCatalogue &catalogue = FullCatalogue();
        catalogue.SetSelectedSound(42);
        catalogue.SelectSound("ROLL", 5);
        QCOMPARE(catalogue.SelectedSound(), 42);
    }

    void absentNameSelectsTheFirstSample()
    {
        QTemporaryDir partial;
        QVERIFY(WriteWave(partial.filePath("hit1.wav"), SampleMs));
        TSoundCatalogue catalogue(m_Settings);
        catalogue.LoadSounds(partial.path(), {});
        catalogue.SetSelectedSound(-1);
        catalogue.SelectSound("SHAKE", 5);
        // With no shake sample loaded the fallback is still index 0, which here is hit1, the only
        // sample.
        QCOMPARE(catalogue.SelectedSound(), 0);
    }

    // With nothing loaded nothing can be selected: shake and roll then run by frames.
    void emptyCatalogueSelectsNothing()
    {
        QTemporaryDir empty;
        TSoundCatalogue catalogue(m_Settings);
        catalogue.LoadSounds(empty.path(), {});
        catalogue.SetSelectedSound(-1);
        catalogue.SelectSound("ROLL", 5);
        QCOMPARE(catalogue.SelectedSound(), -1);
        QVERIFY(!catalogue.SelectedSoundPlaying());
    }

    void soundOffSelectsAndPlaysNothing()
    {
        TSoundCatalogue &catalogue = FullCatalogue();
        // SetSound(1) switches sound off, as the checks below show: selecting, playing by name and
        // playing the selection all do nothing, and playing the selection also clears it.
        m_Settings.SetSound(1);
        catalogue.SetSelectedSound(-1);
        catalogue.SelectSound("SHAKE", 5);
        QCOMPARE(catalogue.SelectedSound(), -1);

        catalogue.PlaySound("Wait", 0, false, false);
        QVERIFY(!catalogue.Layer().Playing(165));
        catalogue.SetSelectedSound(3);
        catalogue.PlaySelectedSound(false);
        QCOMPARE(catalogue.SelectedSound(), -1);
        QVERIFY(!catalogue.Layer().Playing(3));

        m_Settings.SetSound(0);
        catalogue.PlaySound("Wait", 0, false, false);
        QVERIFY(catalogue.Layer().Playing(165));
        catalogue.StopAllSounds();
        QVERIFY(!catalogue.Layer().Playing(165));
    }

    void stopEndsEveryOverlappingCopy()
    {
        ISoundLayer &layer = FullCatalogue().Layer();
        const int klick = layer.IndexOf("KlickDice");
        // Two overlapping copies of one sample; Stop must end both, not only the newest.
        layer.Play(klick, false);
        layer.Play(klick, false);
        QVERIFY(layer.Playing(klick));
        layer.Stop(klick);
        QVERIFY(!layer.Playing(klick));
    }

    // The splash and the game share one mixer: a layer's StopAll must leave
    // the samples of another layer playing.
    void stopAllEndsOnlyThisLayersSamples()
    {
        ISoundLayer &game = FullCatalogue().Layer();
        TSoundLayer splash;
        QVERIFY(splash.Add(QStringLiteral("intro"), m_Full.filePath(QStringLiteral("Wait.wav"))) >= 0);
        const int klick = game.IndexOf("KlickDice");
        const int wait = game.IndexOf("Wait");
        game.Play(klick, false);
        game.Play(klick, false);
        game.Play(wait, false);
        splash.Play(0, false);

        // StopAll ends both copies of KlickDice and the Wait sample in the game layer, but must
        // leave the splash layer's sample running.
        game.StopAll();
        QVERIFY(!game.Playing(klick));
        QVERIFY(!game.Playing(wait));
        QVERIFY(splash.Playing(0));
        splash.StopAll();
        QVERIFY(!splash.Playing(0));
    }

    // The silent driver still plays in real time, which the game's timing needs.
    void playingToTheEndTakesTheSamplesLength_data()
    {
        QTest::addColumn<int>("repeat");
        QTest::addColumn<int>("plays");
        QTest::newRow("once, waiting") << 0 << 1;
        // repeat counts the plays after the first, so repeat 2 plays three times and takes at
        // least 3 × 50 = 150 ms.
        QTest::newRow("repeat 2 plays three times") << 2 << 3;
    }
    void playingToTheEndTakesTheSamplesLength()
    {
        QFETCH(int, repeat);
        QFETCH(int, plays);
        TSoundCatalogue &catalogue = FullCatalogue();
        const int index = catalogue.Layer().IndexOf("choose");
        QCOMPARE(catalogue.Layer().LengthMs(index), SampleMs);
        QElapsedTimer clock;
        clock.start();
        // Because waiting is asked for, the call returns only after every play has ended, and the
        // sample is then no longer playing.
        catalogue.PlaySound("choose", repeat, true, false);
        QVERIFY2(clock.elapsed() >= plays * SampleMs, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!catalogue.Layer().Playing(index));
    }

    void playSelectedSoundDoesNotRestartAPlayingSample()
    {
        TSoundCatalogue &catalogue = FullCatalogue();
        catalogue.SetSelectedSound(catalogue.Layer().IndexOf("2w03"));
        catalogue.PlaySelectedSound(false);
        QVERIFY(catalogue.SelectedSoundPlaying());
        QElapsedTimer clock;
        clock.start();
        // A sample that is already playing is not restarted, so even with waiting asked for, the
        // call returns before one sample length has passed.
        catalogue.PlaySelectedSound(true);  // already playing: returns at once
        QVERIFY(clock.elapsed() < SampleMs);
        catalogue.StopAllSounds();
    }

    void cleanupTestCase() { m_Catalogue.reset(); }

private:
    TSoundCatalogue &FullCatalogue()
    {
        if (!m_Catalogue) {
            m_Catalogue = std::make_unique<TSoundCatalogue>(m_Settings);
            m_Catalogue->LoadSounds(m_Full.path(), {});
        }
        // Each call stops all samples first, so every test starts silent; the selection is not
        // reset here, which is why the tests set it themselves.
        m_Catalogue->StopAllSounds();
        return *m_Catalogue;
    }

    QTemporaryDir m_Full;
    TMainApplication m_Settings;
    std::unique_ptr<TSoundCatalogue> m_Catalogue;
};

QTEST_MAIN(TestSoundCatalogue)
#include "tst_SoundCatalogue.moc"
