// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "play/uTGameSave.h"

#include "storage/uAnsiText.h"
#include "storage/uIniFile.h"
#include "storage/uReportNames.h"
#include "storage/uTools.h"
#include "storage/uWholeFile.h"
#include "storage/uWriteError.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace {
// The names of the three fixed sections and of the signature key; the sheets get one section each
// from SheetSection.
const QString GameSection = QStringLiteral("Game");
const QString RulesSection = QStringLiteral("Rules");
const QString AnalysisSection = QStringLiteral("Analysis");
const QString SignatureKey = QStringLiteral("Key");
// ReadGame refuses any save whose Game Version is not exactly this number.
constexpr int FormatVersion = 1;
constexpr int DiceInGame = TTurnEngine::DiceInGame;

// One-based on both parts: player 0 in board column 2 gives "Sheet1.3".
QString SheetSection(int player, int boardColumn)
{
    return QStringLiteral("Sheet%1.%2").arg(player + 1).arg(boardColumn + 1);
}

// One-based suffix: ("Name", 0) gives "Name1". ReadGame and Encode build the same keys this way.
QString Numbered(const char *key, int index)
{
    return QLatin1String(key) + QString::number(index + 1);
}

// Writes numbers joined by commas, with no blanks: {3, 0, 5} gives "3,0,5". Split reads them back.
template <class T>
QString Joined(const T &values)
{
    QStringList parts;
    for (const auto &v : values)
        parts << QString::number(v);
    return parts.join(QLatin1Char(','));
}

