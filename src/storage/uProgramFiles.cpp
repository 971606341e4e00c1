// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "storage/uProgramFiles.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// The entry of `folder` whose name equals `name` ignoring case; exact first.
QString MatchEntry(const QDir &folder, const QString &name)
{
    // When the exact spelling exists, the folder is never listed; only a name in another case
    // costs a full listing.
    if (folder.exists(name))
        return name;
    // Hidden and system entries are listed too, so they can be matched; when several entries
    // differ only in case, the first in listing order wins.
    const QStringList entries = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    // An empty result means no entry matches; ProgramPath takes that as a missing part.
    return {};
}

}  // namespace

// The trailing "/" lets Path join names directly, with no separator of its own.
TFolderIndex::TFolderIndex(const QString &folder)
    : m_Folder(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'))
{
    const QStringList names =
        QDir(m_Folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    // Names that differ only in case share one key, and the later one listed replaces the earlier.
    for (const QString &name : names)
        m_Names.insert(name.toLower(), name);
}

QString TFolderIndex::Path(const QString &name) const
{
    // An unknown name keeps its given spelling, e.g. "Sounds" in a folder without it gives
    // m_Folder + "Sounds".
    return m_Folder + m_Names.value(name.toLower(), name);
}

bool TFolderIndex::Exists(const QString &name) const
{
    return m_Names.contains(name.toLower());
}

QString FindFolderIgnoringCase(const QString &base, const QString &relative)
{
    QString folder = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Each part lists the folder reached so far; a missing part keeps its spelling, and so do the
    // parts after it, since their folder cannot be listed. E.g. "Bin/Sounds" with "bin/sounds" on
    // disk gives base + "bin/sounds/".
    for (const QString &part : parts)
        folder = TFolderIndex(folder).Path(part) + QLatin1Char('/');
    return folder;
}

QString ProgramPath(const QString &relative)
{
    const QString base = QCoreApplication::applicationDirPath();
    // Backslashes become slashes and empty parts are dropped: "bin\\Druckvorlage.jpg" gives "bin"
    // and "Druckvorlage.jpg".
    const QStringList parts = QString(relative).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QDir folder(base);
    QString resolved = base;
    for (const QString &part : parts) {
        const QString entry = MatchEntry(folder, part);
        // The first missing part drops every case match found so far: the whole path is returned
        // as given.
        if (entry.isEmpty())
            return base + QLatin1Char('/') + parts.join(QLatin1Char('/'));
        resolved += QLatin1Char('/') + entry;
        folder.setPath(resolved);
    }
    // Unlike FindFolderIgnoringCase, no trailing "/"; an empty `relative` gives the program folder
    // itself.
    return resolved;
}
