/*
 * Works out where top-level windows go and how large they may be. It measures against the
 * available geometry of one screen and the frame the window system adds. centreOver places a
 * window and hands it to keepOnScreen, which clamps its size and position. fillScreen sizes a
 * window to the whole area and marks it with a dynamic property that fillsScreen reads back.
 */
#include "platform/forms/Placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

constexpr const char* FillsScreenProperty = "gt430_fillsScreen";

QMargins marginsOf(const QWidget* window)
{
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

bool knowsFrame(const QWidget* window)
{
    return window && window->isVisible() && window->isWindow() && marginsOf(window) != QMargins();
}

// A window never shown has no size of its own yet: take the one its layout asks for.
void takeSize(QWidget* window)
{
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
}

}

bool windowsCanBePlaced()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QRect availableArea(const QWidget* window, const QWidget* owner)
{
    // Screens are tried in order: the owner's, then the window's if it is already visible, then
    // the primary. With none at all the result is an empty rectangle, at which keepOnScreen and
    // fillScreen stop.
    const QScreen* screen = owner ? owner->screen() : nullptr;
    if (!screen && window && window->isVisible())
        screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QMargins frameMargins(const QWidget* window, const QWidget* owner)
{
    if (knowsFrame(window))
        return marginsOf(window);
    if (knowsFrame(owner))
        return marginsOf(owner);
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other != window && knowsFrame(other))
            return marginsOf(other);
    }
    // Nothing on the screen tells it yet; the first activation puts it right.
    return window && window->windowFlags().testFlag(Qt::FramelessWindowHint) ? QMargins() : QMargins(4, 32, 4, 4);
}

void keepOnScreen(QWidget* window, const QWidget* owner)
{
    takeSize(window);
    const QRect area = availableArea(window, owner);
    if (!area.isValid())
        return;
    const QMargins frame = frameMargins(window, owner);
    const QSize room = area.marginsRemoved(frame).size();
    const QSize least = window->minimumSize().expandedTo(window->minimumSizeHint());
    const QSize size = window->size().boundedTo(room).expandedTo(least);
    if (size != window->size())
        window->resize(size);
    // A top-level window's pos() is its frame's corner, so outer is the frame rectangle. Example:
    // area 0,0 to 1919,1039, frame 4,32,4,4, window 2000x900 at 100,200. The size becomes
    // 1912x900, and outer (1920x936) is moved to x 0 and y 104.
    QRect outer(window->pos(), size.grownBy(frame));
    outer.moveRight(qMin(outer.right(), area.right()));
    outer.moveBottom(qMin(outer.bottom(), area.bottom()));
    // Left and top are applied last, so a window that its minimum size keeps larger than the area
    // still has its top-left corner on screen.
    outer.moveLeft(qMax(outer.left(), area.left()));
    outer.moveTop(qMax(outer.top(), area.top()));
    if (outer.topLeft() != window->pos())
        window->move(outer.topLeft());
}

void centreOver(QWidget* window, const QWidget* owner)
{
    takeSize(window);
    const QRect area = availableArea(window, owner);
    const QPoint middle = owner && owner->isVisible() ? owner->frameGeometry().center() : area.center();
    QRect placed(QPoint(0, 0), window->size().grownBy(frameMargins(window, owner)));
    placed.moveCenter(middle);
    window->move(placed.topLeft());
    keepOnScreen(window, owner);
}

void fillScreen(QWidget* window)
{
    // The mark is set before the area check, so it is kept even when no screen is found.
    window->setProperty(FillsScreenProperty, true);
    const QRect area = availableArea(window);
    if (!area.isValid())
        return;
    const QMargins frame = frameMargins(window);
    window->resize(area.marginsRemoved(frame).size());
    window->move(area.topLeft());
}

bool fillsScreen(const QWidget* window)
{
    return window->property(FillsScreenProperty).toBool();
}

int widestOnScreen(const QWidget* window, const QWidget* owner)
{
    const QMargins frame = frameMargins(window, owner);
    return availableArea(window, owner).width() - frame.left() - frame.right();
}