// Exactly `count` whole numbers separated by commas, or nothing.
std::optional<QList<int>> Split(const QString &text, int count)
{
    // Blanks around each number are allowed: "1, 2,3" with count 3 gives 1, 2, 3. An empty text
    // splits into one empty part, which fails toInt, so it never passes as a single value.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != count)
        return std::nullopt;
    QList<int> values;
    for (const QString &part : parts) {
        bool ok = false;
        values << part.trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    return values;
}

// The signed text: every line but the one signature line, line ends left out.
QByteArray SignedText(const QByteArray &content, int &signatureLines)
{
    // The key is compared case-folded and in every section, so a second "key" line anywhere is
    // counted and also left out. Decode then refuses the file because the count is not 1.
    QByteArray text;
    signatureLines = 0;
    TIniFile::ForEachLine(content, [&](const TIniFile::RLine &line) {
        if (line.IsPair() && TIniFile::FoldedKey(line.Key) == TIniFile::FoldedName(SignatureKey)) {
            ++signatureLines;
            return;
        }
        text.append(line.Raw);
    });
    return text;
}

// Thrown by TReader and ReadGame on any missing, non-numeric or out-of-range value. It is caught
// only in Decode, which turns it into Unreadable.
struct TReadFailed {};

class TReader {
public:
    explicit TReader(const TIniFile &ini) : m_Ini(ini) {}

    // A missing key fails here rather than reading as 0. Blanks around the number are trimmed
    // before converting.
    [[nodiscard]] int Int(const QString &section, const QString &key) const
    {
        if (!m_Ini.ValueExists(section, key))
            throw TReadFailed();
        bool ok = false;
        const int value = m_Ini.ReadString(section, key, QString()).trimmed().toInt(&ok);
        if (!ok)
            throw TReadFailed();
        return value;
    }
    // Both bounds are inclusive: with 0 and 1, only 0 and 1 pass.
    [[nodiscard]] int Int(const QString &section, const QString &key, int minimum, int maximum) const
    {
        const int value = Int(section, key);
        if (value < minimum || value > maximum)
            throw TReadFailed();
        return value;
    }
    // A key that is present with an empty value returns an empty string. Only a missing key
    // throws.
    [[nodiscard]] QString Text(const QString &section, const QString &key) const
    {
        if (!m_Ini.ValueExists(section, key))
            throw TReadFailed();
        return m_Ini.ReadString(section, key, QString());
    }
    [[nodiscard]] QList<int> Ints(const QString &section, const QString &key, int count) const
    {
        const std::optional<QList<int>> values = Split(Text(section, key), count);
        if (!values)
            throw TReadFailed();
        return *values;
    }

private:
    const TIniFile &m_Ini;
};

// Fills `game` field by field and throws at the first bad value, so the snapshot may be left half
// filled. Decode therefore passes a fresh one.
void ReadGame(const TIniFile &ini, TGameSnapshot &game)
{
    const TReader r(ini);
    // The version is checked before any rule is read, so a save in another format never reaches
    // the rules.
    if (r.Int(GameSection, QStringLiteral("Version")) != FormatVersion || !ini.SectionExists(RulesSection))
        throw TReadFailed();
    game.Rules.ReadFrom(ini, RulesSection);
    // The rules are clamped before their DiceCount and GameCount bound ThrowsUsed and the number
    // of sheets read below.
    game.Rules.ClampForPlay();
    game.Started = QDateTime::fromString(r.Text(GameSection, QStringLiteral("Started")), Qt::ISODate);
    if (!game.Started.isValid())
        throw TReadFailed();
    // QString::toLongLong gives 0 for text that is not a number, so a bad Played value is not
    // refused.
    game.PlayedMs = r.Text(GameSection, QStringLiteral("Played")).toLongLong();
    game.GameNumber = r.Int(GameSection, QStringLiteral("Number"));
    game.Report = r.Text(GameSection, QStringLiteral("Report"));
    if (!game.Report.isEmpty() && !IsPlainReportName(game.Report))
        throw TReadFailed();
    // Its validity is not checked: an empty value, written before any report, reads as an invalid
    // QDateTime.
    game.ReportWritten = QDateTime::fromString(r.Text(GameSection, QStringLiteral("ReportWritten")), Qt::ISODate);
    game.ReportNumber = r.Int(GameSection, QStringLiteral("ReportNumber"));

    // Every later per-player key and the Current range depend on this count, so it is read first.
    const int players = r.Int(GameSection, QStringLiteral("Players"), 1, MaxPlayers);
    TTurnState &turn = game.Turn;
    for (int p = 0; p < players; ++p) {
        TPlayer player;
        player.SetName(r.Text(GameSection, Numbered("Name", p)));
        const QString profile = r.Text(GameSection, Numbered("Profile", p));
        // A profile lies in the data folder, never elsewhere.
        if (profile.isEmpty() || profile.contains(QLatin1Char('/')) || profile.startsWith(QLatin1Char('.')))
            throw TReadFailed();
        player.SetFileName(profile);
        player.SetComputer(r.Int(GameSection, Numbered("Computer", p), 0, 3));
        player.SetDiceType(r.Int(GameSection, Numbered("DiceType", p), 0, 5));
        player.SetBackgroundIndex(r.Int(GameSection, Numbered("Background", p), 0, 1000));
        // InGame and Points go both into the turn state and into the player, keeping the two in
        // step.
        turn.InGame << (r.Int(GameSection, Numbered("InGame", p), 0, 1) == 1);
        player.SetInGame(turn.InGame.back());
        turn.Points << r.Int(GameSection, Numbered("Points", p));
        player.SetPoints(turn.Points.back());
        game.Players << player;
    }
    // The upper bound players - 1 keeps the current player pointing at one of the players just
    // read.
    turn.CurrentPlayer = r.Int(GameSection, QStringLiteral("Current"), 0, players - 1);
    turn.ThrowsUsed = r.Int(GameSection, QStringLiteral("ThrowsUsed"), 0, game.Rules.DiceCount());
    turn.Round = r.Int(GameSection, QStringLiteral("Round"), 0, 10000);
    const QList<int> states = r.Ints(GameSection, QStringLiteral("DieStates"), DiceInGame);
    const QList<int> faces = r.Ints(GameSection, QStringLiteral("Faces"), DiceInGame);
    for (int i = 0; i < DiceInGame; ++i) {
        const int state = states[i];
        if (state != TDice::dsNotThrown && state != TDice::dsLying && state != TDice::dsHeld)
            throw TReadFailed();
        // Faces of dice that were never thrown are taken as they stand, with no range check.
        if (state != TDice::dsNotThrown && (faces[i] < 0 || faces[i] > 5))
            throw TReadFailed();
        turn.DieStates[static_cast<std::size_t>(i)] = state;
        turn.Faces[static_cast<std::size_t>(i)] = faces[i];
    }
    // Pending column and row are read as two numbers with no range check.
    const QList<int> pending = r.Ints(GameSection, QStringLiteral("Pending"), 2);
    turn.PendingColumn = pending[0];
    turn.PendingRow = pending[1];
    turn.GameOver = r.Int(GameSection, QStringLiteral("GameOver"), 0, 1) == 1;
    // At most one give-up per player.
    const int giveUps = r.Int(GameSection, QStringLiteral("GiveUps"), 0, players);
    for (int g = 0; g < giveUps; ++g)
        turn.GiveUps << RGiveUp{r.Text(GameSection, Numbered("GiveUpName", g)),
                                r.Int(GameSection, Numbered("GiveUpPoints", g)),
                                r.Int(GameSection, Numbered("GiveUpRound", g))};

    // With a single game each player's sheet sits in the board column of that player's number.
    // Three players then give Sheet1.1, Sheet2.2 and Sheet3.3. With two games they give Sheet1.1,
    // Sheet1.2, Sheet2.1 and so on.
    const int columns = game.Rules.GameCount();
    for (int p = 0; p < players; ++p) {
        for (int k = 0; k < columns; ++k) {
            TTurnState::Column c;
            c.Player = p;
            c.BoardColumn = columns == 1 ? p : k;
            const QString section = SheetSection(p, c.BoardColumn);
            const QList<int> values = r.Ints(section, QStringLiteral("Values"), Row::Count);
            const int struck = r.Int(section, QStringLiteral("Struck"));
            const int filled = r.Int(section, QStringLiteral("Filled"));
            // Bit `row` of Struck and Filled holds that row's flag. Struck 5 marks rows 0 and 2.
            for (int row = 0; row < Row::Count; ++row)
                c.Rows[static_cast<std::size_t>(row)] = {(struck >> row & 1) != 0, values[row], (filled >> row & 1) != 0};
            c.QuintorCount = r.Int(section, QStringLiteral("Quintors"), 0, 1000);
            c.BonusHits = r.Int(section, QStringLiteral("BonusHits"));
            turn.Columns.push_back(c);
        }
    }
    // Each decision line is read as text and turned back into Windows-1252 bytes by ToAnsi.
    const int decisions = r.Int(AnalysisSection, QStringLiteral("Count"), 0, 1000000);
    for (int d = 0; d < decisions; ++d)
        game.Analysis << ToAnsi(r.Text(AnalysisSection, Numbered("D", d)));
}

// Gives ["Anna", "Ben", "Cem"] as "Anna, Ben und Cem", a single name as it is, and no players as
// an empty string.
QString NamesText(const QList<TPlayer> &players)
{
    QStringList names;
    for (const TPlayer &player : players)
        names << player.Name();
    if (names.size() <= 1)
        return names.join(QString());
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" und ") + last;
}
}  // namespace

