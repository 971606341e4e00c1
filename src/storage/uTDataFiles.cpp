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
    TPlayerFiles files;
    files.Scan(m_Folder);
    for (const QString &file : std::as_const(files.Files)) {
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
