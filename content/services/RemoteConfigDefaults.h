#pragma once

namespace content {

// Points the remote-configuration stand-in at the packaged defaults, the
// document it serves when no other configuration is given.
void UseRemoteConfigDefaults();

}  // namespace content
