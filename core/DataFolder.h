#pragma once

#include <QString>

#include <array>
#include <functional>

// Where the four data files live. A run folder of the program's own (the
// build's run folder, a copied game) keeps them in its Files/ folder, as it
// always has. An installed game's folder belongs to the system and is
// read-only for the player, so there they live in the player's data folder,
// which the first start makes and fills with the shipped size files.
namespace DataFolder {

// The four data files' names, in the order of their paths in mdlMain. An
// installed game ships only the size files; a read-only Files/ folder of
// the program's own may also hold the player's lives and record, which
// then go along with the sizes.
inline constexpr std::array<const char *, 4> DataNames{"ImageWidths", "ImageHeights", "Lives", "LowScore"};

struct Places {
    // The folder of the program file.
    QString programFolder;
    // The shipped size files of an installed game (may not exist).
    QString shippedFiles;
    // $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
    QString playerDataHome;
    // Whether the player may write into a folder or to a file (none: all).
    std::function<bool(const QString &)> canWrite;
};

// The places of this run of the program.
Places ThisRun();

// The player's folder for the data files under a data home.
QString PlayerFolder(const QString &playerDataHome);

// The journal of saves in place of the data files in `folder`: in the
// player's state folder ($XDG_STATE_HOME/zumbel when that is an absolute
// path, else ~/.local/state/zumbel), one for each data folder.
QString JournalFile(const QString &folder);

// The folder that holds the four data files, without a trailing separator:
// - the program's own Files/ when it is there and the player may write in
//   it, or may write each of the four files in it (they are then saved in
//   place);
// - otherwise, when the game ships size files (installed beside the program,
//   or in a Files/ of its own that cannot keep the data files), the player's
//   folder, made if missing and given each shipped file it does not have yet
//   (the size files, and from a Files/ of the program's own also the lives
//   and record; a file that is there is never overwritten, and one that
//   another copy of the program put there first is simply used);
// - otherwise the program's own Files/ all the same, so that its absence is
//   reported under its own name as before.
// A shipped file that cannot be copied is a run-time error naming the copy
// ("Disk full" when the disk or its inodes are used up).
QString Choose(const Places &places);

} // namespace DataFolder
