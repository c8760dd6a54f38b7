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
    // Controls a dialog makes beside its table (areas of several lines) are of no row's kind.
    std::size_t at = 0;
    for (QObject* child : dialog.clientArea()->children()) {
        if (at == N)
            break;
        if (translateControl(qobject_cast<QWidget*>(child), rows[at].kind, rows[at].text,
                             rows[at].unlabeledName))
            ++at;
    }
}

} // namespace zarv
