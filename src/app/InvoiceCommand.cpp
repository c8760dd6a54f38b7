#include "app/ReportCommands.h"

#include "app/FileCommands.h"
#include "app/OwnFiles.h"
#include "app/RegisterPlace.h"
#include "app/ShopCommand.h"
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
    const QString none = QCoreApplication::translate("zarv::ZARVView", "No invoice was made.");
    showAlert(&view, none + u'\n' + toQt(reason));
    view.setMessage(u'\n' + none);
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
                              QCoreApplication::translate(
                                  "zarv::ZARVView",
                                  " This machine issued invoices from another register; "
                                  "restore it (zarv-cfg register restore BACKUP) or make "
                                  "one with zarv-cfg register init.")
                                  .toStdString()));
            return std::nullopt;
        }
        if (!askYesNo(&view,
                      fromQt(QCoreApplication::translate(
                          "zarv::ZARVView",
                          "There is no invoice register yet. Start numbering at 000001?")))) {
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

/// The service on the register, once the configuration is complete, its total is an amount
/// and the shop's details (read again: another program may have changed them) are enough for
/// an invoice; none when the dealer was told why not.
std::optional<InvoiceService> serviceForInvoice(ZARVView& view) {
    if (!view.configurationComplete()) {
        showAlert(&view,
                  QCoreApplication::translate(
                      "zarv::ZARVView", "Configuration not complete. Please select 'Configure'."));
        return std::nullopt;
    }
    // Told before a number is shown, let alone taken.
    if (const Result<Cents> total = view.record().totalCents(); !total) {
        notMade(view, total.reason());
        return std::nullopt;
    }
    auto service = openService(view);
    if (!service)
        return std::nullopt;
    const auto values = service->store().shopValues();
    if (!values.ok()) {
        notMade(view, values.reason());
        return std::nullopt;
    }
    view.setShopDetails(shopDetailsFrom(*values));
    if (const std::string missing =
            missingForInvoice(view.shopDetails(), view.record().taxScheme(), today());
        !missing.empty()) {
        showAlert(&view, QCoreApplication::translate("zarv::ZARVView", "No invoice was made.") +
                             u'\n' + QString::fromStdString(missing));
        (void)editShopDetails(view, service->path());
        return std::nullopt;
    }
    return service;
}

/// The invoice's details as the dealer accepted them, numbered `next`; none when cancelled.
std::optional<InvoiceDetails> askDetails(ZARVView& view, const InvoiceService& service,
                                         std::int64_t next) {
    InvoiceDetails details{next,
                           QDate::currentDate().toString(Qt::ISODate).toStdString(),
                           billedCustomer(view.record()),
                           {},
                           lastTerms()};
    // The customers kept so far complete the name; a register without them completes nothing.
    std::vector<KnownCustomer> known;
    if (auto customers = openCustomers(service.path()); customers.ok())
        if (auto all = (*customers)->customers(); all.ok())
            for (const CustomerRecord& r : *all)
                known.push_back({r.customer.name, r.customer.address});
    const ScopedCustomerLink completing(known);
    if (InvoiceDlg::ask(details, &view) != Outcome::Accepted) {
        view.showHint();
        return std::nullopt;
    }
    return details;
}

/// The invoice files of one customer in the working folder, and which of them the dealer let
/// be replaced. Only the file that is really written is asked about: another window may take
/// the number shown meanwhile, and the file of the next one is asked about when it comes to it.
class InvoiceFiles final {
public:
    InvoiceFiles(ZARVView& view, const std::string& customer)
        : view_(view), stem_(invoiceFileStem(customer)) {}

    std::filesystem::path fileFor(std::int64_t number) const {
        return view_.places().workingFolder() / zarv::fileFor(stem_, number);
    }
    bool mayReplace(const std::filesystem::path& file) const { return agreed_.contains(file); }
    /// Whether `file` may be written; when not, the message pane says so.
    bool askAbout(const std::filesystem::path& file) {
        const QString name = fromPath(file.filename());
        if (mayWrite(&view_, OwnFiles{}, OwnFiles::Kind::Pdf, file, name)) {
            agreed_.insert(file);
            return true;
        }
        view_.setMessage(QCoreApplication::translate(
                             "zarv::ZARVView", "\n%1 was left as it was; no invoice was made.")
                             .arg(name));
        return false;
    }

private:
    ZARVView& view_;
    std::string stem_;
    std::set<std::filesystem::path> agreed_;
};

/// Issues `request` until it is issued or fails for good; a file in the way is asked about and a
/// folder that cannot take the file is no dead end. None when the dealer gave up (the pane says
/// so).
std::optional<Result<Issued, IssueFailure>> issueInFolder(ZARVView& view, InvoiceService& service,
                                                          const DocumentRequest& request,
                                                          InvoiceFiles& files,
                                                          const std::int64_t& number) {
    Result<Issued, IssueFailure> issued = Failed{IssueFailure{}};
    for (;;) {
        {
            const BusyPeriod busy(&view);
            issued = service.issue(request);
        }
        if (issued.ok())
            return issued;
        const IssueFailure& failure = issued.reason();
        if (failure.kind == IssueFailure::Kind::FileExists) {
            if (!files.askAbout(failure.file))
                return std::nullopt;
            continue;
        }
        // No number was used: a folder that is gone or cannot take the file is no dead end.
        const std::filesystem::path file = files.fileFor(number);
        if (failure.kind != IssueFailure::Kind::NotIssued || fileCanGoThere(file))
            return issued;
        const QString name = fromPath(file.filename());
        if (!view.files().offerAnotherFolder(
                QCoreApplication::translate("zarv::ZARVView",
                                            "The invoice file %1 was not written.")
                    .arg(name),
                failure.reason, name)) {
            view.setMessage(
                QCoreApplication::translate("zarv::ZARVView", "\nNo invoice was made."));
            return std::nullopt;
        }
        if (!files.askAbout(files.fileFor(number)))
            return std::nullopt;
    }
}

/// Whether the register's concerns about `entry` let it be issued: none refuses it, and the
/// dealer agreed to each that asks.
bool registerAgrees(ZARVView& view, InvoiceService& service, const RegisteredInvoice& entry) {
    const auto concerns =
        service.concerns(entry, QDate::currentDate().toString(Qt::ISODate).toStdString());
    if (!concerns.ok()) {
        notMade(view, concerns.reason());
        return false;
    }
    return dealerAgrees(view, *concerns);
}

/// What the service issues: `entry` in `files`, rendered from `invoice`, which (with `details`)
/// takes the number the document is rendered with.
DocumentRequest invoiceRequest(RegisteredInvoice entry, InvoiceFiles& files, Invoice& invoice,
                               InvoiceDetails& details) {
    DocumentRequest request;
    request.entry = std::move(entry);
    request.fileFor = [&files](std::int64_t n) { return files.fileFor(n); };
    request.mayReplace = [&files](const std::filesystem::path& file) {
        return files.mayReplace(file);
    };
    request.render = [&invoice, &details](std::int64_t n) -> Result<std::string> {
        details.number = n;
        invoice.details.number = n;
        const Result<QByteArray> pdf = renderInvoicePdf(invoice);
        if (!pdf.ok())
            return Failed{pdf.reason()};
        return pdf->toStdString();
    };
    return request;
}

/// Keeps the customer for later invoices; the invoice made does not depend on it.
void keepCustomer(ZARVView& view, InvoiceService& service, const InvoiceDetails& details) {
    if (const auto kept = keepInvoicedCustomer(service.store(), details.customer, details.address);
        !kept.ok())
        showAlert(&view, QCoreApplication::translate(
                             "zarv::ZARVView", "The customer was not kept for later invoices.\n") +
                             toQt(kept.reason()));
}

} // namespace

