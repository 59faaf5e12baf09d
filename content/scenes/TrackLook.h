#pragma once

namespace content {

// Gives a built track its look: a sun, sky and fog, and a painted surface
// for every collider that has none (ground grids, turns, ramps, boxes, the
// crate). Builders call it last, so the physics pieces stay the one source
// of the track's shape.
void DressTrack();

}  // namespace content
