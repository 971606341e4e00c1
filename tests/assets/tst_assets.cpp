// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads back everything the asset generator put beside the program and into
// the window resources, through the loaders the game uses.

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

namespace {

// Every path below is built from this folder, which is fixed when the test is compiled.
const QString kProgramDir = QStringLiteral(QUINTOR_PROGRAM_DIR);

// For example, "Sounds/hit1.wav" becomes "<program folder>/Bin/Sounds/hit1.wav".
QString BinPath(const QString &relative) { return kProgramDir + QStringLiteral("/Bin/") + relative; }

// The catalogue names as the game builds them.
QStringList CatalogueNames()
{
    QStringList names;
    // Pads to two digits: asprintf("%2d", 7) gives " 7" and the blank becomes "0", so "07"; 12
    // stays "12".
    const auto two = [](int v) { return QString::asprintf("%2d", v).replace(QLatin1Char(' '), QLatin1Char('0')); };
    // Cup shakes: 5 cup sizes with 12 variants each make 60 names, "1w01" to "5w12".
    for (int n = 1; n <= 5; ++n)
        for (int v = 1; v <= 12; ++v)
            names << QString::number(n) + QStringLiteral("w") + two(v);
    // Family names combine the die count, the family and a variant digit. For example, 2, "wds0"
    // and 3 give "2wds03". That makes 6 × 5 × 3 = 90 names.
    for (const char *family : {"wda0", "wdr0", "wds0", "wka0", "wkr0", "wks0"})
        for (int n = 1; n <= 5; ++n)
            for (int v = 1; v <= 3; ++v)
                names << QString::number(n) + QLatin1String(family) + QString::number(v);
    for (int k = 1; k <= 7; ++k)
        names << QStringLiteral("hit%1").arg(k);
    // The 60 shakes, 90 family names, 7 cheers and these 9 single names add up to 166.
    names << QStringLiteral("strike") << QStringLiteral("KlickDice") << QStringLiteral("choose") << QStringLiteral("cancel")
          << QStringLiteral("hero") << QStringLiteral("False_Game") << QStringLiteral("False_Set") << QStringLiteral("Boni")
          << QStringLiteral("Wait");
    return names;
}

QStringList AllSoundNames()
{
    QStringList names = CatalogueNames();
    // The jingle is not in the catalogue, so the full list has 167 names.
    names << QStringLiteral("intro");
    return names;
}

QString SoundFile(const QString &name)
{
    // Only the jingle is looked up with an upper-case extension. On a case-sensitive file system
    // the spelling must match exactly.
    return BinPath(name == QLatin1String("intro") ? QStringLiteral("Sounds/intro.WAV") : QStringLiteral("Sounds/") + name + QStringLiteral(".wav"));
}

// A parsed WAV file. The error text is empty when parsing succeeded. The fields stay 0 when no
// "fmt " chunk was seen, and samples is empty when no "data" chunk was seen.
struct Wave
{
    QString error;
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> samples;

    // Divides the count of 16-bit samples by the rate. This is the duration only for mono, which
    // the sample test checks. For example, 11025 samples at 22050 Hz give 0.5 s.
    [[nodiscard]] double Seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0.0; }
    [[nodiscard]] int Peak() const
    {
        int peak = 0;
        for (std::int16_t s : samples)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak;
    }
    // Root mean square of all samples, used as a measure of loudness. It is 0 for an empty file
    // instead of dividing by zero.
    [[nodiscard]] double Rms() const
    {
        double sum = 0.0;
        for (std::int16_t s : samples)
            sum += static_cast<double>(s) * s;
        return samples.empty() ? 0.0 : std::sqrt(sum / samples.size());
    }
};

// A Wave that holds only an error, with every number zeroed.
Wave Broken(const QString &error)
{
    Wave w;
    w.error = error;
    return w;
}

// Reads `bytes` bytes at `at` as an unsigned little-endian number, taking the last byte first. For
// example, the bytes 0x44 0xAC give 0xAC44 = 44100.
quint32 Little(const QByteArray &b, qsizetype at, int bytes)
{
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<quint8>(b.at(at + i));
    return v;
}

