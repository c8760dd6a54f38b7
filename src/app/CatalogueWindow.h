#pragma once

// Qt first: moc reads the standard library's <concepts> wrongly unless Qt's own headers
// came before it.
#include <QDialog>

#include "model/CatalogueEntry.h"

#include <filesystem>
#include <vector>

class QComboBox;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;

namespace zarv {

class CatalogueStore;

/// The "New Entry" form of the Catalogue window: the kind, name, manufacturer, cost, price,
/// the kind's own fields and a note. OK keeps the entry, or names what is wrong and keeps the
/// form open with everything typed; an entry of the same kind, name and manufacturer is never
/// replaced from here.
class NewEntryForm final : public QDialog {
    Q_OBJECT
public:
    NewEntryForm(CatalogueStore& store, QWidget* parent);

    /// The entry as kept, once OK kept it.
    const CatalogueEntry& kept() const { return kept_; }
    void accept() override;

private:
    void showFieldsOf(PartKind kind);
    /// The entry as typed, or what is wrong with it.
    Result<CatalogueEntry> typed() const;

    CatalogueStore& store_;
    QFormLayout* form_ = nullptr;
    QComboBox* kindBox_ = nullptr;
    QLineEdit* nameField_ = nullptr;
    QLineEdit* manufacturerField_ = nullptr;
    QLineEdit* costField_ = nullptr;
    QLineEdit* priceField_ = nullptr;
    QPlainTextEdit* noteField_ = nullptr;
    /// The kind's own fields shown, by key; texts typed for another kind are kept for it.
    std::vector<std::pair<std::string, QWidget*>> fields_;
    std::map<std::string, QString> typedFields_;
    CatalogueEntry kept_;
};

/// Setup > Catalogue...: the catalogue's entries in a table, filtered by kind and by a text in
/// the name or manufacturer. A cell edited is kept at once (or refused with the reason and put
/// back); the selected entries can be removed; a catalogue file can be imported or exported.
class CatalogueWindow final : public QDialog {
    Q_OBJECT
public:
    /// The table's columns.
    enum Column { Kind, Name, Manufacturer, Cost, Price, Details, Note, Changed, Columns };

    CatalogueWindow(CatalogueStore& store, std::filesystem::path folder, QWidget* parent);

    /// Imports the catalogue file `file`, all or nothing, and says how it went.
    void importFrom(const std::filesystem::path& file);
    /// Writes the whole catalogue to `file`, replaced safely.
    void exportTo(const std::filesystem::path& file);
    /// Removes the selected entries, after asking.
    void removeSelected();
    /// Asks for a new entry with the New Entry form and keeps it.
    void newEntry();
    /// Shows the entries of `kind` (none: all) whose name or manufacturer holds `text`.
    void setFilter(std::optional<PartKind> kind, const QString& text);

    /// The entries shown, in table order.
    const std::vector<const CatalogueEntry*>& shown() const { return shown_; }
    QTableWidget* table() const { return table_; }
    /// Whether the catalogue was changed while the window was open.
    bool changed() const { return changed_; }

    /// The kind's own fields as the Details column shows them: "key=value; key=value".
    static QString detailsText(const CatalogueEntry& entry);

private:
    void reload();
    void refill();
    void cellEdited(int row, int column);
    void chooseImport();
    void chooseExport();

    CatalogueStore& store_;
    std::filesystem::path folder_;
    std::vector<CatalogueEntry> entries_;
    std::vector<const CatalogueEntry*> shown_;
    QComboBox* kindBox_ = nullptr;
    QLineEdit* filterField_ = nullptr;
    QTableWidget* table_ = nullptr;
    bool filling_ = false;
    bool changed_ = false;
};

} // namespace zarv
