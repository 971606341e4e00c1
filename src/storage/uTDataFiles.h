// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <future>

class TMainApplication;
class TPlayer;
class TTavolexSettings;

// The data folder: the names of its files and what may be done with them.
// The windows ask this class and only show what it answers, so every file of
// the folder is named, written and removed in one place.
class TDataFiles {
public:
    // The section of a rule file that holds the rules.
    static const QString RulesSection;

    // `folder` gains a trailing "/" when it has none; nothing is read or written.
    explicit TDataFiles(const QString &folder);

    [[nodiscard]] const QString &Folder() const noexcept { return m_Folder; }
    // The standard template "Quintor.ini" (0) or the user's template "User.ini" (1).
    [[nodiscard]] QString TemplateFile(int index) const;
    // "Settings.ini": the rules the next game is played by.
    [[nodiscard]] QString RulesFile() const;
    // "Global.ini": the program's own settings and the game count.
    [[nodiscard]] QString ApplicationFile() const;
    [[nodiscard]] QString ProfileFile(const QString &name) const;
    // "Quintor.lock": held while a game is recorded.
    [[nodiscard]] QString LockFile() const;

    void LoadApplication(TMainApplication &application) const;
    // Throws EWriteError.
    void SaveApplication(const TMainApplication &application) const;

    // Loads `templateFile` into `rules`; true when the file was tampered with.
    // Throws EWriteError when the file cannot be read.
    [[nodiscard]] static bool LoadTemplate(const QString &templateFile, TTavolexSettings &rules);
    // Loads the rules of the next game; true when they were tampered with.
    [[nodiscard]] bool LoadRules(TTavolexSettings &rules) const;
    // Stores the program settings, then `rules` as `templateFile`, then that
    // template byte for byte as the rules of the next game. Throws EWriteError;
    // the rules of the next game are replaced in one step or kept.
    void StoreRules(const QString &templateFile, const TTavolexSettings &rules,
                    const TMainApplication &application) const;
    // A tampered template costs every rule file: both templates and the rules
    // of the next game.
    void RemoveRuleFiles() const;

    // Starts listing the profiles on a thread of its own while the caller
    // goes on (a window builds its controls): with the reports of years of
    // play in the folder, reading its names is the longest step of a start.
    // The next LoadProfiles takes that list when the folder has not changed
    // since, and lists it again when it has.
    void ListProfilesAhead();

    // Loads every profile of the folder into `profile` in file order and hands
    // each sound one's file name to `accept`. A tampered profile is handed to
    // `reject` by the name it gives, then removed; one the folder refuses to
    // remove is left out silently from then on, so it is announced once.
    void LoadProfiles(TPlayer &profile, const std::function<void(const QString &fileName)> &accept,
                      const std::function<void(const QString &name)> &reject);
    // A file name for a new profile that no profile of the folder has.
    [[nodiscard]] QString NewProfileFile() const;
    // False when the file stays.
    bool RemoveProfile(const QString &fileName) const;

private:
    // The profile files, from the listing started ahead when it still holds.
    [[nodiscard]] QStringList ProfileFiles();

    QString m_Folder;
    QSet<QString> m_UndeletableProfiles;
    std::future<QStringList> m_ProfilesAhead;
    // When the folder's entries had last changed as the listing ahead began.
    std::int64_t m_ListedAheadChanged = 0;
};
