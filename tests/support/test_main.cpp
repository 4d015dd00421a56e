/*
 * Sets up the private folders, then lets GoogleTest run the tests.
 */
#include <gtest/gtest.h>

#include "tests/support/test_env.h"

int main(int argc, char** argv) {
    testenv::UsePrivateFolders();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
