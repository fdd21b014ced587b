/*
 * Flips a button's text colour using its palette as the only state: red turns black, any other
 * colour turns red.
 */
#include "vehiclesales/common/blinkingbutton.h"

#include <QColor>
#include <QPalette>
#include <QPushButton>

void ToggleBlinkingButton(QPushButton *button)
{
    QPalette palette = button->palette();
    const bool red = palette.color(QPalette::ButtonText) == QColor(Qt::red);
    palette.setColor(QPalette::ButtonText, red ? QColor(Qt::black) : QColor(Qt::red));
    button->setPalette(palette);
}
