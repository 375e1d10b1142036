#pragma once

#include <QLabel>
#include <QPixmap>

// Label that draws its picture scaled to fit, aspect ratio kept, centred.
class PictureLabel : public QLabel
{
    Q_OBJECT

public:
    explicit PictureLabel(QWidget *parent = nullptr);

    void setPixmap(const QPixmap &picture);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap original;
    QPixmap scaled;
};
