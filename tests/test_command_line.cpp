// The program's command line: the application object gets the name alone.
#include "toolkit/CommandLine.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// Qt options and other words after the name are all dropped: argc becomes 1, and argv holds the
// caller's own name pointer followed by a null.
TEST(CommandLine, QtIsGivenTheProgramsNameAloneWhateverFollowsIt)
{
    std::string name = "./Zumbel", title = "-qwindowtitle", hacked = "Hacked", reverse = "-reverse";
    std::array<char *, 5> argv{name.data(), title.data(), hacked.data(), reverse.data(), nullptr};
    NameOnlyCommandLine line(4, argv.data());
    EXPECT_EQ(line.argc(), 1);
    EXPECT_EQ(line.argv()[0], name.data());
    EXPECT_EQ(line.argv()[1], nullptr);
}

// Both an argc of 0 and an empty name fall back to the name "zumbel".
TEST(CommandLine, AProgramStartedWithoutANameStillHasOne)
{
    std::array<char *, 1> none{nullptr};
    std::string empty;
    std::array<char *, 2> blank{empty.data(), nullptr};
    for (auto [argc, argv] : {std::pair{0, none.data()}, std::pair{1, blank.data()}}) {
        NameOnlyCommandLine line(argc, argv);
        EXPECT_EQ(line.argc(), 1);
        EXPECT_STREQ(line.argv()[0], "zumbel");
        EXPECT_EQ(line.argv()[1], nullptr);
    }
}

} // namespace
