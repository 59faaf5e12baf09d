#pragma once

namespace web {

// The page keeps the data folder in the browser's own storage: the game's
// files live in memory, and the page copies them out after every committed
// save, so a reload or a closed tab loses nothing that was saved.
void KeepSavesInBrowser();

// Tells the page that a script given in its address has ended, and how: the
// runner's exit code (0 when every expectation held).
void ScriptFinished(int code);

}  // namespace web
