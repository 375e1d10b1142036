#pragma once

#include <QLabel>
#include <QPixmap>

// Label that draws its picture as large as fits, aspect ratio kept, centred.
class PictureLabel : public QLabel
{
    Q_OBJECT

public:
    explicit PictureLabel(QWidget *parent = nullptr);

    void setPixmap(const QPixmap &picture);
    // Size of the copy drawn at the last paint.
    QSize displaySize() const { return scaled.size(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawScaledPixmap();

    QPixmap original;
    QPixmap scaled;
};