TGameSave::TGameSave(const QString &dataFolder)
    : m_FileName((dataFolder.endsWith(QLatin1Char('/')) ? dataFolder : dataFolder + QLatin1Char('/'))
                 + QStringLiteral("Spielstand.ini"))
{
}

QString TGameSave::LockFileName() const
{
    // The lock sits next to the save, in the same folder.
    return QFileInfo(m_FileName).path() + QStringLiteral("/Spielstand.lock");
}

bool TGameSave::InUseElsewhere() const
{
    // With a wait of 0, tryLock returns at once. A lock taken here is let go when `lock` is
    // destroyed, so this call only probes.
    QLockFile lock(LockFileName());
    if (lock.tryLock(0))
        return false;
    // Only LockFailedError, another holder, counts as in use. Permission or other errors return
    // false.
    return lock.error() == QLockFile::LockFailedError;
}

bool TGameSave::Exists() const
{
    // QFileInfo::exists follows links, so a link whose target is gone is caught by isSymLink. It
    // still counts as a save, and Remove then deletes the link.
    return QFileInfo::exists(m_FileName) || QFileInfo(m_FileName).isSymLink();
}

QByteArray TGameSave::Encode(const TGameSnapshot &game)
{
    // An empty in-memory file: every key below is added in this order, and Content() gives the
    // bytes.
    TIniFile ini{QString(), QByteArray()};
    ini.BeginUpdate();  // in memory only: the batch is never ended
    const TTurnState &turn = game.Turn;
    ini.WriteInteger(GameSection, QStringLiteral("Version"), FormatVersion);
    ini.WriteString(GameSection, QStringLiteral("Started"), game.Started.toString(Qt::ISODate));
    ini.WriteString(GameSection, QStringLiteral("Played"), QString::number(game.PlayedMs));
    ini.WriteInteger(GameSection, QStringLiteral("Number"), game.GameNumber);
    // Only the file name is kept, so the report always resolves inside the data folder. ReadGame
    // accepts nothing but a plain report name.
    ini.WriteString(GameSection, QStringLiteral("Report"), QFileInfo(game.Report).fileName());
    ini.WriteString(GameSection, QStringLiteral("ReportWritten"), game.ReportWritten.toString(Qt::ISODate));
    ini.WriteInteger(GameSection, QStringLiteral("ReportNumber"), game.ReportNumber);
    ini.WriteInteger(GameSection, QStringLiteral("Players"), static_cast<int>(game.Players.size()));
    for (int p = 0; p < game.Players.size(); ++p) {
        const TPlayer &player = game.Players[p];
        ini.WriteString(GameSection, Numbered("Name", p), player.Name());
        // The profile is kept as its bare file name too, and Players later joins it to the data
        // folder.
        ini.WriteString(GameSection, Numbered("Profile", p), QFileInfo(player.FileName()).fileName());
        ini.WriteInteger(GameSection, Numbered("Computer", p), player.Computer());
        ini.WriteInteger(GameSection, Numbered("DiceType", p), player.DiceType());
        ini.WriteInteger(GameSection, Numbered("Background", p), player.BackgroundIndex());
        // The turn state's value wins where it has an entry for this player. The player's own
        // value is used only beyond its end.
        ini.WriteBool(GameSection, Numbered("InGame", p), p < turn.InGame.size() ? turn.InGame[p] : player.InGame());
        ini.WriteInteger(GameSection, Numbered("Points", p), p < turn.Points.size() ? turn.Points[p] : player.Points());
    }
    ini.WriteInteger(GameSection, QStringLiteral("Current"), turn.CurrentPlayer);
    ini.WriteInteger(GameSection, QStringLiteral("ThrowsUsed"), turn.ThrowsUsed);
    ini.WriteInteger(GameSection, QStringLiteral("Round"), turn.Round);
    ini.WriteString(GameSection, QStringLiteral("DieStates"), Joined(turn.DieStates));
    ini.WriteString(GameSection, QStringLiteral("Faces"), Joined(turn.Faces));
    ini.WriteString(GameSection, QStringLiteral("Pending"),
                    Joined(std::array<int, 2>{turn.PendingColumn, turn.PendingRow}));
    ini.WriteBool(GameSection, QStringLiteral("GameOver"), turn.GameOver);
    ini.WriteInteger(GameSection, QStringLiteral("GiveUps"), static_cast<int>(turn.GiveUps.size()));
    for (int g = 0; g < turn.GiveUps.size(); ++g) {
        ini.WriteString(GameSection, Numbered("GiveUpName", g), turn.GiveUps[g].Name);
        ini.WriteInteger(GameSection, Numbered("GiveUpPoints", g), turn.GiveUps[g].Points);
        ini.WriteInteger(GameSection, Numbered("GiveUpRound", g), turn.GiveUps[g].Round);
    }
    game.Rules.WriteTo(ini, RulesSection);
    // Rule files write the description as "Name" and read it as "Description"; the save keeps it.
    ini.WriteString(RulesSection, QStringLiteral("Description"), game.Rules.Description());
    for (const TTurnState::Column &c : turn.Columns) {
        const QString section = SheetSection(c.Player, c.BoardColumn);
        std::array<int, Row::Count> values{};
        int struck = 0;
        int filled = 0;
        for (int row = 0; row < Row::Count; ++row) {
            const TTurnState::Field &f = c.Rows[static_cast<std::size_t>(row)];
            values[static_cast<std::size_t>(row)] = f.Value;
            // The inverse of the read: rows 0 and 2 struck give 1 | 4 = 5.
            struck |= (f.Struck ? 1 : 0) << row;
            filled |= (f.Filled ? 1 : 0) << row;
        }
        ini.WriteString(section, QStringLiteral("Values"), Joined(values));
        ini.WriteInteger(section, QStringLiteral("Struck"), struck);
        ini.WriteInteger(section, QStringLiteral("Filled"), filled);
        ini.WriteInteger(section, QStringLiteral("Quintors"), c.QuintorCount);
        ini.WriteInteger(section, QStringLiteral("BonusHits"), c.BonusHits);
    }
    ini.WriteInteger(AnalysisSection, QStringLiteral("Count"), static_cast<int>(game.Analysis.size()));
    for (int d = 0; d < game.Analysis.size(); ++d)
        ini.WriteString(AnalysisSection, Numbered("D", d), FromAnsi(game.Analysis[d]));

    // The signature must be written last: it covers every line written before it. Decode leaves
    // out just this line, so it sees the same text.
    int signatureLines = 0;
    const QByteArray text = SignedText(ini.Content(), signatureLines);
    ini.WriteString(GameSection, SignatureKey, FromAnsi(EncodeKey(text)));
    return ini.Content();
}

