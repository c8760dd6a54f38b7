#include "app/InvoiceCommand.h"

#include "app/OwnFiles.h"
#include "app/RegisterPlace.h"
#include "app/ShopCommand.h"
#include "app/SystemText.h"
#include "app/ZARVView.h"
#include "dialogs/CustomerLink.h"
#include "dialogs/InvoiceDlg.h"
#include "model/Invoice.h"
#include "model/ShopInvoice.h"
#include "persist/Customers.h"
#include "persist/InvoiceJson.h"
#include "persist/InvoiceRegister.h"
#include "persist/InvoiceService.h"
#include "persist/RegisterMemory.h"
#include "platform/Boxes.h"
#include "platform/Busy.h"
#include "platform/InvoiceDocument.h"
#include "platform/Printing.h"
#include "platform/Text.h"

#include <QCoreApplication>
#include <QDate>
#include <QSettings>
#include <QStandardPaths>

#include <set>

#include <unistd.h>

namespace zarv {
namespace {

constexpr const char* kTermsKey = "invoice/paymentTerms";

std::string lastTerms() {
    return programSettings().value(kTermsKey).toString().toStdString();
}

void rememberTerms(const std::string& terms) {
    programSettings().setValue(kTermsKey, QString::fromStdString(terms));
}

/// NAME-INV000123.PDF, the name as typed (UTF-8, as Linux file names are).
std::string fileFor(const std::string& stem, std::int64_t number) {
    return stem + "-INV" + invoiceNumberText(number) + ".PDF";
}

void notMade(ZARVView& view, const Failure& reason) {
    showAlert(&view, "No invoice was made.\n" + toQt(reason));
    view.setMessage("\nNo invoice was made.");
}

/// The service on the register, made first when this machine knows of none and the dealer
/// agrees; none when the dealer was told why not.
std::optional<InvoiceService> openService(ZARVView& view) {
    const auto path = registerPlace();
    const auto memory = defaultMemoryPath();
    if (!path.ok() || !memory.ok()) {
        notMade(view, path.ok() ? memory.reason() : path.reason());
        return std::nullopt;
    }
    InvoiceService::Options options;
    options.memory = *memory;
    auto opened = InvoiceService::open(*path, options);
    if (!opened.ok() && opened.reason().kind == OpenFailure::Kind::NoRegister) {
        const auto known = RegisterMemory::load(*memory);
        // A register is made on purpose only: where this machine issued before, it is restored.
        if (!known.ok() || !known->empty()) {
            notMade(view, opened.reason().reason.plus(
                              " This machine issued invoices from another register; restore it "
                              "(zarv-cfg register restore BACKUP) or make one with zarv-cfg "
                              "register init."));
            return std::nullopt;
        }
        if (!askYesNo(&view, "There is no invoice register yet. Start numbering at 000001?")) {
            view.showHint();
            return std::nullopt;
        }
        if (Done made = InvoiceService::create(*path, 1, *memory); !made.ok()) {
            notMade(view, made.reason());
            return std::nullopt;
        }
        opened = InvoiceService::open(*path, options);
    }
    if (!opened.ok()) {
        notMade(view, opened.reason().reason);
        return std::nullopt;
    }
    return std::move(*opened);
}

/// Whether a file can be written at `file`: its folder is there and writable, and nothing but a
/// file stands at its name.
bool fileCanGoThere(const std::filesystem::path& file) {
    std::error_code unknown;
    const auto folder = file.parent_path();
    if (!std::filesystem::is_directory(folder, unknown) || ::access(folder.c_str(), W_OK) != 0)
        return false;
    const auto status = std::filesystem::symlink_status(file, unknown);
    return !std::filesystem::exists(status) || std::filesystem::is_regular_file(status);
}

/// Whether the dealer lets the invoice be made despite what the service found.
bool dealerAgrees(ZARVView& view, const std::vector<Concern>& concerns) {
    for (const Concern& concern : concerns) {
        if (concern.kind == Concern::Kind::Refused) {
            notMade(view, Failure(concern.text));
            return false;
        }
        if (!askYesNo(&view, QString::fromStdString(concern.text))) {
            view.showHint();
            return false;
        }
    }
    return true;
}

} // namespace

std::filesystem::path invoiceRegisterPath() {
    // With no home to keep it in, there is none; the stores refuse the empty path.
    const auto path = defaultRegisterPath();
    return path ? *path : std::filesystem::path();
}

void issueInvoice(ZARVView& view) {
    if (!view.configurationComplete()) {
        showAlert(&view, "Configuration not complete. Please select 'Configure'.");
        return;
    }
    Computer& record = view.record();
    // Told before a number is shown, let alone taken.
    if (const Result<Cents> total = record.totalCents(); !total)
        return notMade(view, total.reason());
    auto service = openService(view);
    if (!service)
        return;
    // Another program on the machine may have changed the shop's details since they were read.
    const auto values = service->store().shopValues();
    if (!values.ok())
        return notMade(view, values.reason());
    view.setShopDetails(shopDetailsFrom(*values));
    const ShopDetails shop = view.shopDetails();
    if (const std::string missing = missingForInvoice(shop, record.taxScheme(), today());
        !missing.empty()) {
        showAlert(&view, "No invoice was made.\n" + QString::fromStdString(missing));
        (void)editShopDetails(view, service->path());
        return;
    }
    const auto next = service->store().nextNumber(Series::Invoice);
    if (!next.ok())
        return notMade(view, next.reason());

    InvoiceDetails details{*next,
                           QDate::currentDate().toString(Qt::ISODate).toStdString(),
                           billedCustomer(record),
                           {},
                           lastTerms()};
    // The customers kept so far complete the name; a register without them completes nothing.
    std::vector<KnownCustomer> known;
    if (auto customers = openCustomers(service->path(), false); customers.ok())
        if (auto all = (*customers)->customers(); all.ok())
            for (const CustomerRecord& r : *all)
                known.push_back({r.customer.name, r.customer.address});
    const ScopedCustomerLink completing(known);
    if (InvoiceDlg::ask(details, &view) != Outcome::Accepted) {
        view.showHint();
        return;
    }
    const std::filesystem::path configuration = view.configurationFile();
    auto sent = shopInvoice(record, details, shop,
                            configurationReference(configuration.filename().string(),
                                                   fromQt(QString::fromStdString(record.date()))),
                            InvoiceUse::Issued);
    if (!sent.ok())
        return notMade(view, sent.reason());
    auto entry = registerEntry(record, details);
    if (!entry.ok())
        return notMade(view, entry.reason());
    entry->issuedAs = issuedAsText(*sent);
    const auto concerns =
        service->concerns(*entry, QDate::currentDate().toString(Qt::ISODate).toStdString());
    if (!concerns.ok())
        return notMade(view, concerns.reason());
    if (!dealerAgrees(view, *concerns))
        return;

    const std::string stem = invoiceFileStem(details.customer);
    const auto inFolder = [&view, &stem](std::int64_t n) {
        return view.workingFolder() / fileFor(stem, n);
    };
    // Only the file that is really written is asked about: another window may take the number
    // shown meanwhile, and the file of the next one is asked about when it comes to that.
    std::set<std::filesystem::path> mayReplace;
    const auto askAbout = [&](const std::filesystem::path& file) {
        const std::string name = fromSystem(file.filename().string());
        if (mayWrite(&view, OwnFiles{}, OwnFiles::Kind::Pdf, file, name)) {
            mayReplace.insert(file);
            return true;
        }
        view.setMessage("\n" + name + " was left as it was; no invoice was made.");
        return false;
    };
    if (!askAbout(inFolder(details.number)))
        return;

    DocumentRequest request;
    request.entry = std::move(*entry);
    request.fileFor = inFolder;
    request.mayReplace = [&](const std::filesystem::path& file) {
        return mayReplace.contains(file);
    };
    Invoice invoice = std::move(*sent);
    request.render = [&](std::int64_t n) -> Result<std::string> {
        details.number = n;
        invoice.details.number = n;
        const Result<QByteArray> pdf = renderInvoicePdf(invoice);
        if (!pdf.ok())
            return Failed{pdf.reason()};
        return pdf->toStdString();
    };
    Result<Issued, IssueFailure> issued = Failed{IssueFailure{}};
    for (;;) {
        {
            const BusyPeriod busy(&view);
            issued = service->issue(request);
        }
        if (issued.ok())
            break;
        const IssueFailure& failure = issued.reason();
        if (failure.kind == IssueFailure::Kind::FileExists) {
            if (!askAbout(failure.file))
                return;
            continue;
        }
        // No number was used: a folder that is gone or cannot take the file is no dead end.
        const std::filesystem::path file = inFolder(details.number);
        if (failure.kind != IssueFailure::Kind::NotIssued || fileCanGoThere(file))
            break;
        const std::string name = fromSystem(file.filename().string());
        if (!view.offerAnotherFolder("The invoice file " + name + " was not written.",
                                     failure.reason, name)) {
            view.setMessage("\nNo invoice was made.");
            return;
        }
        if (!askAbout(inFolder(details.number)))
            return;
    }
    if (!issued.ok())
        return notMade(view, issued.reason().reason);
    details.number = issued->number;
    invoice.details.number = issued->number;
    rememberTerms(details.terms);
    // The customer is kept for later invoices (in a file register; a server's keeps none yet);
    // the invoice made does not depend on it.
    if (const auto kept =
            isRegisterServer(service->path())
                ? Result<bool>(false)
                : keepInvoicedCustomer(service->path(), details.customer, details.address);
        !kept.ok())
        showAlert(&view, "The customer was not kept for later invoices.\n" + toQt(kept.reason()));
    const std::string made = "\n Invoice No. " + invoiceNumberText(issued->number) +
                             " was saved to file:\n   " + fromSystem(issued->file.string());
    view.setMessage(made);
    if (!issued->warning.empty())
        showAlert(&view, QString::fromStdString(issued->warning));

    const Result<PrintOffer> offer = offerToPrint(&view, invoice);
    if (!offer.ok()) {
        showAlert(&view, "The invoice was not printed.\n" + toQt(offer.reason()));
        view.setMessage(made + "\n The invoice was not printed.");
    } else if (*offer == PrintOffer::Printed) {
        view.setMessage(made + "\n and sent to the printer.");
    } else if (*offer == PrintOffer::NoPrinter) {
        view.setMessage(made + "\n No printer is set up to print it.");
    }
}

} // namespace zarv
