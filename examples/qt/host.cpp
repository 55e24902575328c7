// A Qt host with its own QApplication: a window whose button asks the operator for a
// description, shows it under the button and prints it. The library's window then lives in
// this application: it is application-modal, so this window takes no clicks while it is up.
#include <kemdial.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStringDecoder>
#include <QTextStream>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv); // before the first call: the calls then use it
    QWidget window;
    window.setWindowTitle("Kemdial from Qt");
    auto *button = new QPushButton("Describe a part");
    auto *label = new QLabel;
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(button);
    layout->addWidget(label);

    QObject::connect(button, &QPushButton::clicked, label, [label] {
        // Windows-1251, valid until the next call: decoded at once.
        const QString description = QStringDecoder("windows-1251")(ShowMyDialog());
        label->setText(description);
        QTextStream(stdout) << description << Qt::endl; // as UTF-8
    });
    window.resize(320, 80);
    window.show();
    return application.exec();
}
