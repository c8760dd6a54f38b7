#include "dialogs/OtherPartsDlg.h"

#include "dialogs/DialogText.h"
#include "dialogs/FieldText.h"
#include "dialogs/Fields.h"
#include "model/OtherParts.h"
#include "platform/Text.h"

namespace zarv {

using R = Rows<OtherPartsDlg>;
using D = OtherPartsDlg;
using B = Bind<OtherPartsDlg, OtherParts>;

namespace {

// The extra fields' labels come from the parts; they are marked here to be translated where
// shown.
[[maybe_unused]] constexpr const char* kPartLabels[] = {
    QT_TRANSLATE_NOOP("Dialogs", "Power Sup:"),  QT_TRANSLATE_NOOP("Dialogs", "Size Type:"),
    QT_TRANSLATE_NOOP("Dialogs", "Soft Touch:"), QT_TRANSLATE_NOOP("Dialogs", "Speed:"),
    QT_TRANSLATE_NOOP("Dialogs", "Internal:"),   QT_TRANSLATE_NOOP("Dialogs", "Resolution:"),
    QT_TRANSLATE_NOOP("Dialogs", "Prn Head:")};

/// A part's label for an extra field in the dealer's language.
std::string shownLabel(const std::string& label) {
    return label.empty() ? label : fromQt(dialogText(label.c_str()));
}

// An extra field is named in messages by its label, without the colon; one without a label
// is no attribute of the part, which ignores what it holds.
std::string attributeValue(FieldCheck& check, EditLine& value, const TextBox& label, bool isFlag) {
    if (label.value().empty())
        return value.value();
    const std::string name = messageName(label.value());
    return isFlag ? check.flag(value, name) : check.text(value, name);
}

} // namespace

// The price field comes first so that it has the focus when the dialog opens.
constexpr ControlRow<OtherPartsDlg> OtherPartsDlg::kControls[12] = {
    R::edit(142, 69, 35, 12, &D::priceField_, "priceField"),
    R::label("Title", 57, 10, 108, 9, &D::titleBox_),
    R::labelled(QT_TRANSLATE_NOOP("Dialogs", "Name:"), {7, 32, 25, 9}, {35, 31, 142, 12},
                &D::nameField_, "nameField"),
    R::labelled(QT_TRANSLATE_NOOP("Dialogs", "Manufacturer:"), {7, 50, 52, 9}, {62, 49, 115, 12},
                &D::manufacturerField_, "manufacturerField"),
    R::labelled(QT_TRANSLATE_NOOP("Dialogs", "Quantity:"), {7, 70, 37, 9}, {48, 69, 17, 12},
                &D::quantityField_, "quantityField", Align::Right),
    R::label(QT_TRANSLATE_NOOP("Dialogs", "Price Each:"), 89, 70, 50, 9, nullptr, Align::Right)
        .labelling(&D::priceField_),
    R::label("", 1, 94, 46, 9, &D::attributeLabel1_, Align::Right).labelling(&D::attributeValue1_),
    R::edit(50, 92, 32, 12, &D::attributeValue1_, "attributeValue1")
        .namedWhenUnlabeled(QT_TRANSLATE_NOOP("Dialogs", "Unused field")),
    R::label("", 85, 94, 45, 10, &D::attributeLabel2_, Align::Right)
        .labelling(&D::attributeValue2_),
    R::edit(133, 92, 44, 12, &D::attributeValue2_, "attributeValue2")
        .namedWhenUnlabeled(QT_TRANSLATE_NOOP("Dialogs", "Unused field")),
    R::ok(110, 117, 31, 16, &D::okButton_),
    R::cancel(32, 117, 35, 16),
};

constexpr BoundField<OtherPartsDlg, OtherParts> OtherPartsDlg::kFields[4] = {
    B::text<&OtherParts::name, &OtherParts::setName>(&D::nameField_),
    B::text<&OtherParts::manufacturer, &OtherParts::setManufacturer>(&D::manufacturerField_),
    B::count<&OtherParts::quantity, &OtherParts::setQuantity>(&D::quantityField_,
                                                              fieldText::quantity),
    B::decimal<&OtherParts::unitPrice, &OtherParts::setUnitPrice>(&D::priceField_, fieldText::price,
                                                                  Shown::Selected),
};

void OtherPartsDlg::showMore(OtherParts&, std::string_view title,
                             const std::optional<std::vector<std::string>>& attributes) {
    titleBox_->setValue(title);
    if (attributes) {
        hasAttributes_ = true;
        showAttributes(*attributes);
    }
    // A field without a label is no attribute of the part, which keeps nothing typed there.
    attributeValue1_->setEnabled(!attributeLabel1_->value().empty());
    attributeValue2_->setEnabled(!attributeLabel2_->value().empty());
}

void OtherPartsDlg::showAttributes(const std::vector<std::string>& attributes) {
    // Label, value, label, value; whatever the list lacks stays empty.
    if (attributes.size() >= 1)
        attributeLabel1_->setValue(shownLabel(attributes[0]));
    if (attributes.size() >= 2)
        showText(*attributeValue1_, attributes[1]);
    if (attributes.size() >= 3)
        attributeLabel2_->setValue(shownLabel(attributes[2]));
    if (attributes.size() >= 4)
        showText(*attributeValue2_, attributes[3]);
}

void OtherPartsDlg::takeMore(FieldCheck& check) {
    values_.clear();
    if (!hasAttributes_)
        return;
    const std::vector<bool> flags = component_->flagAttributes();
    const auto isFlag = [&](std::size_t i) { return i < flags.size() && flags[i]; };
    values_.push_back(attributeValue(check, *attributeValue1_, *attributeLabel1_, isFlag(0)));
    values_.push_back(attributeValue(check, *attributeValue2_, *attributeLabel2_, isFlag(1)));
}

void OtherPartsDlg::storeMore(OtherParts& part) {
    if (hasAttributes_)
        part.setAttributes(values_);
}

} // namespace zarv
