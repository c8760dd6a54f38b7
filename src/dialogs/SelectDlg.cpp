/*
 * Offers two options as check boxes under a title and returns the one picked. There is no OK
 * button: `pick` records the choice and ends the dialog at once.
 */
#include "dialogs/SelectDlg.h"

#include "dialogs/DialogText.h"
namespace zarv {

using R = Rows<SelectDlg>;

constexpr ControlRow<SelectDlg> SelectDlg::kControls[3] = {
    R::label("Title", 5, 9, 131, 22, &SelectDlg::titleText_),
    R::check("FloppyDrive", 10, 40, 60, 12, &SelectDlg::firstOption_, &SelectDlg::pickFirst),
    R::check("FixedDrive", 90, 40, 60, 12, &SelectDlg::secondOption_, &SelectDlg::pickSecond),
};

std::optional<SelectDlg::Choice> SelectDlg::choose(const std::vector<std::string>& options,
                                                   std::string_view title, QWidget* parent) {
    SelectDlg dialog(parent);
    dialog.initialize();
    return dialog.run(options, title);
}

void SelectDlg::initialize() {
    build(kControls);
    // An empty result stands for no choice, and is what `run` returns if the dialog closes without
    // a pick.
    result_.reset();
}

std::optional<SelectDlg::Choice> SelectDlg::run(const std::vector<std::string>& options,
                                                std::string_view title) {
    titleText_->setValue(title);
    // The first and last options are the ones shown: of three, the middle one is left out, and a
    // single option labels both boxes.
    firstOption_->setLabel(options.empty() ? std::string() : options.front());
    secondOption_->setLabel(options.empty() ? std::string() : options.back());
    runModal();
    return result_;
}

void SelectDlg::pick(Choice choice) {
    result_ = choice;
    end(Outcome::Accepted);
}

} // namespace zarv
