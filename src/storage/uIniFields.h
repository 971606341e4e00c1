// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "storage/uIniFile.h"

#include <QString>

// The keys of an INI format are listed once, in file order, by a template of
// the stored class:
//
//     template <class Self, class Visit> static void Fields(Self &self, Visit &&visit)
//     {
//         visit("Sound", self.m_Sound, 0);
//         ...
//     }
//
// Loading, saving and the defaults of a new object are walks of that list
// with the visitors below, so a key, its place and its default stand once.
namespace IniFields {

// A key; a few old formats read a value under another name than they write.
struct TKey {
    const char *Written;
    const char *Read = nullptr;  // the written name when null

    // Implicit: a key is mostly just its name.
    TKey(const char *written) : Written(written) {}
    TKey(const char *written, const char *read) : Written(written), Read(read) {}
    [[nodiscard]] QString WrittenName() const { return QLatin1String(Written); }
    [[nodiscard]] QString ReadName() const { return QLatin1String(Read ? Read : Written); }
};

// The default of a key that is written only once it differs from it (or the
// file holds it already), so that the files of those who never change it
// stay byte for byte as before.
struct TOmittedDefault {
    int Value = 0;
};

// A default worked out when it is needed (the computer's name), not at every walk.
using TComputedDefault = QString (*)();

// Sets each field from `section`; a missing key or a bad number gives the default.
class TReader {
public:
    TReader(const TIniFile &ini, const QString &section) : m_Ini(ini), m_Section(section) {}

    void operator()(const TKey &key, int &value, int def) const { value = m_Ini.ReadInteger(m_Section, key.ReadName(), def); }
    void operator()(const TKey &key, bool &value, bool def) const { value = m_Ini.ReadBool(m_Section, key.ReadName(), def); }
    void operator()(const TKey &key, int &value, TOmittedDefault def) const
    {
        value = m_Ini.ReadInteger(m_Section, key.ReadName(), def.Value);
    }
    void operator()(const TKey &key, QString &value, const char *def) const
    {
        value = m_Ini.ReadString(m_Section, key.ReadName(), QString::fromUtf8(def));
    }
    void operator()(const TKey &key, QString &value, const QString &def) const
    {
        value = m_Ini.ReadString(m_Section, key.ReadName(), def);
    }
    void operator()(const TKey &key, QString &value, TComputedDefault def) const
    {
        value = m_Ini.ReadString(m_Section, key.ReadName(), def());
    }

private:
    const TIniFile &m_Ini;
    const QString &m_Section;
};

// Writes each field into `section`, in the order of the list.
class TWriter {
public:
    TWriter(TIniFile &ini, const QString &section) : m_Ini(ini), m_Section(section) {}

    template <class Default>
    void operator()(const TKey &key, int value, const Default &) const { m_Ini.WriteInteger(m_Section, key.WrittenName(), value); }
    void operator()(const TKey &key, int value, TOmittedDefault def) const
    {
        if (value != def.Value || m_Ini.ValueExists(m_Section, key.WrittenName()))
            m_Ini.WriteInteger(m_Section, key.WrittenName(), value);
    }
    template <class Default>
    void operator()(const TKey &key, bool value, const Default &) const { m_Ini.WriteBool(m_Section, key.WrittenName(), value); }
    template <class Default>
    void operator()(const TKey &key, const QString &value, const Default &) const
    {
        m_Ini.WriteString(m_Section, key.WrittenName(), value);
    }

private:
    TIniFile &m_Ini;
    const QString &m_Section;
};

// Sets each field to its default: what a file without the key gives.
struct TDefaults {
    void operator()(const TKey &, int &value, int def) const { value = def; }
    void operator()(const TKey &, bool &value, bool def) const { value = def; }
    void operator()(const TKey &, int &value, TOmittedDefault def) const { value = def.Value; }
    void operator()(const TKey &, QString &value, const char *def) const { value = QString::fromUtf8(def); }
    void operator()(const TKey &, QString &value, const QString &def) const { value = def; }
    void operator()(const TKey &, QString &value, TComputedDefault def) const { value = def(); }
};

}  // namespace IniFields
