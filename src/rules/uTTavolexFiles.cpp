// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rules/uTTavolex.h"

#include "storage/uIniFields.h"
#include "storage/uIniFile.h"
#include "storage/uTools.h"

template <class Self, class Visit>
void TTavolexSettings::Fields(Self &self, Visit &&visit)
{
    visit("DesignName", self.m_DesignName, "0");
    visit("MultTavolex", self.m_MultTavolex, true);
    visit("DiceCount", self.m_DiceCount, StandardDiceCount);
    visit("GameCount", self.m_GameCount, StandardGameCount);
    // Read as "Description", written as "Name": files keep the old key pair.
    visit(IniFields::TKey("Name", "Description"), self.m_Description, "Default");
    visit("ExtOptions", self.m_ExtOptions, DefaultExtOptions);
    visit("AllowRedo", self.m_AllowRedo, false);
    visit("ShowHint", self.m_ShowHint, true);
}

TTavolexSettings::TTavolexSettings(TStandardTag)
{
    Fields(*this, IniFields::TDefaults());
    RefreshRuleCache();
}

// A copy of one standard rule set: the value list is parsed once.
TTavolexSettings::TTavolexSettings()
    : TTavolexSettings(*[] {
          static const TTavolexSettings standard{TStandardTag()};
          return &standard;
      }())
{
}

void TTavolexSettings::LoadFromFile(const QString &fileName, const QString &section, QString &error)
{
    const TIniFile ini(fileName);
    // RuleValue answers from a cache of the list, which ReadFrom refreshes.
    ReadFrom(ini, section);
    if (!VerifyKey(ini, section))
        error = fileName;
    if (!ini.Exists())
        SaveToFile(fileName, QStringLiteral("Settings"));
}

void TTavolexSettings::SaveToFile(const QString &fileName, const QString &section) const
{
    TIniFile ini(fileName);
    ini.BeginUpdate();
    WriteTo(ini, section);
    WriteKey(ini, section);
    ini.EndUpdate();
}

void TTavolexSettings::WriteTo(TIniFile &ini, const QString &section) const
{
    Fields(*this, IniFields::TWriter(ini, section));
}

void TTavolexSettings::ReadFrom(const TIniFile &ini, const QString &section)
{
    Fields(*this, IniFields::TReader(ini, section));
    RefreshRuleCache();
}
