#pragma once

namespace TavikSdk::Api::AbTesting {

// The A/B experiments' variants, each read from its remote parameter.
enum class DummyExpType { VariantA = 1, VariantB = 2 };
enum class ConceptUnlockType { VariantA = 1, VariantB = 2, VariantC = 3 };
enum class ClothingChangeType { VariantA = 1, VariantB = 2 };
enum class RevengeType { VariantA = 1, VariantB = 2 };
enum class InterstitialType { VariantA = 1, VariantB = 2 };

}  // namespace TavikSdk::Api::AbTesting
