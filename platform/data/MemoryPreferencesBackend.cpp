/*
 * Keeps preferences in a map that LoadAll returns as a copy, so later writes here do not reach the
 * caller's map; deleting a missing key still returns Ok.
 */
#include "platform/data/MemoryPreferencesBackend.h"

namespace Engine {

PreferenceMap MemoryPreferencesBackend::LoadAll() {
    return values_;
}

Status MemoryPreferencesBackend::Write(std::string_view key, const PreferenceValue& value) {
    values_.insert_or_assign(std::string(key), value);
    return Status::Ok();
}

Status MemoryPreferencesBackend::Delete(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    return Status::Ok();
}

Status MemoryPreferencesBackend::DeleteAll() {
    values_.clear();
    return Status::Ok();
}

}  // namespace Engine
