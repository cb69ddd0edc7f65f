// The main of every test program: each test process, and in it each test, gets a HOME of its
// own, so the kit root and every file the application writes land in a fresh temporary folder.
#include "engine/kit/CrashHandler.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <iostream>

int main (int argc, char** argv)
{
    // A test that builds a standalone kernel installs the crash handler, which starts this
    // program again as its alert. A test program shows no alert: it names the log and ends.
    if (CrashHandler::isAlertProcess (argc, argv))
    {
        std::cerr << "crash log: " << (argc > 2 ? argv[2] : "") << std::endl;
        return 1;
    }

    ::testing::InitGoogleTest (&argc, argv);
    ::testing::AddGlobalTestEnvironment (new quill::test::TestEnvironment());
    ::testing::UnitTest::GetInstance()->listeners().Append (new quill::test::FreshHomePerTest());
    return RUN_ALL_TESTS();
}