TGameSave::TLoad TGameSave::Decode(const QByteArray &bytes, TGameSnapshot &game)
{
    // Every line is signed, names and all; only the signature line is left out.
    int signatureLines = 0;
    // The signature is checked before any value is read, so a file edited by hand never reaches
    // ReadGame.
    const QByteArray text = SignedText(bytes, signatureLines);
    const TIniFile ini(QString(), bytes);
    const QByteArray key = ToAnsi(ini.ReadString(GameSection, SignatureKey, QString()));
    // Exactly one signature line is required, and the key must decode to exactly the signed bytes.
    if (signatureLines != 1 || !IsValidKeyEncoding(key) || DecodeKey(key) != text)
        return TLoad::Tampered;
    // Read into a local snapshot, so `game` is changed only on Loaded.
    TGameSnapshot read;
    try {
        ReadGame(ini, read);
    } catch (const TReadFailed &) {
        return TLoad::Unreadable;
    }
    game = std::move(read);
    return TLoad::Loaded;
}

void TGameSave::Write(const TGameSnapshot &game) const
{
    WriteWholeFile(m_FileName, Encode(game));
}

TGameSave::TLoad TGameSave::Load(TGameSnapshot &game) const
{
    // Missing only when no file or link is there. Any open or read failure is Unreadable, never
    // Missing.
    if (!Exists())
        return TLoad::Missing;
    QFile file(m_FileName);
    if (!OpenForReading(file))
        return TLoad::Unreadable;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return TLoad::Unreadable;
    return Decode(bytes, game);
}

