#pragma once

namespace content {

// The full-screen fade that scene changes play behind (the extreme finish,
// a race's restart); the first one made survives scene loads and serves
// every later scene.
void BuildScreenFader();

}  // namespace content
