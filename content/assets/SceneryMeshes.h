#pragma once

#include <memory>

#include "engine/core/Mesh.h"

// The environments' scenery, made in code with vertex colours. Each kind
// comes in a few variants; a field of them is many objects sharing these
// meshes, which the renderer draws instanced.
namespace content {

// A curved trunk with a crown of drooping fronds.
std::shared_ptr<engine::Mesh> PalmMesh(float height = 7, int seed = 0);
// A white post-and-rail fence `length` metres along Z from the origin.
std::shared_ptr<engine::Mesh> FenceMesh(float length = 6);
// A low sand hill, longer across the wind than along it.
std::shared_ptr<engine::Mesh> DuneMesh(float size = 30, int seed = 0);
std::shared_ptr<engine::Mesh> CactusMesh(float height = 3, int seed = 0);
// A block with rows of windows on every side.
std::shared_ptr<engine::Mesh> BuildingMesh(float width, float depth, float height, int seed = 0);
// A street lamp whose arm reaches over +Z.
std::shared_ptr<engine::Mesh> LampMesh(float height = 6);
// A concrete road barrier `length` long along Z, with red and white bands.
std::shared_ptr<engine::Mesh> BarrierMesh(float length = 3);
// A far peak for the horizon: rock below, snow on top when `snow`.
std::shared_ptr<engine::Mesh> MountainMesh(float radius, float height, int seed, bool snow);
// A flag on a pole, `height` tall, the cloth over +X.
std::shared_ptr<engine::Mesh> FlagMesh(float height, engine::Color cloth);
// A chequered band across a finish, `width` across X and `depth` along Z,
// lying flat just above y = 0.
std::shared_ptr<engine::Mesh> ChequeredLineMesh(float width, float depth);

}  // namespace content
