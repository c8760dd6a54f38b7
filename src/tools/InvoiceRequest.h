#pragma once

// The invoice as zarv-cfg sends it to zarv-render: every field of `Invoice`, texts in UTF-8 as
// the invoice holds them. Both programs include this one definition.

#include "model/Invoice.h"

#include <nlohmann/json.hpp>

namespace zarv::tools::render {

inline nlohmann::json invoiceRequest(const Invoice& invoice) {
    const InvoiceDetails& d = invoice.details;
    nlohmann::json rows = nlohmann::json::array();
    for (const InvoiceRow& row : invoice.rows)
        rows.push_back({{"description", row.description},
                        {"manufacturer", row.manufacturer},
                        {"quantity", row.quantity},
                        {"unit_cents", row.unitCents},
                        {"unit_text", row.unitText},
                        {"amount_cents", row.amountCents}});
    return {{"number", d.number},
            {"date", d.date},
            {"customer", d.customer},
            {"address", d.address},
            {"terms", d.terms},
            {"company", invoice.company},
            {"telephone_fax", invoice.telephoneFax},
            {"rows", std::move(rows)},
            {"subtotal_cents", invoice.subtotalCents},
            {"gst_cents", invoice.gstCents},
            {"pst_cents", invoice.pstCents},
            {"total_cents", invoice.totalCents}};
}

/// The invoice a request holds; throws nlohmann::json::exception for a malformed one.
inline Invoice invoiceFromRequest(const nlohmann::json& request) {
    Invoice invoice;
    InvoiceDetails& d = invoice.details;
    request.at("number").get_to(d.number);
    request.at("date").get_to(d.date);
    request.at("customer").get_to(d.customer);
    request.at("address").get_to(d.address);
    request.at("terms").get_to(d.terms);
    request.at("company").get_to(invoice.company);
    request.at("telephone_fax").get_to(invoice.telephoneFax);
    for (const nlohmann::json& item : request.at("rows")) {
        InvoiceRow row;
        item.at("description").get_to(row.description);
        item.at("manufacturer").get_to(row.manufacturer);
        item.at("quantity").get_to(row.quantity);
        item.at("unit_cents").get_to(row.unitCents);
        item.at("unit_text").get_to(row.unitText);
        item.at("amount_cents").get_to(row.amountCents);
        invoice.rows.push_back(std::move(row));
    }
    request.at("subtotal_cents").get_to(invoice.subtotalCents);
    request.at("gst_cents").get_to(invoice.gstCents);
    request.at("pst_cents").get_to(invoice.pstCents);
    request.at("total_cents").get_to(invoice.totalCents);
    return invoice;
}

} // namespace zarv::tools::render
