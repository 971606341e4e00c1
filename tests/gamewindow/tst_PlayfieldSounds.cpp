// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamewindow/uPlayfield.h"
#include "media/uDesigns.h"
#include "media/uDrawSurface.h"
#include "media/uSoundCatalogue.h"
#include "play/faketurnhost.h"
#include "play/uRandom.h"
#include "play/uTTurnEngine.h"
#include "storage/uTMainApplication.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

// Every catalogue name is loaded; nothing plays for longer than the call,
// so a shake or roll waiting for its sample ends at the next frame.
class TRecordingSoundLayer final : public ISoundLayer {
public:
    // Holds a reference to the rig's Played list, so the list must outlive the layer; in
    // TPlayfieldRig, Played is declared before Sounds, so it is built first and destroyed last.
    explicit TRecordingSoundLayer(QStringList &played) : m_Played(played) {}

    bool IsOpen() const override { return true; }
    // Returns -1 for every addition, so only the names taken from the catalogue at construction
    // can ever be found or played.
    int Add(const QString &, const QString &) override { return -1; }
    int Count() const override { return static_cast<int>(m_Names.size()); }
    QString Name(int index) const override { return m_Names.value(index); }
    // QStringList::indexOf with a regular expression needs an exact match, and the escaped name is
    // taken literally; so "klickdice" finds "KlickDice", but a part of a name finds nothing.
    int IndexOf(const QString &name) const override { return m_Names.indexOf(QRegularExpression(QRegularExpression::escape(name), QRegularExpression::CaseInsensitiveOption)); }
    int LengthMs(int) const override { return 0; }
    // Records the sample's name and marks a waiting call with " (to its end)"; the data rows match
    // that suffix literally with escaped brackets.
    void Play(int index, bool wait) override { m_Played << Name(index) + (wait ? QStringLiteral(" (to its end)") : QString()); }
    void Stop(int) override {}
    void StopAll() override {}
    bool Playing(int) const override { return false; }

private:
    // Filled once from the catalogue, so Count, Name and IndexOf all see the same list for the
    // layer's whole life.
    QStringList m_Names = TSoundCatalogue::Names();
    QStringList &m_Played;
};

constexpr int SurfaceWidth = 400;
constexpr int SurfaceHeight = 300;

// Member order matters: Settings and Played come before Sounds, which uses both, and Engine comes
// before Playfield, which refers to it; Playfield is destroyed first, being declared last.
struct TPlayfieldRig {
    QStringList Played;
    FakeTurnHost Host;
    TMainApplication Settings;
    TDrawSurface Surface;
    TDesigns Designs;
    TSoundCatalogue Sounds{Settings, std::make_unique<TRecordingSoundLayer>(Played)};
    std::unique_ptr<TTurnEngine> Engine;
    std::unique_ptr<TPlayfield> Playfield;

    explicit TPlayfieldRig(int animateCup)
    {
        Settings.SetSound(0);
        Settings.SetAnimateCup(animateCup);
        Surface.resize(SurfaceWidth, SurfaceHeight);
        QList<TPlayer> players(2);
        players[0].SetName(QStringLiteral("Anna"));
        players[1].SetName(QStringLiteral("Bert"));
        TTavolexSettings rules;
        rules.SetGameCount(2);  // several columns: another player's sheet can be viewed
        rules.SetDiceCount(3);
        Engine = std::make_unique<TTurnEngine>(Host, rules, players);
        Engine->SetTableSize(SurfaceWidth, SurfaceHeight);
        Engine->StartGame();
        Playfield = std::make_unique<TPlayfield>(*Engine, Surface, Designs, Sounds, Settings);
    }

    // Presses at x 20, ten pixels above the bottom edge of the 400×300 surface, inside the band
    // along the bottom that the tests treat as the cup.
    void ClickCupBand(bool left = true) { Playfield->MouseDown(left, 20, SurfaceHeight - 10); }

    // A throw to its end, with the samples it played forgotten. Without
    // sound the dice roll their whole paths and lie apart.
    void ThrowToRest()
    {
        // Saves the sound setting and restores it at the end, so the click under test runs with
        // the rig's own setting.
        const int sound = Settings.Sound();
        Settings.SetSound(1);
        ClickCupBand();
        // Ticks the frame timer at most 100 times and stops as soon as the dice lie; the QCOMPARE
        // after it fails the row if they never come to rest.
        for (int i = 0; i < 100 && Engine->Phase() != TurnPhase::Lying; ++i)
            Playfield->DXTimerMainTimer();
        QCOMPARE(Engine->Phase(), TurnPhase::Lying);
        Playfield->DXTimerMainTimer();
        Settings.SetSound(sound);
        // Drops the samples of the set-up throw so that only the tested click's samples are
        // compared.
        Played.clear();
    }

    void ClickDie(int die, bool left = true)
    {
        // Reads the die's position from the engine and presses on it, with the left or the right
        // button.
        const TDice &d = Engine->Dice()[static_cast<std::size_t>(die)];
        Playfield->MouseDown(left, d.X(), d.Y());
    }
};