void ReportCommands::issueInvoice() {
    ZARVView& view = view_;
    auto service = serviceForInvoice(view);
    if (!service)
        return;
    const auto next = service->store().nextNumber(Series::Invoice);
    if (!next.ok())
        return notMade(view, next.reason());
    auto asked = askDetails(view, *service, *next);
    if (!asked)
        return;
    InvoiceDetails& details = *asked;
    Computer& record = view.record();
    auto sent = shopInvoice(record, details, view.shopDetails(),
                            configurationReference(view.configurationFile().filename().string(),
                                                   toQt(record.date()).toStdString()),
                            InvoiceUse::Issued);
    if (!sent.ok())
        return notMade(view, sent.reason());
    auto entry = registerEntry(record, details);
    if (!entry.ok())
        return notMade(view, entry.reason());
    entry->issuedAs = issuedAsText(*sent);
    if (!registerAgrees(view, *service, *entry))
        return;

    InvoiceFiles files(view, details.customer);
    if (!files.askAbout(files.fileFor(details.number)))
        return;
    Invoice invoice = std::move(*sent);
    const DocumentRequest request = invoiceRequest(std::move(*entry), files, invoice, details);
    const auto tried = issueInFolder(view, *service, request, files, details.number);
    if (!tried)
        return;
    const Result<Issued, IssueFailure>& issued = *tried;
    if (!issued.ok())
        return notMade(view, issued.reason().reason);
    details.number = issued->number;
    invoice.details.number = issued->number;
    rememberTerms(details.terms);
    keepCustomer(view, *service, details);
    const QString made = tr("\n Invoice No. %1 was saved to file:\n   %2")
                             .arg(toQt(invoiceNumberText(issued->number)), fromPath(issued->file));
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
