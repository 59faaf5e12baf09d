#pragma once

// Registers the session state's dump sections ("game", "save").
void RegisterStateSectionsAndWords();
