// The main of every test program: each test process gets a HOME of its own, so the kit
// root and every file the application writes land in a fresh temporary folder.
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    ::testing::AddGlobalTestEnvironment (new quill::test::TestEnvironment());
    return RUN_ALL_TESTS();
}
