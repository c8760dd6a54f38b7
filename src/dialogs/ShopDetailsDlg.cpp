/*
 * Carries a shop's details from a ShopDetails record into the controls of a form and back. fill
 * writes the record into the controls, typed builds a fresh record from them, and accept stores
 * that one through edited_ once shopFaults finds nothing wrong with it. The rows of custom taxes
 * are reached through taxes_, which initialize fills from the control pointers. It therefore has
 * to run after the controls are created and before fill or typed use the rows.
 */
#include "dialogs/ShopDetailsDlg.h"

#include "platform/Boxes.h"
#include "platform/TextArea.h"

namespace zarv {

using R = Rows<ShopDetailsDlg>;
using D = ShopDetailsDlg;

namespace {

// Where the fields stand beside their labels, and how wide the widest are.
constexpr int kFieldX = 86, kFieldWidth = 207;

// Blanks and line breaks go from both ends but stay inside the text, so an address keeps its
// lines. A field holding nothing but blanks comes back empty, which typed relies on to recognise
// an unused tax row.
std::string utf8(const QString& text) {
    return text.trimmed().toStdString();
}

// Reads the text as UTF-8, the encoding utf8 gives back, so accented letters survive the way into
// a field and out again.
QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

// The name comes first so that it has the focus when the dialog opens.
constexpr ControlRow<ShopDetailsDlg> ShopDetailsDlg::kControls[35] = {
    R::edit(kFieldX, 22, kFieldWidth, 12, &D::nameField_, "nameField"),
    R::label("Shop Details", 7, 7, 286, 10, nullptr, Align::Centre),
    R::label("Legal name:", 7, 23, 76, 9, nullptr, Align::Right).labelling(&D::nameField_),
    R::label("Address:", 7, 39, 76, 9, nullptr, Align::Right),
    R::area(kFieldX, 38, kFieldWidth, 34, &D::addressField_, "addressField"),
    R::labelled("Telephone:", {7, 79, 76, 9}, {kFieldX, 78, 100, 12}, &D::phoneField_, "phoneField",
                Align::Right),
    R::labelled("E-mail:", {7, 94, 76, 9}, {kFieldX, 93, kFieldWidth, 12}, &D::emailField_,
                "emailField", Align::Right),
    R::labelled("G.S.T./H.S.T. No.:", {7, 109, 76, 9}, {kFieldX, 108, 100, 12}, &D::gstField_,
                "gstField", Align::Right),
    R::labelled("Q.S.T. No.:", {7, 124, 76, 9}, {kFieldX, 123, 100, 12}, &D::qstField_, "qstField",
                Align::Right),
    R::labelled("Taxes of:", {7, 139, 76, 9}, {kFieldX, 138, 30, 12}, &D::provinceField_,
                "provinceField", Align::Right),
    R::label("AB BC MB NB NL NS NT NU ON PE QC SK YT,", 122, 139, 171, 9),
    R::label("1991 or custom; blank for 1991's taxes", 122, 150, 171, 9),
    R::label("Payment:", 7, 167, 76, 9, nullptr, Align::Right),
    R::area(kFieldX, 166, kFieldWidth, 26, &D::paymentField_, "paymentField"),
    R::label("Custom taxes:", 7, 199, 76, 9, nullptr, Align::Right),
    R::label("Name", kFieldX, 199, 66, 9),
    R::label("Rate %", 156, 199, 28, 9),
    R::label("Registration No.", 242, 199, 51, 9),
    R::edit(kFieldX, 211, 66, 12, &D::tax1Name_, "tax1Name").namedWhenUnlabeled("Tax 1 name"),
    R::edit(156, 211, 28, 12, &D::tax1Rate_, "tax1Rate").namedWhenUnlabeled("Tax 1 rate"),
    R::check("Compound", 188, 211, 50, 12, &D::tax1Compound_).named("tax1Compound"),
    R::edit(242, 211, 51, 12, &D::tax1Number_, "tax1Number").namedWhenUnlabeled("Tax 1 number"),
    R::edit(kFieldX, 226, 66, 12, &D::tax2Name_, "tax2Name").namedWhenUnlabeled("Tax 2 name"),
    R::edit(156, 226, 28, 12, &D::tax2Rate_, "tax2Rate").namedWhenUnlabeled("Tax 2 rate"),
    R::check("Compound", 188, 226, 50, 12, &D::tax2Compound_).named("tax2Compound"),
    R::edit(242, 226, 51, 12, &D::tax2Number_, "tax2Number").namedWhenUnlabeled("Tax 2 number"),
    R::edit(kFieldX, 241, 66, 12, &D::tax3Name_, "tax3Name").namedWhenUnlabeled("Tax 3 name"),
    R::edit(156, 241, 28, 12, &D::tax3Rate_, "tax3Rate").namedWhenUnlabeled("Tax 3 rate"),
    R::check("Compound", 188, 241, 50, 12, &D::tax3Compound_).named("tax3Compound"),
    R::edit(242, 241, 51, 12, &D::tax3Number_, "tax3Number").namedWhenUnlabeled("Tax 3 number"),
    R::label("(charged when Taxes of is custom)", kFieldX, 255, 207, 9),
    R::label("Documents:", 7, 269, 76, 9, nullptr, Align::Right),
    R::check("Invoices and credit notes in French", kFieldX, 268, 207, 12, &D::frenchField_)
        .named("frenchField"),
    R::cancel(86, 283, 40, 16),
    R::ok(220, 283, 40, 16),
};

// taxes_ takes copies of the pointers, not references to them. Run before the controls exist, this
// would leave the rows null, and fill and typed use them without a check.
void ShopDetailsDlg::initialize() {
    setTitle("Shop Details");
    taxes_ = {TaxFields{tax1Name_, tax1Rate_, tax1Compound_, tax1Number_},
              TaxFields{tax2Name_, tax2Rate_, tax2Compound_, tax2Number_},
              TaxFields{tax3Name_, tax3Rate_, tax3Compound_, tax3Number_}};
}

// Writes to the controls only; the record behind edited_ stays as it is until accept.
void ShopDetailsDlg::fill(const ShopDetails& shop) {
    nameField_->setText(qt(shop.name));
    addressField_->setText(qt(shop.address));
    phoneField_->setText(qt(shop.phone));
    emailField_->setText(qt(shop.email));
    gstField_->setText(qt(shop.gstNumber));
    qstField_->setText(qt(shop.qstNumber));
    provinceField_->setText(qt(shop.province));
    paymentField_->setText(qt(shop.payment));
    // Any language but French leaves the box clear, so a clear box alone does not say which
    // language the shop had; typed looks at the stored one for that.
    frenchField_->setChecked(shop.language == kFrenchDocuments);
    // Stops at the shorter of the two lists. A shop with one custom tax fills the first row and
    // leaves the other two as they were created.
    for (std::size_t i = 0; i < shop.customTaxes.size() && i < taxes_.size(); ++i) {
        const CustomTax& tax = shop.customTaxes[i];
        taxes_[i].name->setText(qt(tax.name));
        taxes_[i].rate->setText(qt(tax.rate));
        taxes_[i].compound->setChecked(tax.compound);
        taxes_[i].number->setText(qt(tax.number));
    }
}

// Builds the record by position, so the order of the values must follow the members of
// ShopDetails; the empty braces keep the place of the custom taxes, which are added at the end.
// The language starts as the stored one because the check box tells only French from the rest.
ShopDetails ShopDetailsDlg::typed() const {
    ShopDetails shop{utf8(nameField_->text()),
                     utf8(addressField_->text()),
                     utf8(phoneField_->text()),
                     utf8(emailField_->text()),
                     utf8(gstField_->text()),
                     utf8(qstField_->text()),
                     utf8(provinceField_->text()),
                     utf8(paymentField_->text()),
                     {},
                     edited_->language};
    // A language this dialog cannot show is kept, and told about, unless French is ticked.
    if (frenchField_->checked())
        shop.language = kFrenchDocuments;
    else if (shop.language == kFrenchDocuments)
        shop.language = kEnglishDocuments;
    // Province codes are upper case; "custom" is the one word.
    if (shop.province != kCustomScheme)
        shop.province = QString::fromStdString(shop.province).toUpper().toStdString();
    // The taxes keep the order of their rows, but unused rows leave no gap: a tax typed in the
    // third row alone becomes the first of customTaxes and appears in the first row next time.
    for (const TaxFields& fields : taxes_) {
        CustomTax tax{utf8(fields.name->text()), utf8(fields.rate->text()),
                      fields.compound->checked(), utf8(fields.number->text())};
        // A ticked Compound box alone does not make a tax. A row with just one of its texts does,
        // so that a rate without a name still reaches shopFaults instead of vanishing.
        if (!tax.name.empty() || !tax.rate.empty() || !tax.number.empty())
            shop.customTaxes.push_back(std::move(tax));
    }
    return shop;
}

// Works on a copy, so after a refusal the caller's record is untouched and the dialog stays open
// with the fields as typed.
void ShopDetailsDlg::accept() {
    const ShopDetails shop = typed();
    const std::vector<std::string> faults = shopFaults(shop);
    if (!faults.empty()) {
        std::string text;
        // The line break goes before each fault but the first, so two faults make two lines with
        // no empty one at the end.
        for (const std::string& fault : faults)
            text += (text.empty() ? "" : "\n") + fault;
        showAlert(this, QString::fromStdString(text));
        return;
    }
    *edited_ = shop;
    // The record is stored before this, so a caller that sees Accepted finds the new details in
    // place.
    end(Outcome::Accepted);
}

} // namespace zarv
