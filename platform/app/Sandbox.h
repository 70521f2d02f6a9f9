#pragma once

namespace Engine {

class Scene;

// The engine sandbox (`--sandbox`): lit primitives on a floor under a gradient sky with fog, a primitive
// figure on a bone rig walking the runway under an Animator, looping confetti, world-space labels, a
// picture rendered from a mesh, and a canvas of controls (BuildSandboxCanvas).
void BuildSandboxScene(Scene& scene);

// Only the 3D part; BuildSandboxScene adds the canvas on top.
void BuildSandboxWorld(Scene& scene);

// The interface part: buttons, a fill bar, a toggle, an input field and English and Chinese text. Installs
// the interface systems when the world has none yet.
void BuildSandboxCanvas(Scene& scene);

}  // namespace Engine
