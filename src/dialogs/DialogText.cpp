/*
 * Looks up texts in the "Dialogs" translation context and puts them into controls that already
 * exist. The result of `translateControl` says whether the control matched the row's kind, not
 * whether its text changed, and `translateTable` relies on that to decide when to move on to the
 * next row.
 */
#include "dialogs/DialogText.h"

#include "platform/Controls.h"
#include "platform/Text.h"
#include "platform/TextArea.h"

#include <QCoreApplication>

namespace zarv {

QString dialogText(const char* source) {
    return QCoreApplication::translate("Dialogs", source);
}

namespace {

bool isOfKind(QWidget* control, ControlKind kind) {
    switch (kind) {
    case ControlKind::Text:
        return qobject_cast<TextBox*>(control) != nullptr;
    case ControlKind::Edit:
        return qobject_cast<EditLine*>(control) != nullptr;
    case ControlKind::Area:
        return qobject_cast<TextArea*>(control) != nullptr;
    case ControlKind::Button:
        return qobject_cast<PushButton*>(control) != nullptr;
    case ControlKind::Check:
        return qobject_cast<CheckBox*>(control) != nullptr;
    }
    return false;
}

} // namespace

bool translateControl(QWidget* control, ControlKind kind, const char* text,
                      const char* unlabeledName) {
    if (control == nullptr || !isOfKind(control, kind))
        return false;
    // This comes before the return for an empty text, because the edit line of a labelled row is
    // passed with an empty text and would otherwise keep its untranslated name.
    if (unlabeledName != nullptr && *unlabeledName != '\0')
        if (auto* field = qobject_cast<EditLine*>(control))
            field->setUnlabeledName(fromQt(dialogText(unlabeledName)));
    if (text == nullptr || *text == '\0')
        return true;
    const QString shown = dialogText(text);
    // Untranslated, the control stays exactly as the table made it.
    if (shown == toQt(text))
        return true;
    switch (kind) {
    case ControlKind::Text:
        if (auto* box = qobject_cast<TextBox*>(control))
            box->setValue(fromQt(shown));
        break;
    case ControlKind::Button:
        if (auto* button = qobject_cast<PushButton*>(control))
            button->setText(shown);
        break;
    case ControlKind::Check:
        if (auto* box = qobject_cast<CheckBox*>(control))
            box->setLabel(fromQt(shown));
        break;
    // `text` is not written into these, yet they count as matched, so the walk over the table goes
    // on.
    case ControlKind::Edit:
    case ControlKind::Area:
        break;
    }
    return true;
}

} // namespace zarv
