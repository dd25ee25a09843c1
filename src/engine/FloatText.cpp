/*
 * Turns floats into text that reads back exactly, and accepts a string as a number only if all of
 * it is one. A feature macro of the standard library chooses between two sets of the same
 * functions: one on charconv, the other on the C library.
 */
#include "engine/FloatText.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace FloatText {

#if defined(__cpp_lib_to_chars)

std::string Shortest(float f) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, res.ptr);
}

template <typename T>
bool ReadAny(std::string_view text, T& v) {
    // Parsing must end at the last character: "1.5x" stops at the x and is refused.
    const char* e = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), e, v);
    return !text.empty() && ec == std::errc() && p == e;
}

bool Read(std::string_view text, double& v) { return ReadAny(text, v); }
bool Read(std::string_view text, float& v) { return ReadAny(text, v); }

#else

std::string Shortest(float f) {
    char buf[64];
    // Nine significant digits tell any two floats apart, so the loop needs no more; 0.1f already
    // stops at one digit.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, double(f));
        if (std::strtof(buf, nullptr) == f) break;
    }
    return buf;
}

// strtod and strtof take more than from_chars: leading spaces, a '+' and hex ("0x1p3"); those are refused.
bool Plain(std::string_view text) {
    if (text.empty() || text.front() == '+' || text.front() == ' ' || (text.front() >= '\t' && text.front() <= '\r'))
        return false;
    return text.find_first_of("xXpP") == std::string_view::npos;
}

bool Read(std::string_view text, double& v) {
    if (!Plain(text)) return false;
    // A string_view need not end in a null character, which strtod relies on.
    const std::string copy(text);
    char* end = nullptr;
    v = std::strtod(copy.c_str(), &end);
    return end == copy.c_str() + copy.size();
}

bool Read(std::string_view text, float& v) {
    if (!Plain(text)) return false;
    const std::string copy(text);
    char* end = nullptr;
    v = std::strtof(copy.c_str(), &end);
    return end == copy.c_str() + copy.size();
}

#endif

}  // namespace FloatText