// Walks the RIFF chunks rather than trusting a fixed 44-byte header.
Wave ReadWave(const QString &path)
{
    Wave w;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Broken(QStringLiteral("missing"));
    const QByteArray b = f.readAll();
    // A RIFF file starts with "RIFF", a 4-byte size, then the form type at offset 8.
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE")
        return Broken(QStringLiteral("not RIFF/WAVE"));
    // The size field counts every byte after the first 8. For example, a 1000-byte file must store
    // 992.
    if (Little(b, 4, 4) + 8 != static_cast<quint32>(b.size()))
        return Broken(QStringLiteral("RIFF size does not match the file"));
    // Each chunk is a 4-byte id, a 4-byte little-endian size and the body. The loop stops when
    // fewer than 8 bytes remain for another header.
    for (qsizetype at = 12; at + 8 <= b.size();) {
        const QByteArray id = b.mid(at, 4);
        const qsizetype size = Little(b, at + 4, 4);
        if (at + 8 + size > b.size())
            return Broken(QStringLiteral("chunk runs past the end"));
        // Offsets inside the "fmt " body: format tag at 0, channels at 2, sample rate at 4, bits
        // per sample at 14. Each is shifted here by the 8-byte chunk header.
        if (id == "fmt ") {
            w.format = static_cast<int>(Little(b, at + 8, 2));
            w.channels = static_cast<int>(Little(b, at + 10, 2));
            w.rate = static_cast<int>(Little(b, at + 12, 4));
            w.bits = static_cast<int>(Little(b, at + 22, 2));
        } else if (id == "data") {
            // Reads the body as signed 16-bit pairs whatever `bits` says. An odd last byte is
            // skipped by the `i + 1 < size` test.
            for (qsizetype i = 0; i + 1 < size; i += 2)
                w.samples.push_back(static_cast<std::int16_t>(Little(b, at + 8 + i, 2)));
        }
        // Chunk bodies are padded to an even length. For example, a body of 3 bytes moves `at` by
        // 8 + 3 + 1 = 12.
        at += 8 + size + (size & 1);
    }
    // A file with neither a "data" chunk nor any sample counts as broken, so callers may use
    // samples.front() and back() only when the error is empty.
    if (w.samples.empty())
        w.error = QStringLiteral("no samples");
    return w;
}

// Returns an empty array when the file cannot be opened. Two missing files then hash alike and
// count once in a QSet, which makes the distinctness tests fail.
QByteArray FileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
}

// Relative path -> content hash of every file below root.
std::map<QString, QByteArray> Tree(const QString &root)
{
    // Keys are paths relative to root, and std::map keeps them sorted, so two trees compare equal
    // only with the same paths and the same hash for each.
    std::map<QString, QByteArray> tree;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        tree[QDir(root).relativeFilePath(path)] = FileHash(path);
    }
    return tree;
}

QProcess *StartGenerator(const QString &programDir, const QString &resourceDir, QObject *parent)
{
    // The process belongs to `parent` and is only started here. Callers must wait for it
    // themselves.
    auto *p = new QProcess(parent);
    p->start(QStringLiteral(QUINTOR_ASSETGEN),
             {QStringLiteral("--program-dir"), programDir, QStringLiteral("--resource-dir"), resourceDir});
    return p;
}

// Key-coloured pixels that cannot be reached from the border through other
// key-coloured pixels lie inside the picture and would be punched out.
int EnclosedKeyPixels(const QImage &image, QRgb key)
{
    const int w = image.width();
    const int h = image.height();
    // One mark per pixel, indexed y * w + x, set for each key-coloured pixel reachable from the
    // border.
    std::vector<char> seen(static_cast<std::size_t>(w * h), 0);
    std::vector<QPoint> todo;
    // Only the RGB bits are compared, so a key pixel with a different alpha still counts as key.
    const auto isKey = [&](int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) == (key & 0xFFFFFF); };
    // Every border pixel is a seed. With a zero width or height the seeds fall outside and are
    // dropped by the bounds check below.
    for (int x = 0; x < w; ++x)
        todo.insert(todo.end(), {QPoint(x, 0), QPoint(x, h - 1)});
    for (int y = 0; y < h; ++y)
        todo.insert(todo.end(), {QPoint(0, y), QPoint(w - 1, y)});
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        if (p.x() < 0 || p.y() < 0 || p.x() >= w || p.y() >= h)
            continue;
        char &mark = seen[static_cast<std::size_t>(p.y() * w + p.x())];
        // The fill stops at any pixel of another colour and at pixels already marked, so each
        // pixel spreads at most once.
        if (mark || !isKey(p.x(), p.y()))
            continue;
        mark = 1;
        // Four-way neighbours only, so key pixels that touch diagonally are not joined.
        todo.insert(todo.end(), {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)});
    }
    // For example, a one-pixel key hole inside a ring of pip colour is never reached from the
    // border and counts 1.
    int enclosed = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            enclosed += isKey(x, y) && !seen[static_cast<std::size_t>(y * w + x)];
    return enclosed;
}

