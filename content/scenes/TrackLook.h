#pragma once

namespace content {

// Gives a built track its look: a sun, sky and fog, a painted surface for
// every static collider that has none (ground grids, turns, ramps, boxes),
// the crate's planks and the rider's body. Builders call it last, so the
// physics pieces stay the single source of the track's shape.
void DressTrack();

}  // namespace content
