#include <gtest/gtest.h>

namespace testsupport {
void InstallAssertListener();
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::InstallAssertListener();
    return RUN_ALL_TESTS();
}
