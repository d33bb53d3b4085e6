#pragma once
// Conversions the settings file, the dialogs and the devices' texts rely on.
#include <QString>
#include <cstdint>
#include <optional>

namespace qvn {

// The leading number of a text: blanks before it, an optional sign, digits and
// an optional fraction. The rest of the text is ignored; no number gives 0
// (" 12" -> 12, "12abc" -> 12, "-3.5x" -> -3.5, "abc" -> 0, "" -> 0).
double leadingNumber(const QString& text);

// Rounds to the nearest whole number, halves to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Values beyond the 64-bit range are limited.
std::int64_t roundHalfEven(double value);

// The 16-bit and 32-bit signed ranges the program's numbers live in.
// The "to" forms refuse a value outside the type; the "clamp" forms limit it.
std::optional<std::int16_t> toInt16(double value);   // rounds half to even first
std::optional<std::int32_t> toInt32(double value);   // rounds half to even first
std::int16_t clampInt16(std::int64_t value);
std::int32_t clampInt32(std::int64_t value);

// Upper-case hexadecimal text without leading zeros (0 -> "0", 255 -> "FF").
QString hexText(std::uint32_t value);

// Upper-case hexadecimal text padded with zeros to at least `width` digits.
QString hexText(std::uint32_t value, int width);

// Decimal text with one leading blank for a number that is not negative
// (42 -> " 42", -3 -> "-3"), the form the settings file and the window
// position store hold numbers in.
QString blankSignedText(std::int64_t value);

} // namespace qvn
