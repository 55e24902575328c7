// Shows a form file through QUiLoader, the way a program that loads its form at run time opens
// it. Usage: ui_form FORM.ui
#include <QApplication>
#include <QFile>
#include <QUiLoader>
#include <QWidget>

#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: ui_form FORM.ui\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "ui_form: cannot read %s\n", argv[1]);
        return 1;
    }
    QUiLoader loader;
    const std::unique_ptr<QWidget> form(loader.load(&file));
    if (!form) {
        std::fprintf(stderr, "ui_form: %s\n", qPrintable(loader.errorString()));
        return 1;
    }
    form->show();
    return app.exec();
}
