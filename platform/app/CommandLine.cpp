/*
 * Turns command-line words into a map from option name to the values given. Options must be
 * declared with AddFlag or AddOption before Parse, which looks up each name and stops at the first
 * error. Has, Value, Values and IntValue then read the map, and HelpText lists the declarations in
 * the order they were added.
 */
#include "platform/app/CommandLine.h"

#include <fmt/format.h>

#include <charconv>

namespace Engine {

void CommandLine::AddFlag(const std::string& name, const std::string& help) {
    options_.push_back({name, "", help, false, false});
}

void CommandLine::AddOption(const std::string& name, const std::string& valueName, const std::string& help,
                            bool repeatable) {
    options_.push_back({name, valueName, help, true, repeatable});
}

const CommandLine::OptionDef* CommandLine::Find(const std::string& name) const {
    for (auto& s : options_)
        if (s.name == name) return &s;
    return nullptr;
}

Status CommandLine::Parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Parse(args);
}

Status CommandLine::Parse(const std::vector<std::string>& args) {
    // Each Parse starts afresh. After a failure the options read before the bad one stay in the
    // map, so look at the Status before reading values.
    values_.clear();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. A bare -- is refused too.
        if (arg.rfind("--", 0) != 0 || arg.size() == 2)
            return Status::Fail(fmt::format("unexpected argument '{}'", arg));
        std::string name = arg.substr(2);
        std::string value;
        bool inlineValue = false;
        // Splits at the first equals sign, so --ab=c=d gives the name ab and the value c=d. With
        // --ab= the value is empty but still counts as given.
        if (auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        const OptionDef* option = Find(name);
        if (!option) return Status::Fail(fmt::format("unknown option '--{}'", name));
        if (!option->takesValue) {
            if (inlineValue) return Status::Fail(fmt::format("option '--{}' takes no value", name));
            // A flag stores an empty string for each use, which is enough for Has; giving it twice
            // is no error.
            values_[name].push_back("");
            continue;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) return Status::Fail(fmt::format("option '--{}' needs a value", name));
            // The next word is taken whatever it looks like, so --seed --fast gives seed the value
            // --fast. Moving i keeps that word from being read again as an option.
            value = args[++i];
        }
        if (value.size() > MaxValueLength)
            return Status::Fail(fmt::format("option '--{}' value is too long ({} characters, at most {})", name,
                                            value.size(), MaxValueLength));
        if (!option->repeatable && values_.count(name))
            return Status::Fail(fmt::format("option '--{}' given twice", name));
        values_[name].push_back(value);
    }
    return Status::Ok();
}

bool CommandLine::Has(const std::string& name) const {
    return values_.count(name) > 0;
}

std::string CommandLine::Value(const std::string& name, const std::string& fallback) const {
    auto it = values_.find(name);
    // For a repeatable option the last value wins.
    return it == values_.end() || it->second.empty() ? fallback : it->second.back();
}

std::vector<std::string> CommandLine::Values(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? std::vector<std::string>{} : it->second;
}

Result<long long> CommandLine::IntValue(const std::string& name, long long fallback, long long min,
                                        long long max) const {
    // The fallback is returned as it is, without the range check.
    if (!Has(name)) return Result<long long>::Ok(fallback);
    std::string text = Value(name);
    long long v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character it can't use, so the end pointer matters too: 12x
    // yields 12 but leaves ptr at the x. Empty text and numbers too big for long long set ec.
    if (ec != std::errc() || ptr != text.data() + text.size())
        return Result<long long>::Fail(
            fmt::format("option '--{}' needs a whole number, got '{}'", name, text));
    if (v < min || v > max)
        return Result<long long>::Fail(
            fmt::format("option '--{}' must be between {} and {}, got {}", name, min, max, v));
    return Result<long long>::Ok(v);
}

std::string CommandLine::HelpText(const std::string& program, const std::string& summary) const {
    std::string out = fmt::format("Usage: {} [options]\n{}\n\nOptions:\n", program, summary);
    for (auto& s : options_) {
        std::string left = "  --" + s.name + (s.takesValue ? " " + s.valueName : "");
        out += fmt::format("{:<28} {}\n", left, s.help);
    }
    return out;
}

}  // namespace Engine
