#pragma once
// The gun's energy. The bar's vertical scale is energy / power; a gun without a skill has no bar.
namespace mc {
class Sprite;
}

struct EnergyRecord {
    float energy = 0.f;
    float energyPerBall = 0.f;
    mc::Sprite* energyBar = nullptr;  // child of the layer, or null
};
