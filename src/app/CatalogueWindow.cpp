/*
 * Lets the dealer browse, edit, extend, import and export the catalogue, with the store as the
 * lasting copy. The window reads entries_ from the store, and shown_ holds pointers into it, one
 * per table row, so row numbers lead back to entries. A successful change goes to the store first
 * and is then read back whole, which rebuilds both lists and the table. The form for a new entry
 * writes to the same store itself and closes as accepted only after that succeeded, so the window
 * merely reloads.
 */
#include "app/CatalogueWindow.h"

#include "persist/Catalogue.h"
#include "persist/CatalogueCsv.h"
#include "persist/SafeFile.h"
#include "platform/Boxes.h"
#include "platform/Text.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <fstream>
#include <iterator>
#include <set>
#include <span>

namespace zarv {
namespace {

QString q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

std::string utf8(const QString& text) {
    return text.toStdString();
}

/// The fields a Details text gives, or the reason it gives none.
Result<std::map<std::string, std::string>> detailsFrom(const QString& text) {
    std::map<std::string, std::string> fields;
    for (const QString& part : text.split(u';', Qt::SkipEmptyParts)) {
        // With no "=" the index is -1 and left(-1) gives the whole part; the check below refuses
        // that as well as an empty key such as "=5".
        const qsizetype equals = part.indexOf(u'=');
        const QString key = part.left(equals).trimmed();
        if (equals < 0 || key.isEmpty())
            return Failed{"\"" + utf8(part.trimmed()) + "\" is not of the form key=value"};
        const QString value = part.mid(equals + 1).trimmed();
        // A key without a value counts as not given, which lets the "key=" that detailsText writes
        // for a missing field come back as missing. When a key appears twice, the later non-empty
        // value wins.
        if (!value.isEmpty())
            fields[utf8(key)] = utf8(value);
    }
    return fields;
}

/// A field's label: its key as words, "clock_speed" as "Clock speed".
QString labelOf(std::string_view key) {
    QString label = q(std::string(key)).replace(u'_', u' ');
    if (!label.isEmpty())
        label[0] = label[0].toUpper();
    return label + u':';
}

} // namespace

// The fixed rows are added first with the note last, since showFieldsOf places the kind's own
// fields just above the note.
NewEntryForm::NewEntryForm(CatalogueStore& store, QWidget* parent)
    : QDialog(parent), store_(store) {
    setWindowTitle(tr("New Catalogue Entry"));
    setObjectName("newEntryForm");
    auto* layout = new QVBoxLayout(this);
    form_ = new QFormLayout;
    kindBox_ = new QComboBox(this);
    kindBox_->setObjectName("kindField");
    for (PartKind kind : kPartKinds)
        kindBox_->addItem(q(std::string(kindName(kind))));
    const auto line = [this](const char* name) {
        auto* field = new QLineEdit(this);
        field->setObjectName(name);
        return field;
    };
    nameField_ = line("nameField");
    manufacturerField_ = line("manufacturerField");
    costField_ = line("costField");
    costField_->setPlaceholderText(tr("not known"));
    priceField_ = line("priceField");
    priceField_->setPlaceholderText(tr("as 1299.50"));
    noteField_ = new QPlainTextEdit(this);
    noteField_->setObjectName("noteField");
    noteField_->setTabChangesFocus(true);
    noteField_->setFixedHeight(noteField_->fontMetrics().lineSpacing() * 4);
    form_->addRow(tr("&Kind:"), kindBox_);
    form_->addRow(tr("&Name or type:"), nameField_);
    form_->addRow(tr("&Manufacturer:"), manufacturerField_);
    form_->addRow(tr("&Cost:"), costField_);
    form_->addRow(tr("&Price:"), priceField_);
    form_->addRow(tr("N&ote:"), noteField_);
    layout->addLayout(form_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &NewEntryForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Connected after the box is filled, because adding the first item to an empty combo box
    // already changes its index; the first kind's fields are therefore shown by the direct call
    // below.
    connect(kindBox_, &QComboBox::currentIndexChanged, this,
            [this](int at) { showFieldsOf(kPartKinds[static_cast<std::size_t>(at)]); });
    showFieldsOf(kPartKinds[0]);
}

// Swaps the rows of the previous kind for those of `kind`. Values pass through typedFields_, which
// is keyed by field alone, so two kinds with a field of the same key share what was typed.
void NewEntryForm::showFieldsOf(PartKind kind) {
    // What was typed in a field stays, should the dealer come back to a kind that has it.
    for (const auto& [key, widget] : fields_) {
        if (auto* text = qobject_cast<QLineEdit*>(widget))
            typedFields_[key] = text->text();
        else if (auto* flag = qobject_cast<QComboBox*>(widget))
            typedFields_[key] = flag->currentData().toString();
        // removeRow deletes the widget and its label, so the value is saved first and fields_
        // holds dead pointers until it is cleared.
        form_->removeRow(widget);
    }
    fields_.clear();
    // Counted after the old rows are gone: six fixed rows give 5, so the first field goes in at 5
    // and pushes the note to 6.
    int row = form_->rowCount() - 1; // before the note
    for (const KindField& field : fieldsOf(kind)) {
        const std::string key(field.key);
        QWidget* widget = nullptr;
        if (field.type == FieldType::Flag) {
            auto* flag = new QComboBox(this);
            flag->addItem(tr("not given"), QString());
            flag->addItem(tr("Yes"), QStringLiteral("TRUE"));
            flag->addItem(tr("No"), QStringLiteral("FALSE"));
            // A key not seen before gives an empty string, which matches the data of "not given";
            // a value that matches no item gives -1, which max turns into the same choice.
            flag->setCurrentIndex(std::max(0, flag->findData(typedFields_[key])));
            widget = flag;
        } else {
            auto* text = new QLineEdit(typedFields_[key], this);
            if (field.type != FieldType::Text)
                text->setPlaceholderText(field.type == FieldType::Count ? tr("a whole number")
                                                                        : tr("a number"));
            widget = text;
        }
        widget->setObjectName(q("field_" + key));
        form_->insertRow(row++, labelOf(field.key), widget);
        fields_.emplace_back(key, widget);
    }
}

Result<CatalogueEntry> NewEntryForm::typed() const {
    CatalogueEntry entry;
    entry.kind = kPartKinds[static_cast<std::size_t>(std::max(0, kindBox_->currentIndex()))];
    entry.name = utf8(nameField_->text().trimmed());
    entry.manufacturer = utf8(manufacturerField_->text().trimmed());
    const QString cost = costField_->text().trimmed();
    // An empty cost leaves entry.cost unset, meaning not known; the price has no such way out and
    // is parsed even when empty.
    if (!cost.isEmpty()) {
        const auto cents = decimalAmount(utf8(cost));
        if (!cents)
            return Failed{
                utf8(tr("\"%1\" is not a cost (a decimal with a point, as 950.00).").arg(cost))};
        entry.cost = *cents;
    }
    const QString price = priceField_->text().trimmed();
    const auto cents = decimalAmount(utf8(price));
    if (!cents)
        return Failed{
            utf8(tr("\"%1\" is not a price (a decimal with a point, as 1299.50).").arg(price))};
    entry.price = *cents;
    for (const auto& [key, widget] : fields_) {
        QString value;
        if (const auto* text = qobject_cast<const QLineEdit*>(widget))
            value = text->text().trimmed();
        else if (const auto* flag = qobject_cast<const QComboBox*>(widget))
            value = flag->currentData().toString();
        if (!value.isEmpty())
            entry.fields[key] = utf8(value);
    }
    entry.note = utf8(noteField_->toPlainText());
    if (const auto checked = checkEntry(entry); !checked.ok()) {
        // The failing column picks the wording; a kind's own key goes through labelOf, so
        // clock_speed becomes "Clock speed:" and then loses its colon.
        const std::string& column = checked.reason().column;
        const QString field = column == "name"           ? tr("The name")
                              : column == "manufacturer" ? tr("The manufacturer")
                              : column == "note"         ? tr("The note")
                              : column == "cost"         ? tr("The cost")
                              : column == "price"        ? tr("The price")
                                                         : labelOf(column).chopped(1);
        QString why = q(checked.reason().reason);
        // "the name is empty" says which field already.
        if (why.startsWith(q("the " + column + ' '))) {
            why[0] = why[0].toUpper();
            return Failed{utf8(why + u'.')};
        }
        // Both texts go into one arg call, so a %1 or %2 inside the reason is not taken for a
        // place to fill.
        return Failed{utf8(tr("%1: %2.").arg(field, why))};
    }
    return entry;
}

// Overrides QDialog::accept, so OK closes the form only through the explicit call after the store
// kept the entry; the other paths show an alert and leave the form open.
void NewEntryForm::accept() {
    auto entry = typed();
    if (entry.ok()) {
        // A new entry never replaces one kept already: that one is changed in the table.
        auto all = store_.entries(entry->kind);
        if (!all.ok()) {
            showAlert(this, toQt(all.reason()));
            return;
        }
        // The comparison is exact, so names that differ only in case count as different entries
        // here; the kind needs no check because only that kind was asked for.
        for (const CatalogueEntry& e : *all)
            if (e.name == entry->name && e.manufacturer == entry->manufacturer) {
                showAlert(this,
                          tr("The catalogue has a %1 \"%2\" by \"%3\" already; change "
                             "it in the list instead.")
                              .arg(q(std::string(kindName(e.kind))), q(e.name), q(e.manufacturer)));
                return;
            }
        auto kept = store_.keep(*entry);
        if (kept.ok()) {
            kept_ = std::move(*kept);
            QDialog::accept();
            return;
        }
        showAlert(this, tr("The entry was not kept: %1").arg(toQt(kept.reason())));
        return;
    }
    // Everything typed stays in the form, to be put right.
    showAlert(this, tr("The entry was not kept: %1").arg(toQt(entry.reason())));
}

CatalogueWindow::CatalogueWindow(CatalogueStore& store, std::filesystem::path folder,
                                 QWidget* parent)
    : QDialog(parent), store_(store), folder_(std::move(folder)) {
    setWindowTitle("Catalogue");
    setObjectName("catalogueWindow");
    resize(900, 480);
    auto* layout = new QVBoxLayout(this);
    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel("Kind:", this));
    kindBox_ = new QComboBox(this);
    kindBox_->setObjectName("kindBox");
    // This extra first item shifts the kinds by one: index 0 is no filter and index 3 is
    // kPartKinds[2].
    kindBox_->addItem("All kinds");
    for (PartKind kind : kPartKinds)
        kindBox_->addItem(q(std::string(kindName(kind))));
    filters->addWidget(kindBox_);
    filters->addWidget(new QLabel("Name or manufacturer:", this));
    filterField_ = new QLineEdit(this);
    filterField_->setObjectName("filterField");
    filters->addWidget(filterField_, 1);
    layout->addLayout(filters);

    table_ = new QTableWidget(0, Columns, this);
    table_->setObjectName("catalogueTable");
    table_->setHorizontalHeaderLabels(
        {"Kind", "Name", "Manufacturer", "Cost", "Price", "Details", "Note", "Changed"});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->hide();
    layout->addWidget(table_, 1);

    auto* buttons = new QHBoxLayout;
    const auto button = [&](const QString& label, auto action) {
        auto* b = new QPushButton(label, this);
        // Push buttons in a dialog are auto-default, so Enter in the filter field would otherwise
        // press one of them.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, action);
        buttons->addWidget(b);
    };
    button(tr("&New Entry..."), [this] { newEntry(); });
    button("&Import...", [this] { chooseImport(); });
    button("&Export...", [this] { chooseExport(); });
    button("&Remove", [this] { removeSelected(); });
    buttons->addStretch(1);
    button("&Close", [this] { accept(); });
    layout->addLayout(buttons);

    const auto filter = [this] {
        const int at = kindBox_->currentIndex();
        setFilter(at <= 0 ? std::nullopt : std::optional<PartKind>(kPartKinds[at - 1]),
                  filterField_->text());
    };
    connect(kindBox_, &QComboBox::currentIndexChanged, this, filter);
    connect(filterField_, &QLineEdit::textChanged, this, filter);
    connect(table_, &QTableWidget::cellChanged, this,
            [this](int row, int column) { cellEdited(row, column); });
    reload();
}

QString CatalogueWindow::detailsText(const CatalogueEntry& entry) {
    QStringList parts;
    // The kind's field list sets the order and shows missing fields as "key=", so the dealer sees
    // which keys can be filled in.
    for (const KindField& field : fieldsOf(entry.kind)) {
        const auto found = entry.fields.find(std::string(field.key));
        parts << q(std::string(field.key)) + u'=' +
                     (found == entry.fields.end() ? QString() : q(found->second));
    }
    return parts.join("; ");
}

// Assigning entries_ leaves the pointers in shown_ dangling, so refill must follow at once.
void CatalogueWindow::reload() {
    entries_ = valueOrAlert(this, store_.entries());
    refill();
}

// Brings the two controls in line with the arguments, then refills. Setting a control fires its
// signal and re-enters here through the filter lambda; that inner call finds the controls already
// at its values, so the nesting ends. The index is the kind's enum value plus one, which needs the
// enum and kPartKinds in the same order.
void CatalogueWindow::setFilter(std::optional<PartKind> kind, const QString& text) {
    const int index = kind ? static_cast<int>(*kind) + 1 : 0;
    if (kindBox_->currentIndex() != index)
        kindBox_->setCurrentIndex(index);
    // setText would move the cursor to the end, so typing in the middle of the filter must not
    // reach it.
    if (filterField_->text() != text)
        filterField_->setText(text);
    refill();
}

// Rebuilds shown_ and the table from entries_ and the two controls, without asking the store. It
// also puts back a refused edit, as the cell texts come from the unchanged entry.
void CatalogueWindow::refill() {
    const int at = kindBox_->currentIndex();
    const std::optional<PartKind> kind =
        at <= 0 ? std::nullopt : std::optional<PartKind>(kPartKinds[at - 1]);
    const QString text = filterField_->text().trimmed();
    shown_.clear();
    for (const CatalogueEntry& e : entries_) {
        if (kind && e.kind != *kind)
            continue;
        if (!text.isEmpty() && !q(e.name).contains(text, Qt::CaseInsensitive) &&
            !q(e.manufacturer).contains(text, Qt::CaseInsensitive))
            continue;
        shown_.push_back(&e);
    }
    // setItem fires cellChanged for cells filled here; without the flag they would be taken for
    // edits and sent to the store.
    filling_ = true;
    table_->setRowCount(static_cast<int>(shown_.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        const CatalogueEntry& e = *shown_[static_cast<std::size_t>(row)];
        const QStringList cells = {q(std::string(kindName(e.kind))),
                                   q(e.name),
                                   q(e.manufacturer),
                                   e.cost ? q(decimalText(*e.cost)) : QString(),
                                   q(decimalText(e.price)),
                                   detailsText(e),
                                   q(e.note),
                                   q(e.changed)};
        for (int column = 0; column < Columns; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            if (column == Kind || column == Changed)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (column == Cost || column == Price)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(row, column, item);
        }
    }
    table_->resizeColumnsToContents();
    filling_ = false;
}

// Turns an edited cell into a changed entry: the text is parsed into a copy, the copy is kept, and
// the table is reloaded. On a bad text or a refusal by the store the alert names the reason, and
// refill restores the old text, the shown entry never having been touched.
void CatalogueWindow::cellEdited(int row, int column) {
    if (filling_ || row < 0 || static_cast<std::size_t>(row) >= shown_.size())
        return;
    CatalogueEntry edited = *shown_[static_cast<std::size_t>(row)];
    const QString text = table_->item(row, column)->text();
    std::string problem;
    switch (column) {
    case Name:
        edited.name = utf8(text.trimmed());
        break;
    case Manufacturer:
        edited.manufacturer = utf8(text.trimmed());
        break;
    case Cost:
        if (text.trimmed().isEmpty())
            edited.cost.reset();
        else if (const auto cents = decimalAmount(utf8(text.trimmed())))
            edited.cost = *cents;
        else
            problem = "\"" + utf8(text) + "\" is not a cost (a decimal with a point, as 950.00)";
        break;
    case Price:
        if (const auto cents = decimalAmount(utf8(text.trimmed())))
            edited.price = *cents;
        else
            problem = "\"" + utf8(text) + "\" is not a price (a decimal with a point, as 1299.50)";
        break;
    case Details:
        // The text replaces the whole field map, so a key deleted from the cell is deleted from
        // the entry.
        if (auto fields = detailsFrom(text); fields.ok())
            edited.fields = std::move(*fields);
        else
            problem = fields.reason().text;
        break;
    case Note:
        edited.note = utf8(text);
        break;
    default:
        return;
    }
    if (problem.empty()) {
        const auto kept = store_.keep(edited);
        if (kept.ok()) {
            changed_ = true;
            reload();
            return;
        }
        problem = kept.reason().text;
    }
    // Nothing typed is taken silently: the reason is shown and the entry shown as it is kept.
    showAlert(this, q("The entry was not changed: " + problem));
    refill();
}

void CatalogueWindow::removeSelected() {
    // selectedItems works by cell, so a selected row turns up once per column; the set reduces
    // them to distinct rows.
    std::set<int> rows;
    for (const QTableWidgetItem* item : table_->selectedItems())
        rows.insert(item->row());
    if (rows.empty())
        return;
    const QString question = rows.size() == 1
                                 ? tr("Remove \"%1\" from the catalogue?")
                                       .arg(QString::fromStdString(
                                           shown_[static_cast<std::size_t>(*rows.begin())]->name))
                                 : tr("Remove %1 entries from the catalogue?").arg(rows.size());
    if (!askYesNo(this, question))
        return;
    // The rows stay valid through the loop, because shown_ is rebuilt only by the reload after it.
    // The first failure stops the loop, with the entries before it already removed.
    for (int row : rows)
        if (const Done removed = store_.remove(shown_[static_cast<std::size_t>(row)]->id);
            !removed.ok()) {
            showAlert(this, toQt(removed.reason()));
            break;
        }
    changed_ = true;
    reload();
}

void CatalogueWindow::newEntry() {
    NewEntryForm form(store_, this);
    if (form.exec() != QDialog::Accepted)
        return;
    // Accepted means the form has already kept the entry, so only the table is brought up to date.
    changed_ = true;
    reload();
}

void CatalogueWindow::importFrom(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The iterators read the stream's buffer directly and do not set its state, so this chiefly
    // catches a file that could not be opened.
    if (!in.good() && !in.eof()) {
        showAlert(this, tr("The file %1 cannot be read.").arg(fromPath(file)));
        return;
    }
    const auto entries = readCatalogueCsv(bytes);
    if (!entries.ok()) {
        showAlert(this, q(file.filename().string() + ", " + entries.reason().describe() +
                          ".\nNothing was imported."));
        return;
    }
    const auto summary = store_.import(*entries);
    if (!summary.ok()) {
        showAlert(this, toQt(summary.reason().plus("\nNothing was imported.")));
        return;
    }
    changed_ = true;
    reload();
    showNote(this, "Catalogue",
             std::to_string(summary->added) + " added, " + std::to_string(summary->updated) +
                 " updated, " + std::to_string(summary->left) + " left as " +
                 (summary->left == 1 ? "it was." : "they were."));
}

// Reads the entries from the store again and ignores the filter, so entries hidden in the table
// are written too.
void CatalogueWindow::exportTo(const std::filesystem::path& file) {
    auto all = store_.entries();
    if (!all.ok()) {
        showAlert(this, toQt(all.reason()));
        return;
    }
    const std::string csv = writeCatalogueCsv(*all);
    const Done written = writeFileSafely(
        file, std::span(reinterpret_cast<const std::uint8_t*>(csv.data()), csv.size()));
    if (!written.ok())
        showAlert(this, toQt(written.reason()));
}

void CatalogueWindow::chooseImport() {
    if (const auto file =
            chooseFile(this, "Please select a catalogue file to import.", "*.CSV", folder_))
        importFrom(*file);
}

void CatalogueWindow::chooseExport() {
    const QString file = QFileDialog::getSaveFileName(
        this, "Export the catalogue", q((folder_ / "CATALOGUE.CSV").string()), "CSV (*.csv)");
    // An empty name means the dialog was cancelled; otherwise the path is passed on as UTF-8.
    if (!file.isEmpty())
        exportTo(file.toStdString());
}

} // namespace zarv
