#pragma once

#include <QLCDNumber>

// Number display that reports a tap with its id.
class MyLcdNumber : public QLCDNumber
{
    Q_OBJECT

public:
    explicit MyLcdNumber(QWidget *parent = nullptr);

    int lcdId() const { return lcd_id; }

signals:
    void clicked(int lcd_id);

public slots:
    void setLcdId(int lcd_id);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int lcd_id = 0;
};
