#pragma once
// Files in the data folder survive a restart once written, on the desktop. In a
// browser the data folder is in memory, mirrored to the page's IndexedDB, so
// after a committed write the mirror must be brought up to date; and the page
// may fail to read its stored copy at start (storage blocked, a failed open),
// when nothing of this run may be written over that copy until it is read.
#include <functional>
#include <string>

namespace eng {

// Starts bringing the page's persistent copy of the data folder up to date
// (a write during a copy in flight is copied right after it); nothing to do on
// the desktop.
void PersistDataFolder();

// False while the page has not read its stored copy of the data folder: this
// run's files then live in memory only. Always true on the desktop.
bool DataFolderRead();

// Where the page leaves its stored copy of a file this run had made already,
// when it reads the stored copy only late: beside the file, to be merged.
std::string StoredCopyOf(const std::string& file);

// Called once the page has read its stored copy after all (see StoredCopyOf);
// one handler at a time, an empty one removes it.
void SetStoredCopyHandler(std::function<void()> handler);

}  // namespace eng
