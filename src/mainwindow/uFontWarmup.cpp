// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow/uFontWarmup.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// Reads the font configuration on a thread of the lowest priority. While the
// application connects to the display, the display server answers on the
// second core, and a reader of normal priority there delayed every answer
// the connection waited for (1.7 ms of the start). A thread may lower its
// own priority but not raise it again, so the reading has a thread of its
// own: the one that goes on to fill Qt's font list keeps the normal one, as
// the window waits for that list.
void ReadConfigurationAtLowPriority()
{
    std::thread reader([] {
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
        FcInit();
    });
    reader.join();
}

void WarmUp(std::promise<void> configurationRead, std::future<QString> family)
{
    ReadConfigurationAtLowPriority();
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

TFontWarmup::TFontWarmup() : m_Family(std::in_place)
{
    std::promise<void> configurationRead;
    m_ConfigurationRead = configurationRead.get_future();
    m_Thread = std::thread(WarmUp, std::move(configurationRead), m_Family->get_future());
}

TFontWarmup::~TFontWarmup()
{
    Finish();
}

void TFontWarmup::Resume(const QString &family)
{
    if (!m_Family)
        return;
    m_ConfigurationRead.wait();
    m_Family->set_value(family);
    m_Family.reset();
}

void TFontWarmup::Finish()
{
    // Not resumed by now, it never will be: the thread must not wait for it.
    m_Family.reset();
    if (m_Thread.joinable())
        m_Thread.join();
}
