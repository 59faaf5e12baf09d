#pragma once

#include <memory>

#include "engine/core/Mesh.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

// Meshes made in code for the tracks and their props. Each comes with vertex
// colours, so one plain white material per object is enough to show it.
namespace content {

// A flat field `size` metres square centred on the origin, its grass in
// patches of two greens so speed reads against it.
std::shared_ptr<engine::Mesh> GroundMesh(float size = 200, int tiles = 40,
                                         engine::Color a = engine::Color(0.36f, 0.62f, 0.28f),
                                         engine::Color b = engine::Color(0.31f, 0.55f, 0.24f));
// A wedge rising along +Z from 0 to `height` over `length`.
std::shared_ptr<engine::Mesh> RampMesh(float width, float length, float height,
                                       engine::Color color = engine::Color(0.75f, 0.55f, 0.32f));
std::shared_ptr<engine::Mesh> BoxMesh(engine::Vector3 size,
                                      engine::Color color = engine::Color(0.70f, 0.50f, 0.28f));
// A wooden crate with darker edge planks.
std::shared_ptr<engine::Mesh> CrateMesh(float size = 1);
std::shared_ptr<engine::Mesh> TreeMesh(float height = 5, int seed = 0);
std::shared_ptr<engine::Mesh> RockMesh(float size = 1, int seed = 0);
std::shared_ptr<engine::Mesh> TrafficConeMesh(float height = 0.5f);
// Two posts and a banner across, `width` apart, facing along Z.
std::shared_ptr<engine::Mesh> ArchMesh(float width = 6, float height = 3.5f,
                                       engine::Color banner = engine::Color(0.9f, 0.2f, 0.15f));
std::shared_ptr<engine::Mesh> SphereMesh(float radius = 0.5f,
                                         engine::Color color = engine::Color::white());
std::shared_ptr<engine::Mesh> CylinderMesh(float radius = 0.5f, float height = 1,
                                           engine::Color color = engine::Color::white());
// A flat quad facing up, for decals such as skid marks laid on the ground.
std::shared_ptr<engine::Mesh> DecalQuadMesh(float width, float length);

}  // namespace content
