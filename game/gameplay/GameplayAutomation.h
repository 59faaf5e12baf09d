#pragma once

// The runner's view of a ride: the "level" and "hud" dump sections and the
// "session FIELD VALUE" command that sets up the next ride as a menu would.
void RegisterGameplayAutomation();
