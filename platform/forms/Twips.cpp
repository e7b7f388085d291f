/*
 * Converts twips to pixels at the primary screen's logical DPI, or 96 without a screen, and places
 * widgets with the results.
 */
#include "platform/forms/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace {

double dpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

}

int Twips::toPixels(double twips)
{
    // At 96 DPI, 1440 twips give 96 pixels and 15 twips give 1; results are rounded to the nearest
    // pixel.
    return static_cast<int>(std::lround(twips * dpi() / 1440.0));
}

double Twips::fromPixels(int pixels)
{
    return pixels * 1440.0 / dpi();
}

void Twips::place(QWidget* widget, double left, double top, double width, double height)
{
    widget->setGeometry(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

void Twips::place(QWidget* widget, double left, double top)
{
    widget->move(toPixels(left), toPixels(top));
}
