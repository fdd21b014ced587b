#pragma once
// A reminder button that blinks: each call switches its text between black and red.

class QPushButton;

void ToggleBlinkingButton(QPushButton *button);
