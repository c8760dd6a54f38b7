#pragma once

#include "dialogs/FormDlg.h"
#include "model/PartList.h"

namespace zarv {

class TextArea;

/// Takes a part list pasted from a part-picking site, and shows while it is typed what is read
/// of it: the parts with their sum, and every line that is not read, with the reason. Enter
/// starts a new line of the list, never accepts it.
class PasteListDlg final : public FormDlg<PasteListDlg, PartListReading> {
public:
    /// Client size in dialog units.
    static constexpr int kWidth = 300, kHeight = 232;

    /// Shows the dialog centred on `parent`. After OK, which needs at least one part and, when
    /// some lines were not read, the dealer's yes, `reading` holds what the list gave.
    static Outcome ask(PartListReading& reading, QWidget* parent) { return run(reading, parent); }

    void accept() override;

private:
    friend FormDlg;
    using FormDlg::FormDlg;
    void initialize();
    /// Reads the list again and shows what it gives.
    void reread();

    static const ControlRow<PasteListDlg> kControls[7];

    PartListReading current_;
    TextArea* listField_ = nullptr;
    TextArea* unreadField_ = nullptr;
    TextBox* summaryBox_ = nullptr;
};

} // namespace zarv