bool TGameSave::Remove() const
{
    // True when there was nothing to remove. False only when a present file could not be deleted.
    return !Exists() || QFile::remove(m_FileName);
}

QList<TPlayer> TGameSave::Players(const QString &dataFolder, const TGameSnapshot &game, QString &problem)
{
    problem.clear();
    const QString folder = dataFolder.endsWith(QLatin1Char('/')) ? dataFolder : dataFolder + QLatin1Char('/');
    QList<TPlayer> players;
    QStringList gone;
    for (const TPlayer &saved : game.Players) {
        // Any folder in the saved name is dropped, so every profile is looked up in `dataFolder`.
        const QString file = folder + QFileInfo(saved.FileName()).fileName();
        TPlayer player;
        QString tampered;
        if (IsRegularFile(file))
            player.LoadFromFile(file, tampered);
        // A file that is absent, or a non-empty `tampered` after loading, puts the player on the
        // list of missing profiles.
        if (!IsRegularFile(file) || !tampered.isEmpty()) {
            gone << saved.Name();
            continue;
        }
        // The game goes on as it began: names, kinds, dice and backgrounds of its start.
        player.SetFileName(file);
        player.SetName(saved.Name());
        player.SetComputer(saved.Computer());
        player.SetDiceType(saved.DiceType());
        player.SetBackgroundIndex(saved.BackgroundIndex());
        // The profile's own points and state are not carried over: each player starts at 0 and in
        // the game.
        player.SetPoints(0);
        player.SetInGame(true);
        players << player;
    }
    // One missing profile is enough to return no players at all. The message names every player
    // whose profile is missing.
    if (!gone.isEmpty()) {
        problem = QStringLiteral("Das unterbrochene Spiel kann nicht fortgesetzt werden: das Spielerprofil "
                                 "von %1 gibt es nicht mehr oder es wurde verändert.")
                      .arg(gone.join(QStringLiteral(", ")));
        return {};
    }
    return players;
}

