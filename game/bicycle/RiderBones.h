#pragma once

#include <array>

// The bones a rider and its ragdoll share, by path below the rider: a crash
// copies their rotations so the ragdoll starts in the rider's pose.
inline constexpr std::array<const char*, 11> kRiderBonePaths = {
    "root/Hips",
    "root/Hips/Spine/Spine1/Chest",
    "root/Hips/Spine/Spine1/Chest/Neck/Head",
    "root/Hips/Spine/Spine1/Chest/lShoulder/lArm",
    "root/Hips/Spine/Spine1/Chest/lShoulder/lArm/lForearm",
    "root/Hips/Spine/Spine1/Chest/rShoulder/rArm",
    "root/Hips/Spine/Spine1/Chest/rShoulder/rArm/rForearm",
    "root/Hips/lUpperLeg",
    "root/Hips/lUpperLeg/lLeg",
    "root/Hips/rUpperLeg",
    "root/Hips/rUpperLeg/rLeg",
};
