// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "storage/uWriteError.h"

namespace {

// One text for both what() and Message(): the constructor below calls this twice, once for the
// base and once for m_Message.
QString WriteErrorText(const QString &fileName)
{
    return QStringLiteral("In %1 kann nicht geschrieben werden").arg(fileName);
}

}  // namespace

EWriteError::EWriteError(const QString &fileName)
    : std::runtime_error(WriteErrorText(fileName).toStdString())
    , m_FileName(fileName)
    , m_Message(WriteErrorText(fileName))
{
}

// Subclasses pass their own text, and it fills both what() and Message().
EWriteError::EWriteError(const QString &fileName, const QString &message)
    : std::runtime_error(message.toStdString()), m_FileName(fileName), m_Message(message)
{
}
