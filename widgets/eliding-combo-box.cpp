#include "widgets/eliding-combo-box.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace {
// Characters the closed box asks room for at least.
const int leastChars = 10;

// Where a style starts the label's text: a painter on it records the pen's
// place of the text drawn and draws nothing.
class TextStart : public QPaintDevice, private QPaintEngine
{
public:
    explicit TextStart(const QWidget *widget) : widget(widget) {}

    // The x at which the style draws the closed box's text with option.
    int of(const QComboBox *combo, QStyleOptionComboBox option)
    {
        option.currentText = QStringLiteral("M");
        x = option.rect.left();
        QPainter painter(this);
        painter.setFont(combo->font());
        combo->style()->drawControl(QStyle::CE_ComboBoxLabel, &option, &painter, combo);
        return qRound(x);
    }

    QPaintEngine *paintEngine() const override { return const_cast<TextStart *>(this); }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return widget->width();
        case PdmHeight: return widget->height();
        case PdmWidthMM: return widget->widthMM();
        case PdmHeightMM: return widget->heightMM();
        case PdmNumColors: return widget->colorCount();
        case PdmDepth: return widget->depth();
        case PdmDpiX: return widget->logicalDpiX();
        case PdmDpiY: return widget->logicalDpiY();
        case PdmPhysicalDpiX: return widget->physicalDpiX();
        case PdmPhysicalDpiY: return widget->physicalDpiY();
        case PdmDevicePixelRatio: return widget->devicePixelRatio();
        case PdmDevicePixelRatioScaled: return qRound(widget->devicePixelRatioF() * devicePixelRatioFScale());
        }
        return 0;
    }

private:
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawTextItem(const QPointF &p, const QTextItem &) override { x = p.x(); }
    Type type() const override { return User; }

    const QWidget *widget;
    qreal x = 0;
};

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

// The style keeps its text a few pixels inside the edit field, and beside an
// icon by a gap of its own: both are read from where it starts a text, the
// same inset taken on the right.
int ElidingComboBox::textRoom() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    TextStart start(this);
    const int textLeft = start.of(this, option);
    option.currentIcon = QIcon();
    const int inset = start.of(this, option) - field.left();
    return qMax(0, field.right() + 1 - inset - textLeft);
}

QString ElidingComboBox::shownText() const
{
    const QString text = currentIndex() < 0 ? placeholderText() : currentText();
    return fontMetrics().elidedText(text, elide, textRoom());
}

// As QComboBox draws itself, with the label's text shortened to its room.
void ElidingComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0) {
        const bool placeholder = !placeholderText().isEmpty();
        option.palette.setBrush(QPalette::ButtonText, placeholder ? option.palette.placeholderText()
                                                                  : option.palette.buttonText().color().lighter());
    }
    if (!isEditable())
        option.currentText = shownText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
