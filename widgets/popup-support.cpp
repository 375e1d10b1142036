#include "widgets/popup-support.h"

#include "core/singleton.h"

#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QWidget>

QRect Popup::centredOn(const QSize &reference, int xOffset, int width, int height)
{
    return QRect(xOffset + reference.width() / 2 - width / 2, reference.height() / 2 - height / 2, width, height);
}

void Popup::place(QWidget *window, const QRect &geometry)
{
    const QSize size = geometry.size().expandedTo(window->minimumSizeHint());
    const int centreX = geometry.x() + geometry.width() / 2;
    const int centreY = geometry.y() + geometry.height() / 2;
    window->setGeometry(centreX - size.width() / 2, centreY - size.height() / 2, size.width(), size.height());
}

QString Popup::plainText(const QString &message)
{
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>"),
                                              QRegularExpression::CaseInsensitiveOption);
    QString text = message;
    text.replace(lineBreak, QStringLiteral("\n"));
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&#39;"), QLatin1String("'"));
    text.replace(QLatin1String("&nbsp;"), QString(QChar::Nbsp));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

QString Popup::styleSheet()
{
    return Singleton::getInstance()->styleSheet;
}
