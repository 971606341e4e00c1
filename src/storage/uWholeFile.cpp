// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "storage/uWholeFile.h"

#include "storage/uWriteError.h"


#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class TRealWriteSteps final : public IWriteSteps {
public:
    qint64 Write(QSaveFile &file, const QByteArray &bytes) override { return file.write(bytes); }

    bool Flush(QSaveFile &file) override
    {
        if (!file.flush())
            return false;
        // QSaveFile syncs before its rename but ignores the answer; a disk
        // that reports the loss only here must stop the rename too.
        return ::fsync(file.handle()) == 0 || errno == EINVAL;
    }

    bool Commit(QSaveFile &file) override { return file.commit(); }
};

IWriteSteps *InstalledSteps = nullptr;

// A new empty file of ours beside `fileName`, under a name nothing had; empty
// when none can be made. Created as any new file is (0666 less the umask).
QString TakeNameBeside(const QString &fileName)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString name =
            fileName + QStringLiteral(".%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        const int fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return name;
        }
        if (errno != EEXIST)
            break;
    }
    return {};
}

// QSaveFile writes to the target of a link; a link planted in our folders
// must not make us overwrite a file we do not own. The file is written
// beside it and renamed over the link's own name, which replaces the link.
void ReplaceLink(const QString &link, const QByteArray &bytes)
{
    const QString beside = TakeNameBeside(link);
    if (beside.isEmpty())
        throw EWriteError(link);
    try {
        WriteWholeFile(beside, bytes);
    } catch (const EWriteError &) {
        QFile::remove(beside);
        throw EWriteError(link);
    }
    if (::rename(QFile::encodeName(beside).constData(), QFile::encodeName(link).constData()) != 0) {
        QFile::remove(beside);
        throw EWriteError(link);
    }
}

}  // namespace

bool IsRegularFile(const QString &fileName)
{
    // Pictures built into the program are no files of the disk.
    if (fileName.startsWith(QLatin1Char(':')))
        return QFileInfo(fileName).isFile();
    struct stat status {};
    return ::stat(QFile::encodeName(fileName).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

bool OpenForReading(QFile &file)
{
    return IsRegularFile(file.fileName()) && file.open(QIODevice::ReadOnly);
}

IWriteSteps &RealWriteSteps()
{
    static TRealWriteSteps steps;
    return steps;
}

IWriteSteps &WriteSteps()
{
    return InstalledSteps != nullptr ? *InstalledSteps : RealWriteSteps();
}

IWriteSteps *SetWriteSteps(IWriteSteps *steps)
{
    IWriteSteps *previous = InstalledSteps;
    InstalledSteps = steps;
    return previous;
}

void WriteWholeFile(const QString &fileName, const QByteArray &bytes)
{
    const QFileInfo info(fileName);
    if (info.isSymLink()) {
        ReplaceLink(fileName, bytes);
        return;
    }
    if (info.exists() && (!info.isFile() || !info.isWritable()))
        throw EWriteError(fileName);
    // QSaveFile writes beside the target and renames over it, so a crash
    // leaves the old file whole. Unbuffered: a buffered write that the disk
    // refuses is only seen in commit's own flush, whose failure Qt 6.4 lets
    // pass, and the empty file would be put in place.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw EWriteError(fileName);
    IWriteSteps &steps = WriteSteps();
    const bool written = steps.Write(file, bytes) == bytes.size() && file.error() == QFileDevice::NoError;
    if (!written || !steps.Flush(file)) {
        file.cancelWriting();  // the temporary file goes with `file`
        throw EWriteError(fileName);
    }
    if (!steps.Commit(file))
        throw EWriteError(fileName);
}

bool CreateWholeFile(const QString &fileName, const QByteArray &bytes)
{
    // The name is taken first, so that a second program finishing at the
    // same moment cannot take it as well; the content then replaces the
    // empty file, which goes again when that fails.
    QFile reservation(fileName);
    if (!reservation.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (QFileInfo::exists(fileName) || QFileInfo(fileName).isSymLink())
            return false;
        throw EWriteError(fileName);
    }
    reservation.close();
    try {
        WriteWholeFile(fileName, bytes);
    } catch (const EWriteError &) {
        QFile::remove(fileName);
        throw;
    }
    return true;
}
