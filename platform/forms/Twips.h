#pragma once

class QWidget;

// Sizes and positions given in twips (1440 to the inch), at the screen's
// logical resolution.
namespace Twips {

int toPixels(double twips);
double fromPixels(int pixels);
// Sets the widget's geometry within its parent.
void place(QWidget* widget, double left, double top, double width, double height);
// Moves the widget within its parent, keeping its size.
void place(QWidget* widget, double left, double top);

}
