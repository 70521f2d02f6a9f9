#pragma once

#include <string>
#include <utility>
#include <variant>

namespace TavikSdk::Api::Models {

// One named extra parameter of an analytics event: text, a whole number or a floating number.
struct AnalyticsParameter {
    using Value = std::variant<std::string, int, float>;

    AnalyticsParameter(std::string parameterName, std::string text)
        : name(std::move(parameterName)), value(std::move(text)) {}
    AnalyticsParameter(std::string parameterName, const char* text)
        : name(std::move(parameterName)), value(std::string(text ? text : "")) {}
    AnalyticsParameter(std::string parameterName, int number)
        : name(std::move(parameterName)), value(number) {}
    AnalyticsParameter(std::string parameterName, float number)
        : name(std::move(parameterName)), value(number) {}

    std::string name;
    Value value;

    bool operator==(const AnalyticsParameter&) const = default;
};

}  // namespace TavikSdk::Api::Models
