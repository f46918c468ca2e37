#pragma once

#include <array>

// The program takes no command line. Qt reads options of its own from the
// one the application object is given (-platform, -style, -stylesheet,
// -reverse, -qwindowtitle, -display and more); it is given the program's
// name alone, whatever followed it. Qt's environment variables
// (QT_SCALE_FACTOR, QT_QPA_PLATFORM) still count.
class NameOnlyCommandLine
{
public:
    NameOnlyCommandLine(int argc, char **argv);
    NameOnlyCommandLine(const NameOnlyCommandLine &) = delete;
    NameOnlyCommandLine &operator=(const NameOnlyCommandLine &) = delete;

    // For the application object, which keeps both: this must outlive it.
    int &argc() { return argc_; }
    char **argv() { return argv_.data(); }

private:
    std::array<char, 7> fallback_{'z', 'u', 'm', 'b', 'e', 'l', '\0'}; // when the system gave no name
    int argc_ = 1;
    std::array<char *, 2> argv_{}; // the name, then the null that ends the list
};