double Coverage(const QImage &image, QRgb key)
{
    // Share of pixels whose RGB differs from the key. For example, 2300 such pixels on a 64×64 die
    // give 2300 / 4096 ≈ 0.56.
    int covered = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            covered += (image.pixel(x, y) & 0xFFFFFF) != (key & 0xFFFFFF);
    return static_cast<double>(covered) / (image.width() * image.height());
}

double LuminanceSpread(const QImage &image)
{
    double sum = 0, sq = 0;
    int n = 0;
    // Samples every 7th pixel in both directions. A 1920×1080 picture gives 275 × 155 = 42625
    // samples.
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7) {
            const double l = qGray(image.pixel(x, y));
            sum += l;
            sq += l * l;
            ++n;
        }
    // Standard deviation as the square root of the mean of squares minus the squared mean. A
    // single flat colour gives 0.
    const double mean = sum / n;
    return std::sqrt(sq / n - mean * mean);
}

} // namespace

class TestAssets : public QObject
{
    Q_OBJECT

private slots:
    void everySampleIsCleanSixteenBitPcm();
    void everySampleLoadsThroughTheMixer();
    void samplesLastAsLongAsTheirMoment_data();
    void samplesLastAsLongAsTheirMoment();
    void moreDiceInTheCupSoundDenser();
    void theTwelveShakesOfACupAllDiffer();
    void eachFiveOfAKindCheersLongerThanTheLast();

    void everyDieLiesOnAUniformKeyThatNeverAppearsInside();
    void variantsOfAFaceAreDifferentViews();
    void backgroundsAreTexturesForAFullHdPlayfield_data();
    void backgroundsAreTexturesForAFullHdPlayfield();
    void printSheetsAreA4AtPrintResolution_data();
    void printSheetsAreA4AtPrintResolution();
    void windowPicturesHaveTheirSizesAndKeys_data();
    void windowPicturesHaveTheirSizesAndKeys();
    void helpHasAPageForEveryContextNumber_data();
    void helpHasAPageForEveryContextNumber();

    void generatorWritesTheSameBytesEveryRun();
    void generatorReportsAFolderItCannotCreate();
};

void TestAssets::everySampleIsCleanSixteenBitPcm()
{
    const QStringList names = AllSoundNames();
    // 60 shakes, 90 family sounds, 7 cheers, 9 single sounds and the jingle.
    QCOMPARE(names.size(), 167);
    for (const QString &name : names) {
        const Wave w = ReadWave(SoundFile(name));
        QVERIFY2(w.error.isEmpty(), qPrintable(name + QStringLiteral(": ") + w.error));
        // Format tag 1 is uncompressed PCM. The files must be mono with 16-bit samples.
        QVERIFY2(w.format == 1 && w.bits == 16 && w.channels == 1, qPrintable(name));
        QVERIFY2(w.rate == 22050 || w.rate == 44100, qPrintable(name));
        // Headroom of about 1 dB, so that overlapping copies in the mixer clip less.
        QVERIFY2(w.Peak() < 29500, qPrintable(name + QStringLiteral(" too close to full scale")));
        // The error check above has already passed, so samples is not empty and front() and back()
        // below are valid.
        QVERIFY2(w.Peak() > 3000, qPrintable(name + QStringLiteral(" is (nearly) silent")));
        // Starting or stopping away from zero is heard as a click.
        QVERIFY2(std::abs(w.samples.front()) < 300 && std::abs(w.samples.back()) < 300, qPrintable(name + QStringLiteral(" clicks")));
    }
}

void TestAssets::everySampleLoadsThroughTheMixer()
{
    // Audio is opened fresh for this test and closed at its end, so the other tests run without
    // SDL.
    QVERIFY(SDL_Init(SDL_INIT_AUDIO) == 0);
    // Mono 16-bit output at 22050 Hz with a 1024-sample buffer.
    QVERIFY(Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024) == 0);
    for (const QString &name : AllSoundNames()) {
        Mix_Chunk *chunk = Mix_LoadWAV(qPrintable(SoundFile(name)));
        // A null chunk fails here before its length is read. The mixer's own error text names the
        // cause.
        QVERIFY2(chunk != nullptr && chunk->alen > 0, qPrintable(name + QStringLiteral(": ") + QString::fromUtf8(Mix_GetError())));
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_Quit();
}

