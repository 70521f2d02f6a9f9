#pragma once

#include "platform/data/PreferencesBackend.h"

namespace Engine {

// Keeps values for the life of the process only: tests, and the fallback when no database can be used.
class MemoryPreferencesBackend : public PreferencesBackend {
public:
    PreferenceMap LoadAll() override;
    Status Write(std::string_view key, const PreferenceValue& value) override;
    Status Delete(std::string_view key) override;
    Status DeleteAll() override;
    std::string Describe() const override { return "memory"; }

private:
    PreferenceMap values_;
};

}  // namespace Engine
