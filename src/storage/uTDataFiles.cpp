// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "storage/uTDataFiles.h"

#include "rules/uTTavolex.h"
#include "storage/uTMainApplication.h"
#include "storage/uTPlayer.h"
#include "storage/uWholeFile.h"
#include "storage/uWriteError.h"

#include <QFile>

#include <chrono>

#include <sys/stat.h>

namespace {

// When an entry of the folder was last added, removed or renamed, in
// nanoseconds of the calendar clock; 0 when the folder cannot be read.
std::int64_t EntriesChanged(const QString &folder)
{
    struct stat info {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0)
        return 0;
    return std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec;
}

QStringList ProfileFilesIn(const QString &folder)
{
    TPlayerFiles files;
    files.Scan(folder);
    return files.Files;
}

}  // namespace

const QString TDataFiles::RulesSection = QStringLiteral("Settings");

TDataFiles::TDataFiles(const QString &folder) : m_Folder(folder)
{
    if (!m_Folder.endsWith(QLatin1Char('/')))
        m_Folder += QLatin1Char('/');
}

QString TDataFiles::TemplateFile(int index) const
{
    return m_Folder + (index == 1 ? QStringLiteral("User.ini") : QStringLiteral("Quintor.ini"));
}

QString TDataFiles::RulesFile() const
{
    return m_Folder + QStringLiteral("Settings.ini");
}

QString TDataFiles::ApplicationFile() const
{
    return m_Folder + QStringLiteral("Global.ini");
}

QString TDataFiles::ProfileFile(const QString &name) const
{
    return m_Folder + name;
}

QString TDataFiles::LockFile() const
{
    return m_Folder + QStringLiteral("Quintor.lock");
}

void TDataFiles::LoadApplication(TMainApplication &application) const
{
    application.LoadFromFile(ApplicationFile());
}

void TDataFiles::SaveApplication(const TMainApplication &application) const
{
    application.SaveToFile(ApplicationFile());
}

bool TDataFiles::LoadTemplate(const QString &templateFile, TTavolexSettings &rules)
{
    QString tampered;
    rules.LoadFromFile(templateFile, RulesSection, tampered);
    return !tampered.isEmpty();
}

bool TDataFiles::LoadRules(TTavolexSettings &rules) const
{
    return LoadTemplate(RulesFile(), rules);
}

void TDataFiles::StoreRules(const QString &templateFile, const TTavolexSettings &rules,
                             const TMainApplication &application) const
{
    SaveApplication(application);
    rules.SaveToFile(templateFile, RulesSection);
    // Replaced in one step, never removed first: a copy that fails keeps the
    // rules of the last game.
    const QString copy = RulesFile();
    QFile source(templateFile);
    if (!OpenForReading(source))
        throw EWriteError(copy);
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError)
        throw EWriteError(copy);
    WriteWholeFile(copy, bytes);
}

void TDataFiles::RemoveRuleFiles() const
{
    for (const QString &file : {RulesFile(), TemplateFile(0), TemplateFile(1)})
        QFile::remove(file);
}

void TDataFiles::LoadProfiles(TPlayer &profile, const std::function<void(const QString &fileName)> &accept,
                               const std::function<void(const QString &name)> &reject)
{
    const QStringList files = ProfileFiles();
    for (const QString &file : files) {
        const QString path = ProfileFile(file);
        QString tamperedName;
        profile.LoadFromFile(path, tamperedName);
        if (tamperedName.isEmpty()) {
            accept(path);
            continue;
        }
        if (m_UndeletableProfiles.contains(path))
            continue;  // announced once already; the folder refuses the removal
        reject(tamperedName);
        if (!RemoveProfile(path))
            m_UndeletableProfiles.insert(path);
    }
}

void TDataFiles::ListProfilesAhead()
{
    using namespace std::chrono;
    const std::int64_t changed = EntriesChanged(m_Folder);
    const std::int64_t now = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    // File systems stamp a change with a coarse clock, so a change right
    // after another may leave the time as it was. Only a folder that has
    // been still for a second shows every later change by its time.
    if (changed == 0 || now - changed < duration_cast<nanoseconds>(1s).count())
        return;
    m_ListedAheadChanged = changed;
    m_ProfilesAhead = std::async(std::launch::async, ProfileFilesIn, m_Folder);
}

QStringList TDataFiles::ProfileFiles()
{
    if (m_ProfilesAhead.valid()) {
        QStringList listed = m_ProfilesAhead.get();
        if (EntriesChanged(m_Folder) == m_ListedAheadChanged)
            return listed;
    }
    return ProfileFilesIn(m_Folder);
}

QString TDataFiles::NewProfileFile() const
{
    TPlayerFiles files;
    files.Scan(m_Folder);
    return ProfileFile(files.NewFileName());
}

bool TDataFiles::RemoveProfile(const QString &fileName) const
{
    return QFile::remove(fileName);
}
