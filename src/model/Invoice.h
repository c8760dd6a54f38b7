#pragma once

#include "model/Money.h"
#include "model/Result.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zarv {

class Computer;

/// What the dealer gives an invoice besides the configuration. Texts are UTF-8.
struct InvoiceDetails {
    std::int64_t number = 0;
    std::string date;
    std::string customer;
    /// Several lines, separated by line feeds; may be empty.
    std::string address;
    std::string terms;
};

/// One priced part of an invoice.
struct InvoiceRow {
    /// The part's name or type.
    std::string description;
    std::string manufacturer;
    std::int64_t quantity = 1;
    Cents unitCents = 0;
    /// The unit price as shown: to the cent, or with the further decimals that make quantity
    /// times unit price come to the amount.
    std::string unitText;
    /// What the part adds to the subtotal, as the quotation has it.
    Cents amountCents = 0;
};

/// One tax of an invoice's totals.
struct InvoiceTax {
    /// "Q.S.T. 9.975 %".
    std::string label;
    /// The seller's registration number for it; may be empty.
    std::string number;
    Cents cents = 0;
};

/// Who sells, as the invoice shows it. Empty on invoices made before the shop had details.
struct InvoiceSeller {
    std::string name;
    std::string address;
    std::string phone;
    std::string email;
};

/// Everything an invoice document shows. Texts are UTF-8.
struct Invoice {
    InvoiceDetails details;
    std::string company;
    std::string telephoneFax;
    /// The priced parts in the quotation's order.
    std::vector<InvoiceRow> rows;
    Cents subtotalCents = 0;
    std::vector<InvoiceTax> taxes;
    Cents totalCents = 0;
    InvoiceSeller seller;
    /// The due date as printed, YYYY-MM-DD; empty on invoices without one.
    std::string dueDate;
    /// "CAD"; empty on invoices that named no currency.
    std::string currency;
    std::string payment;
    /// The configuration it bills: its file name and quotation date.
    std::string reference;
    /// A proof outside the register, marked so on every page.
    bool proof = false;
    /// For a credit note: its own number (the details' is the credited invoice's), why it was
    /// made, and the credited invoice's date. 0 for an invoice.
    std::int64_t creditNumber = 0;
    std::string creditDate;
    std::string creditReason;
    /// The language it is printed in: empty for English, "fr" for French.
    std::string language{};
};

/// The credit note `number` of `invoice`, dated `date`: the invoice's rows, and its totals with
/// their taxes negated to the cent.
[[nodiscard]] Invoice creditNoteOf(Invoice invoice, std::int64_t number, std::string date,
                                   std::string reason);

/// The invoice of `record` with `details`: one row per part present, and the taxes the record's
/// scheme has in force on the invoice's date; none, and why, when a price is not an amount.
[[nodiscard]] Result<Invoice> invoiceOf(const Computer& record, InvoiceDetails details);

/// The invoice's label of its total: "Total", or "Total (CAD)" with a currency.
[[nodiscard]] std::string totalLabel(const Invoice& invoice);

/// The record's customer (UTF-8) to bill, empty while it is still the blanks and asterisks of a
/// fresh record.
[[nodiscard]] std::string billedCustomer(const Computer& record);

/// The highest number an invoice or credit note may have.
inline constexpr std::int64_t kMaxInvoiceNumber = 999'999'999;

/// The invoice number as invoices and file names show it: at least six digits, "000123".
[[nodiscard]] std::string invoiceNumberText(std::int64_t number);

/// The first word of the customer's name (UTF-8) for a document's file name, as typed but for
/// a to z upper-cased, at most 8 characters; a "/" or control character becomes "-", and a
/// name of none, "." or ".." is "INVOICE".
[[nodiscard]] std::string invoiceFileStem(std::string_view customer);

/// The labels of the totals block, in order.
inline constexpr std::string_view kInvoiceSubTotal = "Sub Total";
inline constexpr std::string_view kInvoiceTotal = "Total";

} // namespace zarv
