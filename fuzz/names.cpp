// The opponents' name pool: the shipped {"names":[...]} asset and the stored shuffled order share a reader.
#include "fuzz/FuzzSupport.h"
#include "game/data/UsernamePool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Prepare();
    (void)Core::Utility::UsernamePool::ReadNames(Fuzz::Text(data, size), "Names.json");
    return 0;
}
