// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "rules/uTTavolex.h"

#include <QString>

// What a test changes of the standard rules, named at the call:
// RulesWith({.Columns = 2, .AllowRedo = true}).
struct RRuleChanges {
    int Columns = 1;
    bool AllowRedo = false;
    int Throws = 3;
    bool ShowHint = true;
    bool FurtherQuintors = true;
    QString Ext = TTavolexSettings::DefaultExtOptions;
};

inline TTavolexSettings RulesWith(const RRuleChanges &changes)
{
    TTavolexSettings rules;
    rules.SetGameCount(changes.Columns);
    rules.SetAllowRedo(changes.AllowRedo);
    rules.SetDiceCount(changes.Throws);
    rules.SetShowHint(changes.ShowHint);
    rules.SetMultTavolex(changes.FurtherQuintors);
    rules.SetExtOptions(changes.Ext);
    return rules;
}
