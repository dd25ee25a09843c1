#pragma once
// Saves in a browser: the data folder lives in memory and is copied to the browser's own storage
// (IndexedDB) after every save and when the page is hidden, so a reload, a closed tab or a killed
// browser keeps everything saved. On the desktop the folder is on disk and each copy counts as
// stored at once.
//
//   uint64_t t = BrowserStorage::WriteThrough();            // after a save
//   BrowserStorage::WhenStored(t, [] { ... });              // once the browser has it
#include <cstdint>
#include <functional>

namespace BrowserStorage {
// Starts copying the data folder to the browser's storage; returns this copy's number.
uint64_t WriteThrough();
// Whether the copy numbered `ticket` (or a later one, which holds it too) is stored.
bool Stored(uint64_t ticket);
// Calls `then` once copy `ticket` is stored: at once if it is, else when the page says so. A copy
// the browser refused is covered by the next one that it takes.
void WhenStored(uint64_t ticket, std::function<void()> then);
// The page calls this when the browser has confirmed the copy numbered `ticket`.
void Confirmed(uint64_t ticket);
}  // namespace BrowserStorage
