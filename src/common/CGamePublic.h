#pragma once
// Stateless helpers: list splitting for the data files and digit strings for the picture-font
// labels, whose glyphs run from '0' to ':'.
#include <cstddef>
#include <string>
#include <vector>

class CGamePublic {
public:
    // Empties out, then appends the pieces between separators. Adjacent separators give an
    // empty piece; the piece after the last separator is kept only when it is not empty.
    static void SplitString(const std::string& text, std::vector<std::string>& out, char separator);

    // value in base 2..36 with a leading '-' when negative; out needs 34 bytes. Returns out.
    static char* itoa(int value, char* out, int base);

    // Clears size bytes of buf and writes the decimal digits of n, terminated.
    static void GenerateSymbools(char* buf, size_t size, int n);
    // "a:b"; with pad 1 a value 0..9 gets a leading '0'. Copied without a terminator: pass a
    // zero-filled buffer.
    static void GenerateSymbools(char* buf, size_t size, int a, int b, int pad);
    // "a:b:c", padded the same way.
    static void GenerateSymbools1(char* buf, size_t size, int a, int b, int c, int pad);
};
