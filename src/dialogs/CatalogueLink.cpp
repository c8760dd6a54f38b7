/*
 * Links the component dialogs to the shop's catalogue: a name picked from the completions fills
 * the other fields, and an accepted part can be kept as an entry. A `ScopedCatalogueLink` puts a
 * link in force, and a `CatalogueOffer` made meanwhile takes it up for its whole life. Without a
 * link the offer adds nothing to its dialog, and its other calls return at once.
 */
#include "dialogs/CatalogueLink.h"

#include "model/Component.h"
#include "model/Margin.h"
#include "platform/Boxes.h"
#include "platform/Dialog.h"

#include "platform/Text.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QLineEdit>
#include <QStandardItemModel>

namespace zarv {
namespace {

// The link in force, null outside any scope. It has no lock, so scopes and dialogs belong on the
// same thread.
constinit CatalogueLink* current = nullptr;

// The item's visible text also carries maker and price, so these roles hold apart what the code
// needs: the entry's index in the link's list, and the bare name.
constexpr int kEntryRole = Qt::UserRole + 1;
constexpr int kNameRole = Qt::UserRole + 2;

/// "dot_pitch" gives "dotPitchField", the field's object name in the dialogs.
QString fieldName(std::string_view key) {
    QString name;
    // Set by an underscore and used up by the next character, so several underscores in a row act
    // as one.
    bool upper = false;
    for (char c : key) {
        if (c == '_') {
            upper = true;
            continue;
        }
        name += upper ? QChar(c).toUpper() : QChar(c);
        upper = false;
    }
    return name + "Field";
}

// Overwrites the fields for which the entry has a value and leaves the others as they are. The
// name is not set here, as the choice began with it.
void fill(Dialog& dialog, const CatalogueEntry& entry) {
    const auto put = [&dialog](const QString& name, const std::string& utf8) {
        auto* field = dialog.findChild<QLineEdit*>(name);
        if (field != nullptr)
            field->setText(QString::fromStdString(utf8));
        return field != nullptr;
    };
    put("manufacturerField", entry.manufacturer);
    put("priceField", decimalText(entry.price));
    // Counts the kind's fields from 1, including those without a value, so positions hold: when
    // the first is missing, the second still goes to "attributeValue2".
    int extra = 0;
    for (const KindField& field : fieldsOf(entry.kind)) {
        ++extra;
        const auto value = entry.fields.find(std::string(field.key));
        if (value == entry.fields.end())
            continue;
        // The other parts dialog has two extra fields, in the kind's order.
        if (!put(fieldName(field.key), value->second))
            put("attributeValue" + QString::number(extra), value->second);
    }
}

} // namespace

// The previous link is saved before it is replaced, so scopes can nest if they end in reverse
// order. The link must outlive its scope.
ScopedCatalogueLink::ScopedCatalogueLink(CatalogueLink& link) : previous_(current) {
    current = &link;
}

ScopedCatalogueLink::~ScopedCatalogueLink() {
    current = previous_;
}

CatalogueOffer::CatalogueOffer(Dialog& dialog, PartKind kind, int height)
    : dialog_(dialog), link_(current), kind_(kind) {
    if (link_ == nullptr)
        return;
    // The callback keeps `this`, so the offer must live as long as the completer can still report
    // a choice.
    if (auto* nameField = dialog.findChild<QLineEdit*>("nameField"))
        nameField->setCompleter(completer([this](std::size_t at) {
            if (at < link_->entries.size())
                fill(dialog_, link_->entries[at]);
        }));
    // Below the buttons, in a strip the dialog grows by.
    constexpr int kStrip = 14;
    // The strip is 14 dialog units high, turned into pixels here. The box starts 1 unit down and
    // is 10 high, which leaves 3 below it; `height` must therefore be the dialog's height in units
    // before it grows.
    const int grow = dialog.units().y(kStrip);
    dialog.resize(dialog.width(), dialog.height() + grow);
    dialog.clientArea()->resize(dialog.clientArea()->width(), dialog.clientArea()->height() + grow);
    keepBox_ =
        dialog.addCheckBox(fromQt(QCoreApplication::translate("Dialogs", "Keep in catalogue")), 6,
                           height + 1, 100, 10);
    keepBox_->setObjectName("keepInCatalogue");
    // The mark comes from the link and `accepted` writes it back, so it carries over to the next
    // dialog.
    keepBox_->setChecked(link_->keepMarked);
}

QCompleter* CatalogueOffer::completer(std::function<void(std::size_t)> chosen) {
    auto* model = new QStandardItemModel(&dialog_);
    for (std::size_t i = 0; i < link_->entries.size(); ++i) {
        const CatalogueEntry& entry = link_->entries[i];
        if (entry.kind != kind_)
            continue;
        auto* item = new QStandardItem(QString::fromStdString(
            entry.name +
            (entry.manufacturer.empty() ? std::string() : "  \xE2\x80\x94  " + entry.manufacturer) +
            "  " + decimalText(entry.price)));
        item->setData(QString::fromStdString(entry.name), kNameRole);
        // Other kinds are skipped, so row and index differ: if entries 0 and 3 match, row 1 stands
        // for entry 3. The index also tells apart entries of the same name.
        item->setData(static_cast<qulonglong>(i), kEntryRole);
        model->appendRow(item);
    }
    auto* completer = new QCompleter(model, &dialog_);
    completer->setObjectName("catalogueCompleter");
    // Typing is matched against the bare name, and that is also what a choice puts into the line,
    // not the longer text of the list.
    completer->setCompletionRole(kNameRole);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchStartsWith);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    QObject::connect(completer, qOverload<const QModelIndex&>(&QCompleter::activated), &dialog_,
                     [chosen = std::move(chosen)](const QModelIndex& index) {
                         chosen(static_cast<std::size_t>(index.data(kEntryRole).toULongLong()));
                     });
    return completer;
}

