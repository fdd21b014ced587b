#pragma once
// The Code 39 font families the print formats name for barcode labels. No such font is
// installed on Linux: the program draws those labels as Code 39 bars itself, so the
// families count as installed while its encoder is available.

#include <QString>

#include <functional>

// "Free 3 of 9", "Free 3 of 9 Regular", "Free 3 of 9 Extended" (any letter case).
bool IsCode39FontFamily(const QString &family);
// Whether the program's own encoder draws those families (tests switch it off to see
// the refusal of a missing barcode font).
std::function<bool()> &Code39EncoderAvailable();
