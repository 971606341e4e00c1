// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "storage/uTMainApplication.h"

#include "storage/uIniFields.h"
#include "storage/uIniFile.h"
#include "storage/uTools.h"

namespace {
const QString Section = QStringLiteral("GLOBAL");
}

// One key list serves the constructor, loading and saving: each visit gets the key, the member and
// its default, with Self const when saving.
template <class Self, class Visit>
void TMainApplication::Fields(Self &self, Visit &&visit)
{
    visit("Gamecount", self.m_Gamecount, 0);
    // The default here is a function rather than a fixed value.
    visit("Name", self.m_Name, &GetLocalComputerName);
    visit("Sound", self.m_Sound, 0);
    visit("AnimateCup", self.m_AnimateCup, 2);
    visit("AnimateDice", self.m_AnimateDice, 4);
    visit("ShowSplash", self.m_ShowSplash, true);
}

TMainApplication::TMainApplication()
{
    // The members have no initializers, so every one gets its default from the key list here.
    Fields(*this, IniFields::TDefaults());
}

void TMainApplication::LoadFromFile(const QString &fileName)
{
    const TIniFile ini(fileName);
    Fields(*this, IniFields::TReader(ini, Section));
}

void TMainApplication::SaveToFile(const QString &fileName) const
{
    TIniFile ini(fileName);
    ini.BeginUpdate();
    // Keys are written in the order listed in Fields.
    Fields(*this, IniFields::TWriter(ini, Section));
    ini.EndUpdate();
}
