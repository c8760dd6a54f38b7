#include "app/ZARVView.h"

#include "app/Manual.h"
#include "model/Margin.h"
#include "platform/Boxes.h"
#include "platform/Metrics.h"
#include "platform/Text.h"

#include <string>
#include <system_error>

namespace zarv {
namespace {

constexpr std::string_view kWelcome =
    "\nWelcome to ZARV.\n\n Hit F1 to get help or examine the menus.";
constexpr std::string_view kDisplayTitle = "Display Window";
constexpr std::size_t kMessageShown = 1024;
constexpr std::size_t kStatusLineShown = 200;

// A file's name as a menu shows it: an "&" in it is no mnemonic.
QString asLabel(QString name) {
    return name.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

/// The taxes the quotation charges, as the status window names them (Windows-1252).
std::string shownTaxes(const Computer& record) {
    std::string taxes;
    for (const Tax& tax : taxesInForce(record.taxScheme(), record.taxDay()))
        taxes += (taxes.empty() ? "" : " + ") + taxLabel(tax);
    return fromQt(QString::fromStdString(taxes));
}

std::string cut(std::string text, std::size_t length) {
    if (text.size() > length)
        text.resize(length);
    return text;
}

} // namespace

std::unique_ptr<ZARVView> ZARVView::open(std::string_view title, Computer& record) {
    std::unique_ptr<ZARVView> view(new ZARVView(title, record));
    view->initialize();
    return view;
}

ZARVView::ZARVView(std::string_view title, Computer& record)
    : AppView(title), record_(record), title_(title) {}

void ZARVView::initialize() {
    paintEnabled_ = false;
    configurationComplete_ = false;
    shownCompanyName_ = record_.companyName();
    shownDate_ = record_.date();
    shownCustomerName_ = record_.customerName();
    shownSubtotal_ = record_.subtotalText();
    lineHeight_ = displayFontMetrics().height;
    installManual();
    setWorkingFolder(std::filesystem::current_path());

    placeOuter(mainViewPlacement(screenSize()));

    statusWindow_ = createChildWindow("Status Window", {0.0, 0.0, 0.38, 0.28});
    messagePane_ = createTextPane({0.4, 0.0, 0.58, 0.28});
    messageText_ = kWelcome;
    messagePane_->setValue(messageText_);
    displayWindow_ = createChildWindow(kDisplayTitle, {0.0, 0.28, 1.0, 0.72});

    paintEnabled_ = true;
    configurationComplete_ = false;
    reloadCatalogue();
    buildMenuBar();
}

void ZARVView::setWorkingFolder(const std::filesystem::path& folder) {
    std::error_code unknown;
    std::filesystem::path absolute = std::filesystem::absolute(folder, unknown);
    workingFolder_ = unknown ? folder : absolute.lexically_normal();
}

std::filesystem::path ZARVView::inWorkingFolder(std::string_view name) const {
    return workingFolder_ / pathFrom1252(name);
}

void ZARVView::showDocument(const std::optional<std::filesystem::path>& file) {
    hasDocument_ = file.has_value();
    if (!file) {
        setWindowModified(false);
        setWindowTitle(toQt(title_));
        return;
    }
    setWindowTitle(fromPath(file->filename()) + QStringLiteral("[*] \u2014 ") + toQt(title_));
    showModified();
}

void ZARVView::showModified() {
    // Without a file the title has no place for the mark.
    if (hasDocument_)
        setWindowModified(record_.isModified());
}

void ZARVView::setMessage(std::string_view text) {
    messageText_ = text;
    showMessage();
}

void ZARVView::showMessage() {
    if (!record_.isActive())
        return;
    messagePane_->setValue(std::string_view(messageText_).substr(0, kMessageShown));
}

void ZARVView::showHint() {
    setMessage(kHint);
}

void ZARVView::redrawStatusPanel() {
    if (!record_.isActive())
        return;
    statusWindow_->erase();
    shownCompanyName_ = record_.companyName();
    shownDate_ = record_.date();
    shownCustomerName_ = record_.customerName();
    shownSubtotal_ = record_.subtotalText();
    const int l = lineHeight_;
    statusWindow_->drawText(4, 6, cut(shownCompanyName_, kStatusLineShown));
    statusWindow_->drawText(0, l + 12, cut("  Date:            " + shownDate_, kStatusLineShown));
    statusWindow_->drawText(0, 2 * l + 12,
                            cut("  Customer:    " + shownCustomerName_, kStatusLineShown));
    statusWindow_->drawText(0, 3 * l + 12,
                            cut("  Total Price:  $" + shownSubtotal_, kStatusLineShown));
    int row = 4;
    // The taxes of 1991 were never shown here; any other scheme's are.
    if (record_.taxScheme().code != k1991Scheme)
        statusWindow_->drawText(0, row++ * l + 12,
                                cut("  Taxes:          " + shownTaxes(record_), kStatusLineShown));
    // The shop's own figure, from the catalogue's costs: never on what the customer is given.
    if (const std::string margin = marginOf(record_, catalogue_).text(); !margin.empty())
        statusWindow_->drawText(0, row * l + 12, cut("  " + margin, kStatusLineShown));
    showModified();
}

bool ZARVView::paint() {
    if (!paintEnabled_)
        return false;
    redrawStatusPanel();
    showMessage();
    return true;
}

void ZARVView::restoreFrame() {
    keys().bind(Qt::Key_F1, [this] { showHelp(); });
    displayWindow_->setTitle(kDisplayTitle);
    installMenuBar(menuBar_);
}

void ZARVView::buildMenuBar() {
    using Command = void (ZARVView::*)();
    // Whatever a command changed shows in the title's unsaved-changes mark afterwards.
    const auto bound = [this](Command command) {
        return [this, command] {
            {
                // The component dialogs a command opens complete from the catalogue.
                const CatalogueSession session(*this);
                (this->*command)();
            }
            showModified();
        };
    };
    struct Entry {
        std::string_view label;
        Command command;
        QKeySequence shortcut = {};
        std::vector<MenuBar::Choice> (ZARVView::*choices)() = nullptr;
    };
    const auto dropDown = [&](std::string_view label, std::initializer_list<Entry> items) {
        std::vector<MenuBar::Item> entries;
        for (const Entry& item : items) {
            if (item.choices)
                entries.push_back({item.label, {}, {}, [this, choices = item.choices] {
                                       return (this->*choices)();
                                   }});
            else
                entries.push_back({item.label, bound(item.command), item.shortcut});
        }
        menuBar_->addDropDown(label, entries);
    };

    // Every title and item has a mnemonic of its own within its menu; the texts stay as they are.
    menuBar_ = new MenuBar(this);
    menuBar_->addCommand("&About", bound(&ZARVView::showAbout));
    dropDown("&Setup", {{"Set &Company Name", &ZARVView::askCompanyName},
                        {"Set &Date", &ZARVView::askDate},
                        {"Set C&ustomer Name", &ZARVView::askCustomerName},
                        {"&Reset System", &ZARVView::resetSystem},
                        {"S&hop Details...", &ZARVView::askShopDetails},
                        {"Shop Data&base...", &ZARVView::askShopDatabase},
                        {"C&atalogue...", &ZARVView::showCatalogue},
                        {"Cust&omers...", &ZARVView::showCustomers}});
    dropDown("&Configure",
             {{"&Load Default", &ZARVView::loadDefault, QKeySequence(Qt::CTRL | Qt::Key_O)},
              {QT_TRANSLATE_NOOP("zarv::MenuBar", "Open &Recent"),
               nullptr,
               {},
               &ZARVView::recentChoices},
              {"&Start Configuration", &ZARVView::startConfiguration},
              {"&Paste Part List...", &ZARVView::pastePartList}});
    dropDown("&UpgradeOption", {{"&DiskDrive", &ZARVView::upgradeDiskDrive},
                                {"&Mouse", &ZARVView::upgradeMouse},
                                {"Mod&em", &ZARVView::upgradeModem},
                                {"&Printer", &ZARVView::upgradePrinter},
                                {"&Other Upgrade", &ZARVView::addOtherUpgrade}});
    dropDown("&Report",
             {{"To &Screen", &ZARVView::reportToScreen},
              {"To Report &File", &ZARVView::reportToFile},
              {QT_TRANSLATE_NOOP("zarv::MenuBar", "Print Pre&view"), &ZARVView::printPreview,
               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
              {"To &Printer", &ZARVView::reportToPrinter, QKeySequence(Qt::CTRL | Qt::Key_P)},
              {"To &Invoice", &ZARVView::reportToInvoice},
              {"Invoi&ces...", &ZARVView::reportInvoices}});
    menuBar_->addCommand(
        "Sa&veQuote",
        [this] {
            (void)saveQuote();
            showModified();
        },
        QKeySequence(Qt::CTRL | Qt::Key_S));
    menuBar_->addCommand(
        "&Quit",
        [this] {
            queryClose();
            showModified();
        },
        QKeySequence(Qt::CTRL | Qt::Key_Q));
    menuBar_->addCommand("&Help", bound(&ZARVView::showHelp));
    keys().bind(Qt::Key_F1, bound(&ZARVView::showHelp));
    installMenuBar(menuBar_);
}

void ZARVView::setRecentFiles(std::vector<std::filesystem::path> files) {
    if (files.size() > kRecentFiles)
        files.resize(kRecentFiles);
    recentFiles_ = std::move(files);
}

void ZARVView::rememberRecent(const std::filesystem::path& file) {
    std::erase(recentFiles_, file);
    recentFiles_.insert(recentFiles_.begin(), file);
    if (recentFiles_.size() > kRecentFiles)
        recentFiles_.resize(kRecentFiles);
}

std::vector<MenuBar::Choice> ZARVView::recentChoices() {
    std::vector<MenuBar::Choice> choices;
    int number = 0;
    for (const std::filesystem::path& file : recentFiles_) {
        // The number is the item's mnemonic; the folder tells two files of one name apart.
        const QString label = QStringLiteral("&%1 %2  (%3)")
                                  .arg(++number)
                                  .arg(asLabel(fromPath(file.filename())))
                                  .arg(asLabel(fromPath(file.parent_path())));
        choices.push_back({label, [this, file] {
                               // Loading replaces the work on screen, so unsaved work is offered
                               // to be saved first; saving may have ended the program.
                               if (offerToSave() && !quitPosted())
                                   loadFile(file);
                               showModified();
                           }});
    }
    if (choices.empty())
        choices.push_back({tr("No recent files"), {}});
    return choices;
}

} // namespace zarv
