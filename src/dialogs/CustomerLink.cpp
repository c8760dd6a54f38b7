#include "dialogs/CustomerLink.h"

#include "platform/Dialog.h"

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

ScopedCustomerLink::~ScopedCustomerLink() {
    current = previous_;
}

void offerCustomers(Dialog& dialog) {
    auto* field = dialog.findChild<QLineEdit*>("customerField");
    if (current == nullptr || current->empty() || field == nullptr)
        return;
    const std::vector<KnownCustomer> customers = *current;
    QStringList names;
    for (const KnownCustomer& c : customers)
        names << QString::fromStdString(c.name);
    auto* completer = new QCompleter(new QStringListModel(names, &dialog), &dialog);
    completer->setObjectName("customerCompleter");
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchStartsWith);
    field->setCompleter(completer);
    QObject::connect(completer, qOverload<const QString&>(&QCompleter::activated), &dialog,
                     [&dialog, customers](const QString& name) {
                         auto* address = dialog.findChild<QPlainTextEdit*>("addressField");
                         for (const KnownCustomer& c : customers)
                             if (address != nullptr && QString::fromStdString(c.name) == name)
                                 address->setPlainText(QString::fromStdString(c.address));
                     });
}

} // namespace zarv
