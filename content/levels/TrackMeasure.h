#pragma once

#include "content/levels/LevelData.h"

namespace content {

// How far the centre line of a piece runs, in metres, and the speed the
// autopilot takes it at, in km/h: what the level's time is reckoned from.
float PieceLength(const TrackPiece& piece);
float PieceSpeed(const TrackPiece& piece);

// Whether a fall is likely on the piece: it leaves the ground or narrows
// the track. A respawn point must come soon before each of them.
bool IsHardPiece(const TrackPiece& piece);

}  // namespace content
