// The smallest Qt program that shows text: one label in the dialog's font, in a window of the
// dialog's size. What Kemrun's start is held against.
#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(544, 355);
    QFont font = window.font();
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans Condensed")});
    font.setPixelSize(11);
    window.setFont(font);
    QLabel label(QStringLiteral("Системная плата"), &window);
    label.move(16, 160);
    window.show();
    return app.exec();
}
