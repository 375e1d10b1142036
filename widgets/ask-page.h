#pragma once

#include "widgets/fading-popup.h"

namespace Ui {
class AskPage;
}

// Fading yes/no question popup with a question icon, "OK" and "Anuluj".
class AskPage : public FadingPopup
{
    Q_OBJECT

public:
    AskPage(QObject *owner, QWidget *parent);
    ~AskPage() override;

signals:
    void okClicked();
    void okClicked(int id);
    void cancelClicked();

public slots:
    void setContent(const QString &message);
    void calcPosition(QWidget *stop_item, int x_offset);
    void setStyles();
    void okButtonClicked();
    void cancelButtonClicked();

private:
    Ui::AskPage *ui;
};
