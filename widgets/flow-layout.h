#pragma once

#include <QLayout>
#include <QList>

// Lays its widgets out in a row that wraps onto further lines where the
// width runs out, instead of asking for the whole row's width. Widgets that
// grow sideways share what a line leaves over. A label wraps together with
// its buddy when the buddy follows it.
class FlowLayout : public QLayout
{
    Q_OBJECT

public:
    explicit FlowLayout(QWidget *parent = nullptr);
    ~FlowLayout() override;

    // Puts a flow in place of the layout row (a box, or a grid read row by
    // row), with its widgets and inner layouts in reading order; returns
    // whether it could. The row must be a child of a box or grid layout or
    // the top layout of a widget.
    static bool wrap(QLayout *row);

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    int arrange(const QRect &rect, bool apply) const;
    static int heightOf(QLayoutItem *item, int width);
    // A label whose buddy is the next widget: the two share a line.
    static bool isCaptionOf(QLayoutItem *item, QLayoutItem *next);

    QList<QLayoutItem *> items;
};
