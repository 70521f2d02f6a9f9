#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace Engine {

// A small long-option parser: flags (--fast), options with a value (--seed 4 or --seed=4) and
// repeatable options (--ab a=b --ab c=d). Unknown options are errors.
class CommandLine {
public:
    // No option needs more; a longer value is refused before anything echoes or stores it.
    static constexpr size_t MaxValueLength = 4096;

    void AddFlag(const std::string& name, const std::string& help);
    void AddOption(const std::string& name, const std::string& valueName, const std::string& help,
                   bool repeatable = false);

    Status Parse(int argc, const char* const* argv);
    Status Parse(const std::vector<std::string>& args);

    bool Has(const std::string& name) const;
    std::string Value(const std::string& name, const std::string& fallback = "") const;
    std::vector<std::string> Values(const std::string& name) const;
    Result<long long> IntValue(const std::string& name, long long fallback, long long min,
                               long long max) const;

    std::string HelpText(const std::string& program, const std::string& summary) const;

private:
    struct OptionDef {
        std::string name, valueName, help;
        bool takesValue = false;
        bool repeatable = false;
    };
    const OptionDef* Find(const std::string& name) const;
    std::vector<OptionDef> options_;
    std::map<std::string, std::vector<std::string>> values_;
};

}  // namespace Engine
