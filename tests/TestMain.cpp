/*
 * Prepares test logging, then handles a child role if asked, before running GoogleTest.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "tests/platform/data/KillTesting.h"

int main(int argc, char** argv) {
    Engine::Log::InitForTests();
    Engine::DataTesting::RunChildRoleIfAsked();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
