#include "dialogs/SelectDlg.h"

namespace zarv {

using R = Rows<SelectDlg>;

constexpr ControlRow<SelectDlg> SelectDlg::kControls[3] = {
    R::label("Title", 5, 9, 131, 22, &SelectDlg::titleText_),
    R::check("FloppyDrive", 10, 40, 60, 12, &SelectDlg::firstOption_, &SelectDlg::pickFirst),
    R::check("FixedDrive", 90, 40, 60, 12, &SelectDlg::secondOption_, &SelectDlg::pickSecond),
};

std::optional<std::string> SelectDlg::choose(const std::vector<std::string>& options,
                                             std::string_view title, QWidget* parent) {
    SelectDlg dialog(parent);
    dialog.initialize();
    return dialog.run(options, title);
}

void SelectDlg::initialize() {
    build(kControls);
    result_.reset();
}

std::optional<std::string> SelectDlg::run(const std::vector<std::string>& options,
                                          std::string_view title) {
    if (!options.empty()) {
        first_ = options.front();
        second_ = options.back();
    }
    titleText_->setValue(title);
    firstOption_->setLabel(first_);
    secondOption_->setLabel(second_);
    runModal();
    return result_;
}

void SelectDlg::pickFirst() {
    pick(first_);
}

void SelectDlg::pickSecond() {
    pick(second_);
}

void SelectDlg::pick(const std::string& option) {
    result_ = option;
    end(1);
}

} // namespace zarv