void TestAssets::samplesLastAsLongAsTheirMoment_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<double>("shortest");
    QTest::addColumn<double>("longest");
    // The cup shakes and the dice roll exactly as long as these play.
    QTest::newRow("cup shaken") << QStringLiteral("^[1-5]w\\d\\d$") << 0.6 << 1.2;
    // Matches the "wda0", "wds0", "wka0" and "wks0" families, for example "3wks02".
    QTest::newRow("dice rolling out") << QStringLiteral("^[1-5]w[dk][as]0[1-3]$") << 0.7 << 1.4;
    // Matches the "wdr0" and "wkr0" families.
    QTest::newRow("dice dropped into the cup") << QStringLiteral("^[1-5]w[dk]r0[1-3]$") << 0.3 << 0.6;
    QTest::newRow("short feedback") << QStringLiteral("^(KlickDice|choose|strike|False_Game|False_Set)$") << 0.05 << 0.6;
    QTest::newRow("bonus and cancel") << QStringLiteral("^(Boni|cancel)$") << 0.3 << 1.6;
    QTest::newRow("cheers") << QStringLiteral("^hit[1-7]$") << 0.6 << 3.0;
    QTest::newRow("fanfare") << QStringLiteral("^hero$") << 2.0 << 4.0;
    QTest::newRow("waiting") << QStringLiteral("^Wait$") << 4.0 << 15.0;
    // The splash closes at the first tick after the jingle.
    QTest::newRow("jingle") << QStringLiteral("^intro$") << 3.2 << 3.8;
}

void TestAssets::samplesLastAsLongAsTheirMoment()
{
    QFETCH(QString, pattern);
    QFETCH(double, shortest);
    QFETCH(double, longest);
    const QRegularExpression re(pattern);
    int matched = 0;
    for (const QString &name : AllSoundNames()) {
        if (!re.match(name).hasMatch())
            continue;
        ++matched;
        const double seconds = ReadWave(SoundFile(name)).Seconds();
        QVERIFY2(seconds >= shortest && seconds <= longest, qPrintable(QStringLiteral("%1 lasts %2 s").arg(name).arg(seconds)));
    }
    // Guards against a pattern that matches no name and so checks nothing.
    QVERIFY(matched > 0);
}

void TestAssets::moreDiceInTheCupSoundDenser()
{
    // Averages the RMS of the 12 shakes of one cup size. The name is padded as CatalogueNames pads
    // it, so 3 and 7 give "3w07".
    const auto meanRms = [](int dice) {
        double sum = 0;
        for (int v = 1; v <= 12; ++v)
            sum += ReadWave(SoundFile(QStringLiteral("%1w%2").arg(dice).arg(v, 2, 10, QLatin1Char('0')))).Rms();
        return sum / 12;
    };
    // Each step needs at least 5% more RMS. For example, if 3 dice average 2000, then 5 dice need
    // more than 2100.
    QVERIFY(meanRms(5) > meanRms(3) * 1.05);
    QVERIFY(meanRms(3) > meanRms(1) * 1.05);
}

void TestAssets::theTwelveShakesOfACupAllDiffer()
{
    // Distinctness is checked within each cup size, not across sizes.
    for (int n = 1; n <= 5; ++n) {
        QSet<QByteArray> seen;
        for (int v = 1; v <= 12; ++v)
            seen.insert(FileHash(SoundFile(QStringLiteral("%1w%2").arg(n).arg(v, 2, 10, QLatin1Char('0')))));
        // Any two byte-identical shakes would merge in the set and leave fewer than 12.
        QCOMPARE(seen.size(), 12);
    }
}

void TestAssets::eachFiveOfAKindCheersLongerThanTheLast()
{
    // Starting at 0, each cheer must last strictly longer than the one before. Equal lengths fail.
    double previous = 0;
    for (int k = 1; k <= 7; ++k) {
        const double seconds = ReadWave(SoundFile(QStringLiteral("hit%1").arg(k))).Seconds();
        QVERIFY2(seconds > previous, qPrintable(QStringLiteral("hit%1").arg(k)));
        previous = seconds;
    }
}

