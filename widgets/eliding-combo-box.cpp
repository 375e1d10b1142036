#include "widgets/eliding-combo-box.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace {
// Characters the closed box asks room for at least.
const int leastChars = 10;
// The label's text lies a pixel inside the edit field on either side.
const int labelInset = 2;
} // namespace

ElidingComboBox::ElidingComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(leastChars);
}

void ElidingComboBox::setElideMode(Qt::TextElideMode mode)
{
    elide = mode;
    update();
}

int ElidingComboBox::textRoom() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (!option.currentIcon.isNull())
        field.setLeft(field.left() + option.iconSize.width() + 4);
    return qMax(0, field.width() - labelInset);
}

QString ElidingComboBox::shownText() const
{
    return fontMetrics().elidedText(currentText(), elide, textRoom());
}

// As QComboBox draws itself, with the label's text shortened to its room.
void ElidingComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0)
        option.palette.setBrush(QPalette::ButtonText, option.palette.brush(QPalette::ButtonText).color().lighter());
    if (!isEditable())
        option.currentText = shownText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
