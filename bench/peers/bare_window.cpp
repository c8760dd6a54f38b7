// The least a Qt main window costs to start: a menu bar and a line of text, in a program that
// links the libraries Quorvane links. Its start-up is timed beside Quorvane's, at the size
// Quorvane's window has (bare_window [WIDTH HEIGHT]).

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStringList>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.menuBar()->addMenu(QStringLiteral("&Help"));
    window.setCentralWidget(new QLabel(QStringLiteral("A bare window")));
    if (const QStringList size = QApplication::arguments(); size.size() == 3)
        window.resize(size[1].toInt(), size[2].toInt());
    window.show();
    return QApplication::exec();
}
