// A bare window of the dialog's size with one focused text field, whose cursor blinks: what the
// dialog left alone on a page, its first field focused, is held against.
#include <QApplication>
#include <QLineEdit>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(544, 355);
    QLineEdit edit(&window);
    edit.setGeometry(208, 8, 329, 21);
    edit.setFocus();
    window.show();
    return app.exec();
}
