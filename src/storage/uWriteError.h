// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <stdexcept>

// A data file that could not be written. what() and Message() carry the
// German text "In <file> kann nicht geschrieben werden".
class EWriteError : public std::runtime_error {
public:
    explicit EWriteError(const QString &fileName);
    [[nodiscard]] const QString &Message() const noexcept { return m_Message; }
    [[nodiscard]] const QString &FileName() const noexcept { return m_FileName; }

protected:
    // For failures whose German text says more than the file's name.
    EWriteError(const QString &fileName, const QString &message);

private:
    QString m_FileName;
    QString m_Message;
};