// The state a row sets up before its click, and the click itself; the switches in
// clicksPlayTheirSamples map each value to its steps.
enum class Before { TurnStart, DiceLying, AllHeld, Rolling, ViewingOther, LastThrowUsed };
enum class Click { LyingDie, CupBand, Right };

}  // namespace

// QTest columns of these enum types need them registered as metatypes.
Q_DECLARE_METATYPE(Before)
Q_DECLARE_METATYPE(Click)

class TestPlayfieldSounds : public QObject {
    Q_OBJECT
private slots:
    // Reseeds before every row, so each row throws the same dice and lands them in the same
    // places.
    void init() { RandSeed(5); }
    void clicksPlayTheirSamples_data();
    void clicksPlayTheirSamples();
};

void TestPlayfieldSounds::clicksPlayTheirSamples_data()
{
    QTest::addColumn<int>("animateCup");
    QTest::addColumn<Before>("before");
    QTest::addColumn<Click>("click");
    QTest::addColumn<QString>("played");  // the samples, joined by ", ", as a pattern
    // Each pattern must match the whole joined list (it is anchored below); an empty pattern
    // therefore means no sample at all was played.
    QTest::newRow("lying die: KlickDice") << 3 << Before::DiceLying << Click::LyingDie << "KlickDice";
    QTest::newRow("held die released: KlickDice") << 3 << Before::AllHeld << Click::LyingDie << "KlickDice";
    QTest::newRow("cup band, all dice held: silent") << 3 << Before::AllHeld << Click::CupBand << "";
    QTest::newRow("cup band, viewing another player: silent") << 3 << Before::ViewingOther << Click::CupBand << "";
    QTest::newRow("cup band while rolling: False_Game") << 3 << Before::Rolling << Click::CupBand << "False_Game";
    QTest::newRow("cup band, no throw left: False_Game") << 3 << Before::LastThrowUsed << Click::CupBand << "False_Game";
    QTest::newRow("right click before the throw: False_Game") << 3 << Before::TurnStart << Click::Right << "False_Game";
    QTest::newRow("right click on a die: False_Game") << 3 << Before::DiceLying << Click::Right << "False_Game";
    // With animateCup 3 the cup click plays one sample at once; the rows with animateCup 2 expect
    // shake samples instead.
    QTest::newRow("no cup animation: roll at once") << 3 << Before::TurnStart << Click::CupBand << "5wk[as]0[1-3]";
    QTest::newRow("first throw: shake, no IN") << 2 << Before::TurnStart << Click::CupBand << "5w(0[1-9]|1[0-2])";
    // Two samples in order: the first one played with wait set, then a shake.
    QTest::newRow("second throw: IN to its end, then shake") << 2 << Before::DiceLying << Click::CupBand
                                                            << "5w[dk]r0[1-3] \\(to its end\\), 5w(0[1-9]|1[0-2])";
}

void TestPlayfieldSounds::clicksPlayTheirSamples()
{
    QFETCH(int, animateCup);
    QFETCH(Before, before);
    QFETCH(Click, click);
    QFETCH(QString, played);
    // A fresh rig per row, so no state carries over from one row to the next.
    TPlayfieldRig rig(animateCup);
    switch (before) {
    case Before::TurnStart:
        break;
    case Before::DiceLying:
        rig.ThrowToRest();
        break;
    case Before::AllHeld:
        rig.ThrowToRest();
        // Each toggle must succeed, so every die is held before the click.
        for (int die = 0; die < TTurnEngine::DiceInGame; ++die)
            QVERIFY(rig.Engine->ToggleHold(die));
        break;
    case Before::Rolling:
        rig.ClickCupBand();
        // The first click starts the roll, and its samples are dropped, so only the second click,
        // made while the dice still roll, is judged.
        rig.Played.clear();
        QCOMPARE(rig.Engine->Phase(), TurnPhase::Rolling);
        break;
    case Before::ViewingOther:
        // Views the second player's sheet, which is only possible because the rules set two games.
        rig.Engine->ViewPlayer(1);
        QCOMPARE(rig.Engine->Phase(), TurnPhase::Viewing);
        break;
    case Before::LastThrowUsed:
        // Throws as many times as the rules' DiceCount (3 here) and then requires that no throw is
        // left.
        for (int i = 0; i < rig.Engine->Rules().DiceCount(); ++i)
            rig.ThrowToRest();
        QCOMPARE(rig.Engine->ThrowsLeft(), 0);
        break;
    }
    switch (click) {
    case Click::LyingDie: rig.ClickDie(0); break;
    case Click::CupBand: rig.ClickCupBand(); break;
    case Click::Right: rig.ClickDie(0, false); break;
    }
    const QString joined = rig.Played.join(QStringLiteral(", "));
    // anchoredPattern forces a whole-string match; on failure the played list is printed, e.g. "A
    // (to its end), B" for two samples.
    QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(played)).match(joined).hasMatch(), qPrintable(joined));
}

QTEST_MAIN(TestPlayfieldSounds)
#include "tst_PlayfieldSounds.moc"
