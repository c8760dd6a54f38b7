/*
 * Completes a customer's name while it is typed and brings the billing address with it. A
 * file-wide pointer holds the list in force; a scoped object sets it and puts the former one back.
 * `offerCustomers` reads that pointer once and wires the name field to a completer whose list is
 * rebuilt on each edit. The link must therefore be in place before that call, and later changes to
 * the list do not reach the dialog.
 */
#include "dialogs/CustomerLink.h"

#include "platform/Dialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringListModel>

namespace zarv {
namespace {

constinit const std::vector<KnownCustomer>* current = nullptr;

} // namespace

ScopedCustomerLink::ScopedCustomerLink(const std::vector<KnownCustomer>& customers)
    : previous_(current) {
    current = &customers;
}

// Putting back the former pointer instead of null lets links nest, as long as they end in reverse
// order.
ScopedCustomerLink::~ScopedCustomerLink() {
    current = previous_;
}

bool startsAWord(const QString& name, const QString& typed) {
    if (typed.isEmpty())
        return false;
    // With "and" and "Mary Anderson", position 0 fails on "Mary"; at position 5 the space before
    // it marks a word start and "Anderson" matches.
    for (qsizetype at = 0; at < name.size(); ++at) {
        const bool wordStart = at == 0 || !name[at - 1].isLetterOrNumber();
        if (wordStart && name.mid(at).startsWith(typed, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void offerCustomers(Dialog& dialog) {
    auto* field = dialog.findChild<QLineEdit*>("customerField");
    if (current == nullptr || current->empty() || field == nullptr)
        return;
    // The handlers below capture copies, so they still work once the link has ended.
    const std::vector<KnownCustomer> customers = *current;
    QStringList names;
    for (const KnownCustomer& c : customers)
        names << QString::fromStdString(c.name);
    // The list offered is made here as the dealer types, so that "and" finds "Mary Anderson".
    auto* offered = new QStringListModel(&dialog);
    auto* completer = new QCompleter(offered, &dialog);
    completer->setObjectName("customerCompleter");
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    // The completer must not filter again: its own prefix match would drop "Mary Anderson" for
    // "and".
    completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    field->setCompleter(completer);
    QObject::connect(field, &QLineEdit::textEdited, completer,
                     [completer, offered, names](const QString& typed) {
                         QStringList matching;
                         for (const QString& name : names)
                             if (startsAWord(name, typed.trimmed()))
                                 matching << name;
                         offered->setStringList(matching);
                         if (matching.isEmpty())
                             completer->popup()->hide();
                         else
                             completer->complete();
                     });
    // A kept customer's name typed out in full, in any case, brings their address too, unless
    // one is typed already.
    QObject::connect(field, &QLineEdit::editingFinished, &dialog, [&dialog, field, customers] {
        auto* address = dialog.findChild<QPlainTextEdit*>("addressField");
        if (address == nullptr || !address->toPlainText().trimmed().isEmpty())
            return;
        // Runs of spaces are collapsed on both sides, so "mary  anderson" still matches.
        const QString typed = field->text().simplified();
        for (const KnownCustomer& c : customers)
            if (QString::fromStdString(c.name).simplified().compare(typed, Qt::CaseInsensitive) ==
                0) {
                address->setPlainText(QString::fromStdString(c.address));
                return;
            }
    });
    QObject::connect(completer, qOverload<const QString&>(&QCompleter::activated), &dialog,
                     [&dialog, customers](const QString& name) {
                         // Unlike a typed name, a choice replaces an address already there.
                         auto* address = dialog.findChild<QPlainTextEdit*>("addressField");
                         for (const KnownCustomer& c : customers)
                             if (address != nullptr && QString::fromStdString(c.name) == name)
                                 address->setPlainText(QString::fromStdString(c.address));
                     });
}

} // namespace zarv