QString TGameSave::Question(const TGameSnapshot &game)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    // The date is written in German form, for example 07.03.2025, and the time as HH:mm. The
    // stored round counts from 0, so it is shown plus one.
    return QStringLiteral("Es gibt ein unterbrochenes Spiel vom %1 %2 (%3, Runde %4). Möchten Sie es fortsetzen?")
        .arg(german.toString(game.Started.date(), QStringLiteral("dd.MM.yyyy")),
             game.Started.time().toString(QStringLiteral("HH:mm")), NamesText(game.Players))
        .arg(game.Turn.Round + 1);
}

// The writer.

TGameSaveWriter::TGameSaveWriter(const QString &dataFolder, QObject *parent)
    : QObject(parent), m_Save(dataFolder), m_Lock(m_Save.LockFileName()), m_Thread([this] { Run(); })
{
    // No waiting: a lock held by another program leaves m_Owned false. Save then ignores every
    // snapshot, and Discard removes nothing.
    m_Owned = m_Lock.tryLock(0);
}

TGameSaveWriter::~TGameSaveWriter()
{
    {
        const std::lock_guard lock(m_Mutex);
        // Set under the mutex so that Run cannot miss the wake-up between checking its condition
        // and waiting.
        m_Stop = true;
    }
    m_Wake.notify_all();
    // Run checks for a waiting snapshot before checking m_Stop, so a save still waiting is written
    // before the thread ends.
    m_Thread.join();
}

void TGameSaveWriter::Save(TGameSnapshot game)
{
    {
        const std::lock_guard lock(m_Mutex);
        if (m_Discarded || !m_Owned)
            return;
        // Replaces any snapshot not yet taken by Run, so only the newest of several quick saves is
        // written.
        m_Waiting = std::move(game);
    }
    m_Wake.notify_all();
}

void TGameSaveWriter::Flush()
{
    std::unique_lock lock(m_Mutex);
    // Both conditions are needed: a snapshot already taken by Run is no longer waiting but is
    // still being written.
    m_Done.wait(lock, [this] { return !m_Waiting && !m_Writing; });
}

bool TGameSaveWriter::Discard()
{
    std::unique_lock lock(m_Mutex);
    m_Discarded = true;
    m_Waiting.reset();
    // Waits out a write already in progress, so it cannot recreate the file after the removal
    // below.
    m_Done.wait(lock, [this] { return !m_Writing; });
    // The mutex is still held here, and with m_Discarded set no new snapshot can arrive before the
    // file is removed.
    return m_Owned && m_Save.Remove();
}

void TGameSaveWriter::Run()
{
    std::unique_lock lock(m_Mutex);
    for (;;) {
        // The condition also guards against spurious wake-ups. A stop with a snapshot waiting
        // still writes it.
        m_Wake.wait(lock, [this] { return m_Stop || m_Waiting; });
        if (!m_Waiting)
            return;  // stopped with nothing left to write
        // The snapshot is moved out before the mutex is released, so Save can meanwhile hand over
        // a newer one.
        const TGameSnapshot game = std::move(*m_Waiting);
        m_Waiting.reset();
        m_Writing = true;
        // The file is written without the mutex held, so Save never waits for the disk.
        lock.unlock();
        QString failure;
        try {
            m_Save.Write(game);
        } catch (const EWriteError &error) {
            failure = error.Message();
        }
        lock.lock();
        m_Writing = false;
        // Fail, fail, succeed, fail tells the first and fourth failures only: a success clears
        // m_FailureTold.
        const bool tell = !failure.isEmpty() && !m_FailureTold;
        m_FailureTold = !failure.isEmpty();
        m_Done.notify_all();
        if (tell) {
            // Queued to the owner's thread by the signal's connection.
            lock.unlock();
            emit SaveFailed(failure);
            lock.lock();
        }
    }
}
