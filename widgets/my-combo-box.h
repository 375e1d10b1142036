#pragma once

#include <QComboBox>
#include <QPointer>

class RowHeightDelegate;

// Combo box whose drop-down rows are as high as the combo box itself.
class MyComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit MyComboBox(QWidget *parent = nullptr);

    RowHeightDelegate *rowDelegate() const { return delegate; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<RowHeightDelegate> delegate;
};
