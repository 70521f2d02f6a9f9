#include <gtest/gtest.h>

#include "platform/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    Engine::Log::InitForTests();
    return RUN_ALL_TESTS();
}
