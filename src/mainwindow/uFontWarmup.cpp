// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow/uFontWarmup.h"
#include "mainwindow/uWorkAhead.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <chrono>

namespace {

// How long after its start the application waits for the reader: five
// times what the reading takes on a core of its own.
constexpr std::chrono::milliseconds ReaderDeadline(25);

// Reads the font configuration, on a thread of low priority where a core is
// free for it at the start. While the application connects to the display,
// the display server answers on the second core, and a reader of normal
// priority there delayed every answer the connection waited for (1 to 1.7 ms
// of the start). A thread cannot raise its priority again, so the reading
// has a thread of its own: the one that goes on to fill Qt's font list keeps
// the normal one, as the window waits for that list.
void ReadConfiguration(bool lowPriority)
{
    if (!lowPriority) {
        FcInit();
        return;
    }
    std::thread reader([] {
        LowerPriorityForWorkAhead();
        FcInit();
    });
    reader.join();
}

void WarmUp(bool lowPriority, std::promise<void> configurationRead, std::future<QString> family)
{
    ReadConfiguration(lowPriority);
    configurationRead.set_value();
    QString name;
    try {
        name = family.get();
    } catch (const std::future_error &) {
        return;  // not resumed: the application may not exist
    }
    // Qt's font list is shared by every thread and guarded by Qt. A font of
    // this thread's own, so that no font object is shared between threads;
    // the fonts standing in for a missing family are remembered for all,
    // apart for upright and slanted faces: the main window's head is italic.
    QFontDatabase::families();
    QFont font(name);
    (void)QFontInfo(font).family();
    font.setItalic(true);
    (void)QFontInfo(font).family();
}

}  // namespace

TFontWarmup::TFontWarmup() : m_Started(std::chrono::steady_clock::now()), m_Family(std::in_place)
{
    std::promise<void> configurationRead;
    m_ConfigurationRead = configurationRead.get_future();
    // Where no core is free, a reader of low priority would get next to none
    // of the others' time before the window needs the fonts.
    m_Thread = std::thread(WarmUp, CoreFreeForWorkAhead(), std::move(configurationRead), m_Family->get_future());
}

TFontWarmup::~TFontWarmup()
{
    m_Family.reset();
    if (m_Thread.joinable())
        m_Thread.join();
}

void TFontWarmup::Resume(const QString &family)
{
    if (!m_Family)
        return;
    if (m_ConfigurationRead.wait_until(m_Started + ReaderDeadline) == std::future_status::ready) {
        m_Family->set_value(family);
    } else {
        // Every core busy since the start: the reader got next to none of
        // their time. The window reads the configuration itself (fontconfig
        // keeps the reading done first) and the thread ends with its own.
        FcInit();
    }
    m_Family.reset();
}

bool TFontWarmup::Finish()
{
    // Not resumed by now, it never will be: the thread must not wait for it.
    m_Family.reset();
    // A reader still at work is left to end with the warm-up: the window
    // does not wait for work it has done itself.
    if (m_ConfigurationRead.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    if (m_Thread.joinable())
        m_Thread.join();
    return true;
}
