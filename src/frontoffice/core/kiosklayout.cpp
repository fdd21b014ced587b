/*
 * Works out button positions from screen measurements with integer results; KioskButtonTop finds
 * the row through KioskButtonRow itself, but takes the row height as an argument.
 */
#include "frontoffice/core/kiosklayout.h"

#include <algorithm>
#include <cmath>

namespace qiro::frontoffice {

namespace {

// Halves to the even neighbour.
int roundHalfEven(double value)
{
    // Rounds to even only under the default floating-point rounding mode: 2.5 gives 2, 3.5 gives
    // 4.
    return int(std::nearbyint(value));
}

} // namespace

int KioskRowHeight(int screenHeight, int instructionBottom, int serviceTypes)
{
    if (serviceTypes <= 0)
        return 0;
    return roundHalfEven(double(screenHeight - instructionBottom) / serviceTypes);
}

int KioskButtonRow(int buttonNumber)
{
    // The 0.4 keeps the sum off a half: button 1 gives 0.9, button 2 gives 1.4, both row 1.
    return roundHalfEven(buttonNumber / 2.0 + 0.4);
}

int KioskButtonTop(int buttonNumber, int rowHeight, int instructionBottom, int buttonHeight, int screenHeight)
{
    const int top = KioskButtonRow(buttonNumber) * (rowHeight + 34) + instructionBottom;
    // The lower bound is applied last, so it wins when the screen is too short for the button.
    return std::max(instructionBottom, std::min(top, screenHeight - buttonHeight));
}

int KioskButtonLeft(int buttonNumber, int screenWidth, int buttonWidth)
{
    const double centre = buttonNumber % 2 == 1 ? screenWidth / 4.0 : screenWidth * 3.0 / 4.0;
    return roundHalfEven(centre - buttonWidth / 2.0);
}

} // namespace qiro::frontoffice
