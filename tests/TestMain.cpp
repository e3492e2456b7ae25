// Every test program runs with the program's own German locale, as the program does.
#include "base/GermanLocale.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    Tuvrin::installGermanLocale();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
