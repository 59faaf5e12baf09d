#pragma once

// The runner's view of recordings: the "replay" dump section.
void RegisterReplayAutomation();
