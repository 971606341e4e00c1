// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowkit/uFontWarmup.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace {

void FillFontList(const QString &family)
{
    QFontDatabase::families();
    // A font of this thread's own, so that no font object is shared between
    // threads. The fonts standing in for a missing family are remembered
    // for all, apart for upright and slanted faces: the main window's head
    // is italic.
    QFont font(family);
    (void)QFontInfo(font).family();
    font.setItalic(true);
    (void)QFontInfo(font).family();
}

}  // namespace

TFontWarmup::TFontWarmup(const QString &family) : m_Thread(FillFontList, family)
{
}

TFontWarmup::~TFontWarmup()
{
    m_Thread.join();
}
