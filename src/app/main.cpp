#include "app/ZARVView.h"
#include "model/Computer.h"

#include <QApplication>

#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quorvane");
    auto record = std::make_unique<zarv::Computer>();
    record->initialize();
    int code = 0;
    if (auto view = zarv::ZARVView::open(zarv::ZARVView::kTitle, *record)) {
        view->show();
        view->update();
        code = QApplication::exec();
    }
    record.reset();
    return code;
}
