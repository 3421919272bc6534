#pragma once
// Files in the data folder survive a restart once written, on the desktop. In a
// browser the data folder is in memory, mirrored to the page's IndexedDB, so
// after a committed write the mirror must be brought up to date.
namespace eng {

// Starts bringing the page's persistent copy of the data folder up to date
// (a write during a copy in flight is copied right after it); nothing to do on
// the desktop.
void PersistDataFolder();

}  // namespace eng
