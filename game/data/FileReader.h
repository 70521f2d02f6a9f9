#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/data/Json.h"

namespace OVRA::Utils {

// A record FileReader can fill: a ReadJson(json, record, errors) found next to the record's type.
template <typename T>
concept JsonReadable = requires(const nlohmann::json& json, T& record, Engine::JsonErrors& errors) {
    ReadJson(json, record, errors);
};

// Reads JSON text assets from the resource store onto records; failures are logged, never thrown.
class FileReader {
public:
    FileReader() = delete;

    // The asset folder/filename (".json" removed from the name) mapped onto a T; empty on any failure.
    template <JsonReadable T>
    static std::optional<T> GetDataFromFile(std::string_view filename, std::string_view folder) {
        auto json = LoadJson(filename, folder);
        if (!json) return std::nullopt;
        T record{};
        Engine::JsonErrors errors(json->second);
        ReadJson(json->first, record, errors);
        if (errors.Any()) {
            LogJsonError(errors.Text());
            return std::nullopt;
        }
        return record;
    }

    // The resource path GetDataFromFile reads: folder + "/" + filename without any ".json".
    static std::string AssetPath(std::string_view filename, std::string_view folder);

private:
    // The parsed document and the file it came from; failures are already logged.
    static std::optional<std::pair<nlohmann::json, std::string>> LoadJson(std::string_view filename,
                                                                          std::string_view folder);
    static void LogJsonError(std::string_view message);
};

}  // namespace OVRA::Utils
