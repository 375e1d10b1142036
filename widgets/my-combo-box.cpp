/*
 * Passes the combo box's height to its item delegate at every show and resize.
 */
#include "widgets/my-combo-box.h"

#include "widgets/row-height-delegate.h"

MyComboBox::MyComboBox(QWidget *parent)
    : QComboBox(parent)
    , delegate(new RowHeightDelegate(this))
{
    setItemDelegate(delegate);
}

void MyComboBox::showEvent(QShowEvent *event)
{
    QComboBox::showEvent(event);
    // The pointer turns null by itself once the delegate is destroyed.
    if (delegate)
        delegate->setRowHeight(height());
}

void MyComboBox::resizeEvent(QResizeEvent *event)
{
    QComboBox::resizeEvent(event);
    if (delegate)
        delegate->setRowHeight(height());
}
