#pragma once

namespace Core::Utility {

// Writes the SDK's prompt steps into the game trace as {"event": "prompt", "kind": …, "step": …, …}.
void InstallPromptTrace();
void RemovePromptTrace();

}  // namespace Core::Utility
