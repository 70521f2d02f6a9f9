// The string table: texts by key in English and Chinese (assets/Data/Strings.json), with "{0}" slots.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/ui/StringTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Prepare();
    using Engine::Language;
    using Engine::StringTable;
    StringTable::Clear();
    StringTable::SetLanguage(Language::English);
    if (!StringTable::LoadText(Fuzz::Text(data, size), "Strings.json")) {
        Fuzz::Require(StringTable::Keys().empty(), "a refused table loads nothing");
        return 0;
    }
    // Every key reads back in both languages, formats with arguments, and its texts count as table texts.
    for (const std::string& key : StringTable::Keys()) {
        Fuzz::Require(StringTable::Has(key), "a loaded key is there", key);
        const std::string en = StringTable::In(key, Language::English);
        Fuzz::Require(!en.empty(), "every loaded key has its English text", key);
        Fuzz::Require(StringTable::Covers(en), "a table text is covered by the table", en);
        const std::string zh = StringTable::In(key, Language::Chinese);
        Fuzz::Require(!zh.empty(), "a key without Chinese shows its English", key);
        (void)StringTable::Format(key, {"1", "two"});
        (void)StringTable::Both(key);
    }
    StringTable::Clear();
    return 0;
}
