#pragma once

#include <QCoreApplication>
#include <QLayout>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

// What the screen-fit checks of pages, editors and popups share.
namespace ScreenFit {

// The screens of the panels the program runs on.
inline void screens_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::newRow("1280x800") << QSize(1280, 800);
    QTest::newRow("1024x600") << QSize(1024, 600);
    QTest::newRow("800x480") << QSize(800, 480);
}

// What a widget asks its layout for at least.
inline QSize needed(const QWidget *w)
{
    return w->minimumSizeHint().expandedTo(w->minimumSize());
}

inline bool fits(const QSize &inner, const QSize &outer)
{
    return inner.width() <= outer.width() && inner.height() <= outer.height();
}

inline QString describe(const QWidget *w)
{
    return QStringLiteral("%1 (%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
}

// Visible containers smaller than their layout's minimum squeeze their
// widgets below their minimum sizes: something is cut off or overlaps.
inline void collectSqueezed(QWidget *w, QStringList &out)
{
    // A scroll bar's container follows its list: a list lower than its
    // scroll bar's arrows and handle is still a list.
    if (!w->isVisible() || w->objectName() == QLatin1String("qt_scrollarea_hcontainer")
        || w->objectName() == QLatin1String("qt_scrollarea_vcontainer"))
        return;
    if (QLayout *layout = w->layout()) {
        const QSize min = layout->totalMinimumSize();
        if (!fits(min, w->size()))
            out << QStringLiteral("%1 is %2x%3, needs %4x%5")
                       .arg(describe(w))
                       .arg(w->width())
                       .arg(w->height())
                       .arg(min.width())
                       .arg(min.height());
    }
    for (QObject *child : w->children()) {
        if (child->isWidgetType() && !static_cast<QWidget *>(child)->isWindow())
            collectSqueezed(static_cast<QWidget *>(child), out);
    }
}

// Layout requests travel up one level per round.
inline void settle()
{
    for (int i = 0; i < 8; ++i)
        QCoreApplication::processEvents();
}

} // namespace ScreenFit
