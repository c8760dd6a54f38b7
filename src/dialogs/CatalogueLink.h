#pragma once

#include "model/CatalogueEntry.h"
#include "model/Result.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>

class QCompleter;
class QLineEdit;

namespace zarv {

class CheckBox;
class Component;
class Dialog;

/// What the component dialogs take from the shop's catalogue while the program offers one: the
/// entries to complete the name from, and where a part the dealer wants kept goes.
struct CatalogueLink {
    std::span<const CatalogueEntry> entries;
    /// Stores an entry; answers why not when it cannot.
    std::function<Done(const CatalogueEntry&)> keep;
    /// Whether "Keep in catalogue" is marked; remembered from one dialog to the next.
    bool keepMarked = false;
};

/// Makes `link` the one the component dialogs use while this object lives; without one, the
/// dialogs are as they always were.
class ScopedCatalogueLink final {
public:
    explicit ScopedCatalogueLink(CatalogueLink& link);
    ScopedCatalogueLink(const ScopedCatalogueLink&) = delete;
    ScopedCatalogueLink& operator=(const ScopedCatalogueLink&) = delete;
    ~ScopedCatalogueLink();

private:
    CatalogueLink* previous_;
};

/// The catalogue offered to one component dialog: a completer on its name field ("nameField")
/// whose choice fills the manufacturer, the price and the kind's fields (each still editable),
/// and a "Keep in catalogue" check box below the buttons.
class CatalogueOffer final {
public:
    /// Offers the current link's entries of `kind` in `dialog` (built, `height` dialog units
    /// high); does nothing when there is no link.
    CatalogueOffer(Dialog& dialog, PartKind kind, int height);

    /// Completes `field`, in a prompt asked before the dialog shows, from the same entries; the
    /// entry chosen there is remembered for `fillFromChoice`.
    void completeInPrompt(QLineEdit& field);
    /// Fills the dialog from the entry chosen in the prompt when `name` (what the prompt gave,
    /// UTF-8) is still that entry's name.
    void fillFromChoice(const std::string& name);

    /// After OK: keeps `part` in the catalogue when the box is marked and the part differs
    /// from its entry or has none; a part that cannot be kept is told in an alert.
    void accepted(const Component& part);

private:
    /// A completer over the entries of the dialog's kind, calling `chosen` with the place of the
    /// entry chosen.
    QCompleter* completer(std::function<void(std::size_t)> chosen);

    Dialog& dialog_;
    CatalogueLink* link_;
    PartKind kind_;
    CheckBox* keepBox_ = nullptr;
    std::optional<std::size_t> choice_; ///< the entry chosen in the prompt
};

} // namespace zarv
