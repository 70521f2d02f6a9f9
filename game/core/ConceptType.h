#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The theme of a level. Stored by name (current concept, concept loop, per-concept counters), so the
// names below are part of the save format and must never change.
enum class ConceptType : int32_t {
    NightClub = 0,
    Sport = 1,
    Gala = 2,
    Formal = 3,
    Date = 4,
    Beach = 5,
    Eighties = 6,
    PyjamaParty = 7,
    Bohemian = 8,
    School = 9,
    Winter = 10,
};

inline constexpr std::array<ConceptType, 11> AllConceptTypes{
    ConceptType::NightClub, ConceptType::Sport,  ConceptType::Gala,     ConceptType::Formal,
    ConceptType::Date,      ConceptType::Beach,  ConceptType::Eighties, ConceptType::PyjamaParty,
    ConceptType::Bohemian,  ConceptType::School, ConceptType::Winter,
};

// The persisted text form; empty for a value outside the enumeration.
constexpr std::string_view ToString(ConceptType value) {
    switch (value) {
        case ConceptType::NightClub:
            return "NightClub";
        case ConceptType::Sport:
            return "Sport";
        case ConceptType::Gala:
            return "Gala";
        case ConceptType::Formal:
            return "Formal";
        case ConceptType::Date:
            return "Date";
        case ConceptType::Beach:
            return "Beach";
        case ConceptType::Eighties:
            return "Eighties";
        case ConceptType::PyjamaParty:
            return "PyjamaParty";
        case ConceptType::Bohemian:
            return "Bohemian";
        case ConceptType::School:
            return "School";
        case ConceptType::Winter:
            return "Winter";
    }
    return {};
}

// Exact, case-sensitive name match: stored names are only ever written by ToString.
constexpr std::optional<ConceptType> ConceptTypeFromName(std::string_view name) {
    for (ConceptType value : AllConceptTypes)
        if (ToString(value) == name) return value;
    return std::nullopt;
}
