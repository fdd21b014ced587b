#pragma once
// Where the reception kiosk puts its eight service buttons: two columns at a quarter and
// three quarters of the screen's width, rows of the free height shared by the service
// types, halves rounded to even as the screens were designed.

namespace qiro::frontoffice {

// The free height below the instruction line shared by the service types; 0 without any.
int KioskRowHeight(int screenHeight, int instructionBottom, int serviceTypes);
// The row of button n (1 to 8): 1, 1, 2, 2, 3, 3, 4, 4.
int KioskButtonRow(int buttonNumber);
// The top of button n, kept on a screen of that height (a button never starts below
// where it still fits).
int KioskButtonTop(int buttonNumber, int rowHeight, int instructionBottom, int buttonHeight, int screenHeight);
// The left of button n: odd numbers centred on a quarter of the width, even ones on
// three quarters.
int KioskButtonLeft(int buttonNumber, int screenWidth, int buttonWidth);

} // namespace qiro::frontoffice
