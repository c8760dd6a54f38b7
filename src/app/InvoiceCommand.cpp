#include "app/InvoiceCommand.h"

#include "app/FileName.h"
#include "app/OwnFiles.h"
#include "app/SystemText.h"
#include "app/ZARVView.h"
#include "dialogs/CustomerLink.h"
#include "dialogs/InvoiceDlg.h"
#include "model/Invoice.h"
#include "persist/Customers.h"
#include "persist/InvoiceRegister.h"
#include "platform/Boxes.h"
#include "platform/Busy.h"
#include "platform/InvoiceDocument.h"
#include "platform/Text.h"

#include <QCoreApplication>
#include <QDate>
#include <QSettings>
#include <QStandardPaths>

namespace zarv {
namespace {

constexpr const char* kTermsKey = "invoice/paymentTerms";

// The program's own settings file, where the window's place and the working folder are kept.
QSettings settings() {
    QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (!QCoreApplication::organizationName().isEmpty())
        file += u'/' + QCoreApplication::organizationName();
    return QSettings(file + u'/' + QCoreApplication::applicationName() + QStringLiteral(".conf"),
                     QSettings::IniFormat);
}

std::string lastTerms() {
    return settings().value(kTermsKey).toString().toStdString();
}

void rememberTerms(const std::string& terms) {
    settings().setValue(kTermsKey, QString::fromStdString(terms));
}

std::string fileFor(const std::string& stem, std::int64_t number) {
    return stem + "-INV" + invoiceNumberText(number) + ".PDF";
}

void notMade(ZARVView& view, const std::string& reason) {
    showAlert(&view, "No invoice was made.\n" + reason);
    view.setMessage("\nNo invoice was made.");
}

} // namespace

std::filesystem::path invoiceRegisterPath() {
    return toPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                  QStringLiteral("/invoices.sqlite"));
}

void issueInvoice(ZARVView& view, const std::filesystem::path& registerPath) {
    if (!view.configurationComplete()) {
        showAlert(&view, "Configuration not complete. Please select 'Configure'.");
        return;
    }
    Computer& record = view.record();
    auto opened = InvoiceRegister::open(registerPath);
    if (!opened.ok())
        return notMade(view, fromSystem(opened.reason()));
    InvoiceRegister& invoices = *opened;
    const auto next = invoices.nextNumber();
    if (!next.ok())
        return notMade(view, fromSystem(next.reason()));

    InvoiceDetails details{*next,
                           QDate::currentDate().toString(Qt::ISODate).toStdString(),
                           billedCustomer(record),
                           {},
                           lastTerms()};
    // The customers kept so far complete the name; a register without them completes nothing.
    std::vector<KnownCustomer> known;
    if (auto customers = openCustomers(registerPath, false); customers.ok())
        if (auto all = (*customers)->customers(); all.ok())
            for (const CustomerRecord& r : *all)
                known.push_back({r.customer.name, r.customer.address});
    const ScopedCustomerLink completing(known);
    if (InvoiceDlg::ask(details, &view) != Outcome::Accepted) {
        view.showHint();
        return;
    }
    const Result<std::string> stem =
        fileNameFor(fromQt(QString::fromStdString(details.customer)), "");
    if (!stem.ok())
        return notMade(view, stem.reason());
    const auto inFolder = [&view](const std::string& name) {
        return view.workingFolder() / pathFrom1252(name);
    };
    const std::string expected = fileFor(*stem, details.number);
    if (!mayWrite(&view, OwnFiles{}, OwnFiles::Kind::Pdf, inFolder(expected), expected)) {
        view.setMessage("\n" + expected + " was left as it was; no invoice was made.");
        return;
    }
    auto entry = registerEntry(record, details);
    if (!entry.ok())
        return notMade(view, entry.reason());
    Invoice invoice;
    std::string file;
    // Why the document was not made, ready for the dealer; the register's own reasons are in the
    // system's encoding.
    std::string failure;
    Result<std::int64_t> issued = Failed{std::string()};
    {
        const BusyPeriod busy(&view);
        issued = invoices.issue(
            std::move(*entry), [&](std::int64_t n) { return inFolder(fileFor(*stem, n)).string(); },
            [&](std::int64_t n) -> Done {
                file = fileFor(*stem, n);
                // Another window took the number shown meanwhile: its file was not asked about.
                if (file != expected && std::filesystem::exists(inFolder(file)))
                    failure = "Another window took invoice number " +
                              invoiceNumberText(details.number) + " meanwhile, and " + file +
                              " already exists. Please try again.";
                details.number = n;
                invoice = invoiceOf(record, details);
                if (failure.empty())
                    if (Done written = writeInvoicePdf(inFolder(file), invoice); !written.ok())
                        failure = "The invoice file " + file + " was not written.\n" +
                                  fromSystem(written.reason());
                return failure.empty() ? Done() : Done(Failed{failure});
            },
            [&](std::int64_t) {
                std::error_code ignored;
                std::filesystem::remove(inFolder(file), ignored);
            });
    }
    if (!issued.ok())
        return notMade(view, failure.empty() ? fromSystem(issued.reason()) : failure);
    rememberTerms(details.terms);
    // The customer is kept for later invoices; the invoice made does not depend on it.
    if (const auto kept = keepInvoicedCustomer(registerPath, details.customer, details.address);
        !kept.ok())
        showAlert(&view,
                  "The customer was not kept for later invoices.\n" + fromSystem(kept.reason()));
    const std::string made = "\n Invoice No. " + invoiceNumberText(*issued) +
                             " was saved to file:\n   " + fromSystem(inFolder(file).string());
    view.setMessage(made);

    const Result<PrintOffer> offer = offerToPrint(&view, invoice);
    if (!offer.ok()) {
        showAlert(&view, "The invoice was not printed.\n" + fromSystem(offer.reason()));
        view.setMessage(made + "\n The invoice was not printed.");
    } else if (*offer == PrintOffer::Printed) {
        view.setMessage(made + "\n and sent to the printer.");
    } else if (*offer == PrintOffer::NoPrinter) {
        view.setMessage(made + "\n No printer is set up to print it.");
    }
}

} // namespace zarv