void TestAssets::everyDieLiesOnAUniformKeyThatNeverAppearsInside()
{
    // Six letters × 6 faces × 4 variants = 144 dice, named like "w10.bmp" or "a63.bmp".
    for (const char *letter : {"w", "r", "c", "d", "a", "b"})
        for (int pips = 1; pips <= 6; ++pips)
            for (int variant = 0; variant <= 3; ++variant) {
                const QString name = QStringLiteral("%1%2%3.bmp").arg(QLatin1String(letter)).arg(pips).arg(variant);
                const QImage die(BinPath(QStringLiteral("Dices/") + name));
                QVERIFY2(!die.isNull(), qPrintable(name));
                QCOMPARE(die.size(), QSize(64, 64));
                // The game keys out the colour of pixel (0, 0).
                const QRgb key = die.pixel(0, 0);
                // The other three corners must carry exactly the key, alpha included.
                for (const QPoint corner : {QPoint(63, 0), QPoint(0, 63), QPoint(63, 63)})
                    QVERIFY2(die.pixel(corner) == key, qPrintable(name + QStringLiteral(" background not uniform")));
                QVERIFY2(EnclosedKeyPixels(die, key) == 0, qPrintable(name + QStringLiteral(" has key-coloured pixels inside")));
                // More than 55% of the 4096 pixels, that is at least 2253, must be die and not
                // key.
                QVERIFY2(Coverage(die, key) > 0.55, qPrintable(name + QStringLiteral(" is too small")));
            }
}

void TestAssets::variantsOfAFaceAreDifferentViews()
{
    // Only the "r" dice are compared. The four variants of each face must all differ in their
    // bytes.
    for (int pips = 1; pips <= 6; ++pips) {
        QSet<QByteArray> views;
        for (int variant = 0; variant <= 3; ++variant)
            views.insert(FileHash(BinPath(QStringLiteral("Dices/r%1%2.bmp").arg(pips).arg(variant))));
        QCOMPARE(views.size(), 4);
    }
}

void TestAssets::backgroundsAreTexturesForAFullHdPlayfield_data()
{
    QTest::addColumn<QString>("file");
    // Seven backgrounds, "0.jpg" to "6.jpg".
    for (int n = 0; n <= 6; ++n)
        QTest::newRow(qPrintable(QStringLiteral("%1.jpg").arg(n))) << QStringLiteral("Backgrounds/%1.jpg").arg(n);
}

void TestAssets::backgroundsAreTexturesForAFullHdPlayfield()
{
    QFETCH(QString, file);
    const QImage image(BinPath(file));
    QVERIFY(!image.isNull());
    QVERIFY(image.width() >= 1920 && image.height() >= 1080);
    // Measured on the sampled grey values of LuminanceSpread. A spread of 1.5 or less counts as
    // flat.
    QVERIFY2(LuminanceSpread(image) > 1.5, "a flat colour, not a texture");
}

void TestAssets::printSheetsAreA4AtPrintResolution_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("Standard") << QStringLiteral("Druckvorlage.jpg");
    QTest::newRow("Hammer") << QStringLiteral("Druckvorlage1.jpg");
    QTest::newRow("Super - Hammer") << QStringLiteral("Druckvorlage2.jpg");
}

void TestAssets::printSheetsAreA4AtPrintResolution()
{
    QFETCH(QString, file);
    const QImage sheet(BinPath(file));
    QVERIFY(!sheet.isNull());
    // Short and long sides are compared, so the sheets may be portrait or landscape.
    const int shortSide = std::min(sheet.width(), sheet.height());
    const int longSide = std::max(sheet.width(), sheet.height());
    // The short A4 side is 210 mm, about 8.27 inches, and 2400 pixels over it come to roughly 290
    // pixels per inch.
    QVERIFY2(shortSide >= 2400, "below 290 dpi on A4");
    // A4 sides stand in the ratio √2. For example, 2480×3508 gives 1.4145, within 0.01 of 1.4142.
    QVERIFY(std::abs(static_cast<double>(longSide) / shortSide - std::sqrt(2.0)) < 0.01);
}

