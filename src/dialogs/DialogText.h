#pragma once

#include "platform/Dialog.h"

#include <QString>

#include <cstddef>

namespace zarv {

/// `source`, a text the dialogs show (marked in their tables with
/// `QT_TRANSLATE_NOOP("Dialogs", ...)`), in the dealer's language; as written without a
/// translation.
QString dialogText(const char* source);

/// Puts `text` (and the field's `unlabeledName`) in the dealer's language into `control`, made
/// by a row of `kind`; with no translation loaded, the control keeps its text as created. False
/// when `control` is of another kind, and so made by no row.
bool translateControl(QWidget* control, ControlKind kind, const char* text,
                      const char* unlabeledName);

/// Translates every control the table `rows` made in `dialog`, row by row in creation order.
template <class D, std::size_t N>
void translateTable(Dialog& dialog, const ControlRow<D> (&rows)[N]) {
    // A control a dialog makes beside its table is of no row's kind and is passed over.
    std::size_t at = 0;
    bool fieldNext = false; // the row's label is done; the edit line it made comes next
    for (QObject* child : dialog.clientArea()->children()) {
        if (at == N)
            break;
        auto* control = qobject_cast<QWidget*>(child);
        const ControlRow<D>& row = rows[at];
        if (fieldNext) {
            if (translateControl(control, ControlKind::Edit, "", row.unlabeledName)) {
                fieldNext = false;
                ++at;
            }
        } else if (translateControl(control, row.kind, row.text, row.unlabeledName)) {
            fieldNext = row.makesField();
            if (!fieldNext)
                ++at;
        }
    }
}

} // namespace zarv
