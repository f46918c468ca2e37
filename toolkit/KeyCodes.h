#pragma once

// The key codes that a window's KeyDown reports, as the classic desktop
// numbers them: letters and digits are their capital ASCII codes, the same
// with or without Shift.
namespace KeyCode {
enum : int {
    Back = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    C = 'C',
    L = 'L',
    M = 'M',
    P = 'P',
    Q = 'Q',
    F1 = 112,
};
} // namespace KeyCode
