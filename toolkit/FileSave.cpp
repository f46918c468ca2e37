#include "toolkit/FileSave.h"

#include "toolkit/FolderLock.h"
#include "toolkit/PosixFiles.h"
#include "toolkit/RuntimeError.h"
#include "toolkit/SaveFile.h"
#include "toolkit/SaveJournal.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace {

// A folder of the files, and what an error about it carries (its first
// file's detail).
struct Folder {
    QString path;
    QString detail;
};

// The folders of the files, each once, in the files' order.
std::vector<Folder> foldersOf(const std::vector<FileToSave> &files)
{
    std::vector<Folder> folders;
    for (const FileToSave &file : files) {
        const QString path = QFileInfo(file.path).absolutePath();
        if (std::none_of(folders.begin(), folders.end(), [&](const Folder &f) { return f.path == path; }))
            folders.push_back({path, file.detail});
    }
    return folders;
}

// The lock of each folder (where a file is looked for, which readers take).
std::vector<std::unique_ptr<FolderLock>> lockFolders(const std::vector<Folder> &folders)
{
    std::vector<std::unique_ptr<FolderLock>> locks;
    for (const Folder &folder : folders)
        locks.push_back(std::make_unique<FolderLock>(folder.path, folder.detail));
    return locks;
}

// Each file put in place; a later one that cannot be, after an earlier one
// was, says which are new.
void commitAll(std::vector<std::unique_ptr<SaveFile>> &saves, const std::vector<FileToSave> &files)
{
    for (std::size_t i = 0; i < saves.size(); ++i) {
        try {
            saves[i]->commit();
        } catch (const RuntimeError &error) {
            if (i == 0)
                throw;
            for (std::size_t done = 0; done < i; ++done)
                static_cast<void>(SyncFolderOf(files[done].path));
            throw RuntimeError(error.number(), QStringLiteral("%1\n\nThe new %2 were saved to %3; the %4 were not.")
                                                   .arg(error.detail(), files[i - 1].shownAs,
                                                        QDir::toNativeSeparators(files[i - 1].path), files[i].shownAs));
        }
    }
}

} // namespace

void SaveFiles(const std::vector<FileToSave> &files, const QString &journalFile)
{
    const std::vector<Folder> folders = foldersOf(files);
    const std::vector<std::unique_ptr<FolderLock>> locks = lockFolders(folders); // goes last
    SaveJournal journal(journalFile);
    std::vector<std::unique_ptr<SaveFile>> saves;
    for (const FileToSave &file : files)
        saves.push_back(std::make_unique<SaveFile>(file.path, file.detail, SaveFile::Existing::Replace, &journal));
    // Every file written out before any is put in place, so that the pair
    // is old or new together: in place, the journal holds both old ones
    // before the first byte goes over them.
    for (std::size_t i = 0; i < saves.size(); ++i)
        saves[i]->write(files[i].bytes);
    commitAll(saves, files);
    for (const Folder &folder : folders)
        static_cast<void>(SyncFolder(folder.path));
    journal.remove();
}

bool SaveNewFile(const FileToSave &file)
{
    const FolderLock lock(QFileInfo(file.path).absolutePath(), file.detail);
    SaveFile save(file.path, file.detail, SaveFile::Existing::Keep);
    save.write(file.bytes);
    return save.commit();
}
