#pragma once

namespace web {

// The page keeps the data folder in the browser's own storage: the game's
// files live in memory, and the page copies them out after every committed
// save, so a reload or a closed tab loses nothing that was saved.
void KeepSavesInBrowser();

}  // namespace web
