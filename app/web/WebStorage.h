#pragma once

namespace web {

// The page keeps the data folder in the browser's own storage: the game's
// files live in memory, and the page copies them out after every committed
// save, so a reload or a closed tab loses nothing that was saved.
void KeepSavesInBrowser();

// Tells the page that the game's run has ended (a script given in its
// address, or an address the game cannot start with), and its exit code:
// 0 when every expectation of the script held.
void Ended(int code);

}  // namespace web