void TestAssets::windowPicturesHaveTheirSizesAndKeys_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("key");  // -1: no key colour, the picture has alpha
    // The key is passed as an int with only RGB bits, compared below against the pixel with its
    // alpha masked off.
    QTest::newRow("small cup") << QStringLiteral("cup_small.png") << QSize(48, 48) << int(0xFF00DC);
    QTest::newRow("large cup") << QStringLiteral("cup_large.png") << QSize(64, 64) << int(0xFF00FF);
    // One key per hold mark, by index. Marks 0 to 3 are 64×64 and mark 4 is 48×48.
    const int markKeys[] = {0xFF00DC, 0xFF00DC, 0xFFFFFF, 0xFFFFFF, 0x000000};
    for (int m = 0; m < 5; ++m)
        QTest::newRow(qPrintable(QStringLiteral("hold mark %1").arg(m)))
            << QStringLiteral("holdmark%1.png").arg(m) << (m < 4 ? QSize(64, 64) : QSize(48, 48)) << markKeys[m];
    for (int i = 0; i < 6; ++i)
        QTest::newRow(qPrintable(QStringLiteral("sound icon %1").arg(i))) << QStringLiteral("soundicon%1.png").arg(i) << QSize(16, 16) << -1;
    for (int p = 1; p <= 6; ++p) {
        QTest::newRow(qPrintable(QStringLiteral("thumb %1").arg(p))) << QStringLiteral("thumb%1.png").arg(p) << QSize(13, 13) << -1;
        QTest::newRow(qPrintable(QStringLiteral("count %1").arg(p))) << QStringLiteral("count%1.png").arg(p) << QSize(13, 13) << -1;
    }
    for (int c = 0; c < 6; ++c)
        QTest::newRow(qPrintable(QStringLiteral("dice colour %1").arg(c))) << QStringLiteral("dicecolor%1.png").arg(c) << QSize(64, 64) << -1;
    QTest::newRow("splash die") << QStringLiteral("splash_die.png") << QSize(64, 64) << -1;
    QTest::newRow("clover") << QStringLiteral("clover.png") << QSize(64, 64) << -1;
    QTest::newRow("report") << QStringLiteral("report.png") << QSize(16, 16) << -1;
    QTest::newRow("sheet") << QStringLiteral("sheet.png") << QSize(16, 16) << -1;
    for (const int size : {16, 32, 48, 64, 128})
        QTest::newRow(qPrintable(QStringLiteral("icon %1").arg(size))) << QStringLiteral("icon%1.png").arg(size) << QSize(size, size) << -1;
    for (const int size : {16, 32})
        for (const char *button : {"new", "edit", "delete", "statistics"})
            QTest::newRow(qPrintable(QStringLiteral("%1 button %2").arg(QLatin1String(button)).arg(size)))
                << QStringLiteral("%1%2.png").arg(QLatin1String(button)).arg(size) << QSize(size, size) << -1;
    // An invalid size here means the size is not fixed. Only the 13×13 floor below applies.
    QTest::newRow("give up") << QStringLiteral("delete_enabled.png") << QSize() << -1;
    QTest::newRow("current player") << QStringLiteral("current_player.png") << QSize() << -1;
    QTest::newRow("question") << QStringLiteral("question.png") << QSize() << -1;
    QTest::newRow("info") << QStringLiteral("info.png") << QSize() << -1;
    QTest::newRow("splash") << QStringLiteral("splash.jpg") << QSize() << -1;
}

