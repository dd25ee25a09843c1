#pragma once
// Floating-point numbers to and from decimal text. The desktop's C++ library does this with
// std::to_chars/from_chars; the web build's has them for integers only, so there the same results
// come from the C library (the shortest "%.*g" that reads back, and a strict strtod).
#include <string>
#include <string_view>

namespace FloatText {
// The shortest decimal text that reads back as exactly f ("0.1", not "0.100000001").
std::string Shortest(float f);
// The whole of text as a decimal number (no sign '+', spaces, hex or trailing characters).
bool Read(std::string_view text, double& v);
bool Read(std::string_view text, float& v);
}  // namespace FloatText