void CatalogueOffer::completeInPrompt(QLineEdit& field) {
    if (link_ == nullptr)
        return;
    // Only remembers the choice, since the name can still be edited in the prompt;
    // `fillFromChoice` applies it later.
    field.setCompleter(completer([this](std::size_t at) { choice_ = at; }));
}

void CatalogueOffer::fillFromChoice(const std::string& name) {
    if (link_ == nullptr || !choice_ || *choice_ >= link_->entries.size())
        return;
    const CatalogueEntry& entry = link_->entries[*choice_];
    // A name edited after the choice no longer belongs to that entry, so nothing is filled in.
    if (entry.name == name)
        fill(dialog_, entry);
}

// The mark is stored even when it is off. A failure to keep the part only shows a message; the
// caller is not told.
void CatalogueOffer::accepted(const Component& part) {
    if (link_ == nullptr || keepBox_ == nullptr)
        return;
    link_->keepMarked = keepBox_->checked();
    if (!link_->keepMarked || !link_->keep)
        return;
    CatalogueEntry entry = entryOf(part);
    if (const CatalogueEntry* known = entryFor(part, link_->entries)) {
        // The known id, cost and note are put on both sides, so only what the dialog can change
        // counts, and an unchanged part is not written again.
        if (known->sameAs(CatalogueEntry{known->id,
                                         entry.kind,
                                         entry.name,
                                         entry.manufacturer,
                                         known->cost,
                                         entry.price,
                                         entry.fields,
                                         known->note,
                                         {}}))
            return;
        // The shop's cost and note stay as they were; the rest is what the dealer gave now.
        entry.id = known->id;
        entry.cost = known->cost;
        entry.note = known->note;
    }
    const auto notKept = [this](const std::string& why) {
        showAlert(
            dialog_.parentWidget(),
            QCoreApplication::translate("Dialogs", "The part was not kept in the catalogue: %1")
                .arg(QString::fromStdString(why)));
    };
    // `known` points into the link's list, so it must not be used once `keep` has run, which may
    // change that list.
    if (const auto checked = checkEntry(entry); !checked.ok()) {
        notKept(checked.reason().reason);
        return;
    }
    if (const Done kept = link_->keep(entry); !kept.ok())
        notKept(kept.reason().text);
}

} // namespace zarv
