#include "app/InvoiceCommand.h"

#include "app/OwnFiles.h"
#include "app/SystemText.h"
#include "app/ZARVView.h"
#include "dialogs/InvoiceDlg.h"
#include "model/Invoice.h"
#include "persist/InvoiceRegister.h"
#include "persist/InvoiceService.h"
#include "persist/RegisterMemory.h"
#include "platform/Boxes.h"
#include "platform/Busy.h"
#include "platform/InvoiceDocument.h"
#include "platform/Text.h"

#include <QCoreApplication>
#include <QDate>
#include <QSettings>
#include <QStandardPaths>

#include <set>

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

/// NAME-INV000123.PDF, the name as typed (UTF-8, as Linux file names are).
std::string fileFor(const std::string& stem, std::int64_t number) {
    return stem + "-INV" + invoiceNumberText(number) + ".PDF";
}

void notMade(ZARVView& view, const std::string& reason) {
    showAlert(&view, "No invoice was made.\n" + reason);
    view.setMessage("\nNo invoice was made.");
}

/// The service on the register, made first when this machine knows of none and the dealer
/// agrees; none when the dealer was told why not.
std::optional<InvoiceService> openService(ZARVView& view) {
    const auto path = defaultRegisterPath();
    const auto memory = defaultMemoryPath();
    if (!path.ok() || !memory.ok()) {
        notMade(view, fromSystem(path.ok() ? memory.reason() : path.reason()));
        return std::nullopt;
    }
    InvoiceService::Options options;
    options.memory = *memory;
    auto opened = InvoiceService::open(*path, options);
    if (!opened.ok() && opened.reason().kind == OpenFailure::Kind::NoRegister) {
        const auto known = RegisterMemory::load(*memory);
        // A register is made on purpose only: where this machine issued before, it is restored.
        if (!known.ok() || !known->empty()) {
            notMade(view, fromSystem(opened.reason().reason +
                                     " This machine issued invoices from another register; "
                                     "restore it (zarv-cfg register restore BACKUP) or make "
                                     "one with zarv-cfg register init."));
            return std::nullopt;
        }
        if (!askYesNo(&view, "There is no invoice register yet. Start numbering at 000001?")) {
            view.showHint();
            return std::nullopt;
        }
        if (Done made = InvoiceService::create(*path, 1, *memory); !made.ok()) {
            notMade(view, fromSystem(made.reason()));
            return std::nullopt;
        }
        opened = InvoiceService::open(*path, options);
    }
    if (!opened.ok()) {
        notMade(view, fromSystem(opened.reason().reason));
        return std::nullopt;
    }
    return std::move(*opened);
}

/// Whether the dealer lets the invoice be made despite what the service found.
bool dealerAgrees(ZARVView& view, const std::vector<Concern>& concerns) {
    for (const Concern& concern : concerns) {
        if (concern.kind == Concern::Kind::Refused) {
            notMade(view, fromSystem(concern.text));
            return false;
        }
        if (!askYesNo(&view, fromSystem(concern.text))) {
            view.showHint();
            return false;
        }
    }
    return true;
}

} // namespace

std::filesystem::path invoiceRegisterPath() {
    return toPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                  QStringLiteral("/invoices.sqlite"));
}

void issueInvoice(ZARVView& view) {
    if (!view.configurationComplete()) {
        showAlert(&view, "Configuration not complete. Please select 'Configure'.");
        return;
    }
    Computer& record = view.record();
    auto service = openService(view);
    if (!service)
        return;
    const auto next = service->store().nextNumber(Series::Invoice);
    if (!next.ok())
        return notMade(view, fromSystem(next.reason()));

    InvoiceDetails details{*next,
                           QDate::currentDate().toString(Qt::ISODate).toStdString(),
                           billedCustomer(record),
                           {},
                           lastTerms()};
    if (InvoiceDlg::ask(details, &view) != Outcome::Accepted) {
        view.showHint();
        return;
    }
    auto entry = registerEntry(record, details);
    if (!entry.ok())
        return notMade(view, entry.reason());
    const auto concerns =
        service->concerns(*entry, QDate::currentDate().toString(Qt::ISODate).toStdString());
    if (!concerns.ok())
        return notMade(view, fromSystem(concerns.reason()));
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
    Invoice invoice;
    request.render = [&](std::int64_t n) -> Result<std::string> {
        details.number = n;
        invoice = invoiceOf(record, details);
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
        if (issued.ok() || issued.reason().kind != IssueFailure::Kind::FileExists)
            break;
        if (!askAbout(issued.reason().file))
            return;
    }
    if (!issued.ok())
        return notMade(view, fromSystem(issued.reason().reason));
    if (invoice.details.number != issued->number) {
        details.number = issued->number;
        invoice = invoiceOf(record, details);
    }
    rememberTerms(details.terms);
    const std::string made = "\n Invoice No. " + invoiceNumberText(issued->number) +
                             " was saved to file:\n   " + fromSystem(issued->file.string());
    view.setMessage(made);
    if (!issued->warning.empty())
        showAlert(&view, fromSystem(issued->warning));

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
