/*
 * Reads a whole register into memory, writes it to another through adopt, then counts the copy
 * again to check it. copyRegister runs the steps: contentsOf gathers the source and refuses one
 * with pending documents, counted tallies each side, and copyKept brings the catalogue and
 * customers over last. Nothing is created at the target until the source has been read and
 * counted. Once adopt has succeeded, a later failure is reported but the documents written are not
 * taken back.
 */
#include "persist/RegisterCopy.h"

#include "model/Invoice.h"
#include "model/Said.h"
#include "persist/Catalogue.h"
#include "persist/Customers.h"
#include "persist/InvoiceRegister.h"
#include "persist/InvoiceService.h"
#include "persist/PgRegisterStore.h"

#include <utility>

namespace zarv {
namespace {

Result<RegisterContents> contentsOf(RegisterStore& store) {
    // Asked first, so that a register with unfinished documents is refused before anything else is
    // read.
    const auto pending = store.pending();
    if (!pending.ok())
        return Failed{pending.reason()};
    if (!pending->empty())
        return Failed{Failure(said("The invoice register %1 holds %2 documents not yet finished; "
                                   "open it once to finish them, then copy it.",
                                   {store.where(), std::to_string(pending->size())}),
                              FailureKind::Busy)};
    RegisterContents contents;
    auto identity = store.identity();
    if (!identity.ok())
        return Failed{identity.reason()};
    contents.identity = std::move(*identity);
    for (const Series series : {Series::Invoice, Series::CreditNote}) {
        const auto listed = store.list(series);
        if (!listed.ok())
            return Failed{listed.reason()};
        auto& into = series == Series::Invoice ? contents.invoices : contents.creditNotes;
        // The list leaves the configuration bytes out; each document is read whole.
        for (const RegisteredInvoice& row : *listed) {
            auto whole = store.find(series, row.number);
            if (!whole.ok())
                return Failed{whole.reason()};
            // The row was listed a moment ago, so its absence means the register changed during
            // the copy. Going on would leave a gap in the numbers.
            if (!whole->has_value())
                return Failed{Failure(said("The invoice register %1 lost a document while it was "
                                           "copied; nothing was copied.",
                                           {store.where()}),
                                      FailureKind::Busy)};
            // The first star opens the Result, the second the optional inside it; the move spares
            // a copy of the configuration bytes.
            into.push_back(std::move(**whole));
        }
    }
    auto shop = store.shopValues();
    if (!shop.ok())
        return Failed{shop.reason()};
    contents.shop = std::move(*shop);
    return contents;
}

// Tallies a register from its listings alone, without fetching each document whole. Two invoices
// of 10000 and 2500 cents give invoices 2 and invoiceTotal 12500.
Result<CopiedRegister> counted(RegisterStore& store) {
    CopiedRegister counts;
    for (const Series series : {Series::Invoice, Series::CreditNote}) {
        const auto listed = store.list(series);
        if (!listed.ok())
            return Failed{listed.reason()};
        for (const RegisteredInvoice& row : *listed) {
            (series == Series::Invoice ? counts.invoices : counts.creditNotes) += 1;
            (series == Series::Invoice ? counts.invoiceTotal : counts.creditTotal) +=
                row.totalCents;
        }
    }
    return counts;
}

bool operator==(const CopiedRegister& a, const CopiedRegister& b) {
    // Counts and sums are both compared: a count alone would miss a changed amount, and a sum
    // alone would miss a lost document whose total is 0.
    return a.invoices == b.invoices && a.invoiceTotal == b.invoiceTotal &&
           a.creditNotes == b.creditNotes && a.creditTotal == b.creditTotal;
}

/// Opens the same kind of table at `from` and at `to` with `open`; what `copy` does with both.
template <class Open, class Copy>
Done betweenBoth(const Open& open, const std::filesystem::path& from,
                 const std::filesystem::path& to, const Copy& copy) {
    // Both are opened before either is checked, so when both fail the source's reason is the one
    // reported. They stay open until `copy` returns.
    auto source = open(from);
    auto target = open(to);
    if (!source.ok())
        return Failed{source.reason()};
    if (!target.ok())
        return Failed{target.reason()};
    return copy(**source, **target);
}

/// Copies the catalogue and the customers the dealer keeps beside the documents.
Done copyKept(const std::filesystem::path& from, const std::filesystem::path& to) {
    const Done catalogue =
        betweenBoth(openCatalogue, from, to, [](auto& source, auto& target) -> Done {
            auto entries = source.entries();
            if (!entries.ok())
                return Failed{entries.reason()};
            if (auto imported = target.import(*entries); !imported.ok())
                return Failed{imported.reason()};
            return {};
        });
    // A failed catalogue ends the work here, before the customers are touched.
    if (!catalogue.ok())
        return catalogue;
    return betweenBoth(openCustomers, from, to, [](auto& source, auto& target) -> Done {
        auto customers = source.customers();
        if (!customers.ok())
            return Failed{customers.reason()};
        // Records whose customer has id 0 are passed over. The first failure stops the loop, and
        // customers handed over before it are not taken back.
        for (const CustomerRecord& record : *customers)
            if (record.customer.id != 0)
                if (auto kept = target.keepIfNew(record.customer); !kept.ok())
                    return Failed{kept.reason()};
        return {};
    });
}

} // namespace

Result<CopiedRegister> copyRegister(const std::filesystem::path& from,
                                    const std::filesystem::path& to) {
    auto source = openRegisterStore(from);
    // The opener's failure wraps a Failure with its kind, hence the double reason; the added words
    // tell the dealer that the target is untouched.
    if (!source.ok())
        return Failed{source.reason().reason.plus(said(" Nothing was copied."))};
    auto contents = contentsOf(**source);
    if (!contents.ok())
        return Failed{contents.reason()};
    // A second listing rather than a tally of `contents`: an invoice recorded in the source in
    // between makes the comparison below fail instead of being left behind unnoticed.
    auto expected = counted(**source);
    if (!expected.ok())
        return Failed{expected.reason()};

    // A new register is made for the copy; one there already is used only while it is empty.
    const std::int64_t first = contents->identity.firstInvoice;
    // The result is not checked yet, because creation may fail where a register already exists and
    // that one may still be usable. Opening it decides; if that fails too, the creation's reason
    // is given first claim as the earlier cause. The new register starts from the source's own
    // first invoice number.
    Done made = isRegisterServer(to) ? PgRegisterStore::create(to.native(), first)
                                     : InvoiceRegister::create(to, first);
    auto target = openRegisterStore(to);
    if (!target.ok())
        return Failed{(made.ok() ? target.reason().reason : made.reason())
                          .plus(said(" Nothing was copied."))};
    if (Done adopted = (*target)->adopt(*contents); !adopted.ok())
        return Failed{adopted.reason()};

    auto copied = counted(**target);
    if (!copied.ok())
        return Failed{copied.reason()};
    const auto identity = (*target)->identity();
    // The identity is tested too, since matching counts alone would not show that the target took
    // over the source's id. Its ok() must come before `identity->id` is read.
    if (!(*copied == *expected) || !identity.ok() || identity->id != contents->identity.id)
        return Failed{Failure(said("The copy in %1 does not hold what the original holds (%2 "
                                   "invoices instead of %3); do not issue from it.",
                                   {(*target)->where(), std::to_string(copied->invoices),
                                    std::to_string(expected->invoices)}),
                              FailureKind::Damaged)};
    // The documents are in place and checked by now, so a failure here says so instead of claiming
    // that nothing was copied. copyKept opens both places anew by path while the two stores are
    // still open.
    if (Done kept = copyKept(from, to); !kept.ok())
        return Failed{kept.reason().after(said("The documents were copied to %1, but the "
                                               "catalogue and the customers were not: ",
                                               {(*target)->where()}))};
    return *copied;
}

} // namespace zarv