void TestAssets::windowPicturesHaveTheirSizesAndKeys()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(int, key);
    const QImage image(QStringLiteral(":/images/") + name);
    // The test reads the resources linked into its own binary. A null image means the name is not
    // among them.
    QVERIFY2(!image.isNull(), "not compiled into the resources");
    if (size.isValid())
        QCOMPARE(image.size(), size);
    else
        QVERIFY(image.width() >= 13 && image.height() >= 13);
    // The playfield's and the score sheet's pictures have a sibling for
    // screens of double density: twice the size, keyed alike.
    static const QRegularExpression densePictures(QStringLiteral("^(cup_|holdmark|delete_enabled|current_player|question|info|thumb)"));
    const QString base = name.left(name.lastIndexOf(QLatin1Char('.')));
    const QImage dense(QStringLiteral(":/images/") + base + QStringLiteral("@2x.png"));
    // A sibling must exist exactly for the names with the listed prefixes, and for no others.
    QCOMPARE(!dense.isNull(), densePictures.match(name).hasMatch());
    if (!dense.isNull()) {
        QCOMPARE(dense.size(), image.size() * 2);
        QCOMPARE(dense.hasAlphaChannel(), image.hasAlphaChannel());
        // A keyed picture's sibling must start with the same key at (0, 0).
        if (key >= 0)
            QCOMPARE(dense.pixel(0, 0) & 0xFFFFFF, static_cast<QRgb>(key));
    }
    if (key < 0) {
        // A picture without a key must have an alpha channel, except JPEGs, which carry none.
        QVERIFY2(image.hasAlphaChannel() || name.endsWith(QLatin1String(".jpg")), "no transparent surroundings");
        return;
    }
    const QRgb keyRgb = static_cast<QRgb>(key);
    QCOMPARE(image.pixel(0, 0) & 0xFFFFFF, keyRgb);
    // The same flood test as for the dice. Any enclosed key pixel would be punched out inside the
    // picture.
    QCOMPARE(EnclosedKeyPixels(image, keyRgb), 0);
    // At least 30% of the picture must be other than key.
    QVERIFY(Coverage(image, keyRgb) > 0.3);
}

void TestAssets::helpHasAPageForEveryContextNumber_data()
{
    QTest::addColumn<int>("context");
    // One data row per help context number, named by the number.
    for (int n : {20100, 20200, 20400, 20500, 30100, 30200, 30300, 30310, 30400, 30500, 40100, 40110, 40200, 40300, 41020,
                  41030, 41040})
        QTest::newRow(qPrintable(QString::number(n))) << n;
}

void TestAssets::helpHasAPageForEveryContextNumber()
{
    QFETCH(int, context);
    const QString page = QStringLiteral("%1.html").arg(context);
    QFile file(kProgramDir + QStringLiteral("/Quintor.help/") + page);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    // The page counts only with both a title element and at least one paragraph.
    QVERIFY(html.contains(QLatin1String("<title>")) && html.contains(QLatin1String("<p>")));
    QFile index(kProgramDir + QStringLiteral("/Quintor.help/index.html"));
    QVERIFY(index.open(QIODevice::ReadOnly));
    // Searches the raw bytes of the index for the page's file name, for example "30310.html".
    QVERIFY2(index.readAll().contains(page.toUtf8()), "not listed in the contents");
}

void TestAssets::generatorWritesTheSameBytesEveryRun()
{
    QTemporaryDir first, second;
    QVERIFY(first.isValid() && second.isValid());
    // Both runs start before either is awaited, so they run side by side into separate temporary
    // folders.
    QProcess *a = StartGenerator(first.path(), first.filePath(QStringLiteral("res")), this);
    QProcess *b = StartGenerator(second.path(), second.filePath(QStringLiteral("res")), this);
    for (QProcess *p : {a, b}) {
        // Each run gets up to 120 seconds and must end normally with exit code 0.
        QVERIFY(p->waitForFinished(120000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
    }
    const auto one = Tree(first.path());
    // Sounds, dice and their double-density siblings, backgrounds, sheets,
    // window pictures and the 17 of them drawn for double density.
    QCOMPARE(one.size(), std::size_t(167 + 144 + 144 + 7 + 3 + 53 + 17));
    // Compares every relative path and its hash between the two runs.
    QVERIFY(one == Tree(second.path()));
    // The build tree came from the same generator and must match as well.
    for (const auto &[path, hash] : one)
        if (path.startsWith(QLatin1String("Bin/")))
            QVERIFY2(FileHash(kProgramDir + QLatin1Char('/') + path) == hash, qPrintable(path));
}

void TestAssets::generatorReportsAFolderItCannotCreate()
{
    QTemporaryDir dir;
    // A plain file is created, and the program folder is then asked for below it, so the folder
    // can never be created.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QProcess *p = StartGenerator(blocker.fileName() + QStringLiteral("/below"), dir.filePath(QStringLiteral("res")), this);
    QVERIFY(p->waitForFinished(60000));
    QCOMPARE(p->exitStatus(), QProcess::NormalExit);
    // The generator must end on its own with exit code 1, not crash, and say in German that the
    // folder cannot be created.
    QCOMPARE(p->exitCode(), 1);
    QVERIFY(QString::fromUtf8(p->readAllStandardError()).contains(QLatin1String("kann nicht angelegt werden")));
}

QTEST_GUILESS_MAIN(TestAssets)
#include "tst_assets.moc"
