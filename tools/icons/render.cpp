// Draws the program's icon at the sizes a desktop's menu looks for, at build
// time, from the one drawing kept in the source:
//   render-icons ICON.svg FOLDER SIZE...
// writes FOLDER/<SIZE>x<SIZE>/apps/gt430.png for each size.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

int main(int argc, char* argv[])
{
    // No screen at build time.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() < 4) {
        err << "usage: render-icons ICON.svg FOLDER SIZE..." << Qt::endl;
        return 2;
    }
    QSvgRenderer drawing(args.at(1));
    if (!drawing.isValid()) {
        err << "render-icons: cannot read " << args.at(1) << Qt::endl;
        return 1;
    }
    for (const QString& sizeText : args.mid(3)) {
        const int size = sizeText.toInt();
        if (size <= 0) {
            err << "render-icons: not a size: " << sizeText << Qt::endl;
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        drawing.render(&painter);
        painter.end();
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(args.at(2)).arg(size);
        if (!QDir().mkpath(folder) || !image.save(folder + QStringLiteral("/gt430.png"), "PNG")) {
            err << "render-icons: cannot write " << folder << "/gt430.png" << Qt::endl;
            return 1;
        }
    }
    return 0;
}
