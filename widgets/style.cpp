/*
 * Holds a fixed colour set; until init() runs, the colours are default-constructed, invalid
 * QColors.
 */
#include "widgets/style.h"

Style::Style(QObject *parent)
    : QObject(parent)
{
}

void Style::init()
{
    color1 = QColor(QStringLiteral("#d2dae1"));
    color2 = QColor(158, 150, 131);
    color3 = QColor(232, 198, 124);
    color4 = QColor(244, 212, 174);
    color5 = QColor(244, 212, 174);
    color6 = QColor(232, 198, 124);
}
