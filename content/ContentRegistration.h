#pragma once

namespace content {

// Registers every scene, dump section and script command of the game: the
// game's layers first, then the content's own. Both executables and the
// tests that load scenes call it before the engine runs; calling it again
// replaces each entry with itself.
void RegisterScenesSectionsAndWords();

}  // namespace content
