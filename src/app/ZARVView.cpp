/*
 * Puts the main window together and keeps its panes, title and menus in step with one
 * configuration record. `open` builds the view in two stages, and painting stays off until the
 * second has made the panes. Apart from SaveQuote, Quit and the recent files, menu commands run in
 * a wrapper that finishes the start-up step, runs the command inside a catalogue session and then
 * renews the title's mark. Paints and new shop details redraw the status window from the record,
 * its taxes and the loaded catalogue's costs. The status window and the message pane are left
 * alone while the record is inactive.
 */
#include "app/ZARVView.h"

#include "app/CatalogueSession.h"
#include "app/ConfigureCommands.h"
#include "app/FileCommands.h"
#include "app/HelpCommands.h"
#include "app/Manual.h"
#include "app/RegisterPlace.h"
#include "app/ReportCommands.h"
#include "app/SetupCommands.h"
#include "app/ShopCommand.h"
#include "model/Margin.h"
#include "persist/Catalogue.h"
#include "persist/InvoiceService.h"
#include "platform/Boxes.h"
#include "platform/FrenchForms.h"
#include "platform/Metrics.h"
#include "platform/Text.h"

#include <QCoreApplication>

#include <functional>
#include <string>
#include <utility>

namespace zarv {
namespace {

constexpr const char* kWelcome = QT_TRANSLATE_NOOP(
    "zarv::ZARVView", "\nWelcome to ZARV.\n\n Hit F1 to get help or examine the menus.");
constexpr const char* kDisplayTitle = QT_TRANSLATE_NOOP("zarv::ZARVView", "Display Window");
constexpr std::size_t kMessageShown = 1024;
constexpr std::size_t kStatusLineShown = 200;

/// The taxes the quotation charges, as the status window names them: in French, as French
/// names them ("TPS 5 %").
QString shownTaxes(const Computer& record) {
    QString taxes;
    for (const Tax& tax : taxesInForce(record.taxScheme(), record.taxDay())) {
        const std::string label = taxLabel(tax);
        // The separator goes before each tax but the first: two taxes A and B give "A + B", and no
        // tax gives an empty text.
        taxes += (taxes.isEmpty() ? QString() : QStringLiteral(" + ")) +
                 (speaksFrench() ? frenchTaxLabel(label) : QString::fromStdString(label));
    }
    return taxes;
}

/// The record's total as the status window shows it: "1129.00", in French "1 129,00" (the
/// English keeps its padding: "   0.00").
QString shownTotal(const Computer& record) {
    const QString plain = toQt(record.subtotalText());
    // The padding is trimmed before the amount is grouped, so "   0.00" reaches the French form as
    // "0.00" and comes out as "0,00".
    return speaksFrench() ? frenchNumber(groupedAmount(plain.trimmed())) : plain;
}

/// An amount of the margin line: "1129.00", in French "1 129,00".
QString shownMoney(Cents amount) {
    const QString plain = toQt(formatMoney(amount, 0));
    return speaksFrench() ? frenchNumber(groupedAmount(plain)) : plain;
}

/// The margin line in the session's language: in English as `Margin::text` gives it, in French
/// "Coût : 260,00 $  Marge : 69,00 $ (21,0 %) sur 1 de 2 pièces"; empty when no cost is known.
QString shownMargin(const Margin& margin) {
    if (margin.known == 0)
        return {};
    QString text = QCoreApplication::translate("zarv::ZARVView", "Cost: $%1  Margin: $%2")
                       .arg(shownMoney(margin.cost), shownMoney(margin.amount()));
    // The percentage is a share of the price, not of the cost: 69.00 on a price of 260.00 + 69.00
    // = 329.00 is 21.0 %. It is left out when the margin has no text for it.
    if (const QString percent = toQt(margin.percentText()); !percent.isEmpty())
        text += QStringLiteral(" (%1 %)").arg(speaksFrench() ? frenchNumber(percent) : percent);
    // The count appears only when some part has no known cost: 1 of 2 parts adds it, 2 of 2 does
    // not.
    if (margin.known < margin.parts)
        text += QCoreApplication::translate("zarv::ZARVView", " on %1 of %2 parts")
                    .arg(margin.known)
                    .arg(margin.parts);
    return text;
}

// The length is in bytes. The lines built for the status window are Windows-1252, one byte to a
// character, so the cut cannot halve a letter; UTF-8 text would lose that guarantee.
std::string cut(std::string text, std::size_t length) {
    if (text.size() > length)
        text.resize(length);
    return text;
}

// The drop-down menus' items, each handing its command to its menu's object.
using MenuItems = std::vector<MenuBar::Item>;

// The items hold the command object by reference. That works because the view makes it once in its
// constructor and never replaces it.
MenuItems setupItems(SetupCommands& setup) {
    return {
        {QT_TRANSLATE_NOOP("zarv::MenuBar", "Set &Company Name"),
         [&setup] { setup.askCompanyName(); }},
        {QT_TRANSLATE_NOOP("zarv::MenuBar", "Set &Date"), [&setup] { setup.askDate(); }},
        {QT_TRANSLATE_NOOP("zarv::MenuBar", "Set C&ustomer Name"),
         [&setup] { setup.askCustomerName(); }},
        {QT_TRANSLATE_NOOP("zarv::MenuBar", "&Reset System"), [&setup] { setup.resetSystem(); }},
        {QT_TRANSLATE_NOOP("zarv::MenuBar", "S&hop Details..."),
         [&setup] { setup.askShopDetails(); }},
        {QT_TRANSLATE_NOOP("zarv::MenuBar", "Shop Data&base..."),
         [&setup] { setup.askShopDatabase(); }},
        {QT_TRANSLATE_NOOP("zarv::MenuBar", "C&atalogue..."), [&setup] { setup.showCatalogue(); }},
        {QT_TRANSLATE_NOOP("zarv::MenuBar", "Cust&omers..."), [&setup] { setup.showCustomers(); }}};
}

// "Open Recent" has no command and no shortcut, only a function that supplies its choices;
// `buildMenuBar` tells it from the other items by the empty command.
MenuItems configureItems(ConfigureCommands& configure) {
    return {{QT_TRANSLATE_NOOP("zarv::MenuBar", "&Load Default"),
             [&configure] { configure.loadDefault(); }, QKeySequence(Qt::CTRL | Qt::Key_O)},
            {QT_TRANSLATE_NOOP("zarv::MenuBar", "Open &Recent"),
             {},
             {},
             [&configure] { return configure.recentChoices(); }},
            {QT_TRANSLATE_NOOP("zarv::MenuBar", "&Start Configuration"),
             [&configure] { configure.startConfiguration(); }},
            {QT_TRANSLATE_NOOP("zarv::MenuBar", "&Paste Part List..."),
             [&configure] { configure.pastePartList(); }}};
}

MenuItems upgradeItems(ConfigureCommands& configure) {
    return {
        {QT_TRANSLATE_NOOP("zarv::MenuBar", "&DiskDrive"),
         [&configure] { configure.upgradeDiskDrive(); }},
        {QT_TRANSLATE_NOOP("zarv::MenuBar", "&Mouse"), [&configure] { configure.upgradeMouse(); }},
        {QT_TRANSLATE_NOOP("zarv::MenuBar", "Mod&em"), [&configure] { configure.upgradeModem(); }},
        {QT_TRANSLATE_NOOP("zarv::MenuBar", "&Printer"),
         [&configure] { configure.upgradePrinter(); }},
        {QT_TRANSLATE_NOOP("zarv::MenuBar", "&Other Upgrade"),
         [&configure] { configure.addOtherUpgrade(); }}};
}

MenuItems reportItems(ReportCommands& report) {
    return {{QT_TRANSLATE_NOOP("zarv::MenuBar", "To &Screen"), [&report] { report.toScreen(); }},
            {QT_TRANSLATE_NOOP("zarv::MenuBar", "To Report &File"), [&report] { report.toFile(); }},
            {QT_TRANSLATE_NOOP("zarv::MenuBar", "Print Pre&view"),
             [&report] { report.printPreview(); }, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
            {QT_TRANSLATE_NOOP("zarv::MenuBar", "To &Printer"), [&report] { report.toPrinter(); },
             QKeySequence(Qt::CTRL | Qt::Key_P)},
            {QT_TRANSLATE_NOOP("zarv::MenuBar", "To &Invoice"), [&report] { report.toInvoice(); }},
            {QT_TRANSLATE_NOOP("zarv::MenuBar", "Invoi&ces..."), [&report] { report.invoices(); }}};
}

} // namespace

// The constructor is private, so `std::make_unique` cannot reach it and the view is made with a
// plain `new`. A view is not usable before `initialize` has run: until then its panes and menu bar
// are null.
std::unique_ptr<ZARVView> ZARVView::open(std::string_view title, Computer& record) {
    std::unique_ptr<ZARVView> view(new ZARVView(title, record));
    view->initialize();
    return view;
}

// The command objects receive the view while it is still being built. Members declared after them,
// such as the title, the places and the start-up step, do not exist yet, so their constructors
// must not use the view beyond keeping the reference.
ZARVView::ZARVView(std::string_view title, Computer& record)
    : AppView(title), record_(record), setup_(std::make_unique<SetupCommands>(*this)),
      configure_(std::make_unique<ConfigureCommands>(*this)),
      report_(std::make_unique<ReportCommands>(*this)),
      files_(std::make_unique<FileCommands>(*this)), help_(std::make_unique<HelpCommands>(*this)),
      title_(title), startUp_(*this) {}

// Defined here because the header only declares the command classes, and `unique_ptr` needs the
// whole class to delete its object.
ZARVView::~ZARVView() = default;

// The order matters: the line height is measured before anything is drawn with it, and painting is
// enabled only after all three panes exist, since `paint` uses them without a null check.
void ZARVView::initialize() {
    paintEnabled_ = false;
    configurationComplete_ = false;
    shownCustomerName_ = record_.customerName();
    lineHeight_ = displayFontMetrics().height;
    installManual();
    places_.setWorkingFolder(std::filesystem::current_path());

    placeOuter(mainViewPlacement(screenSize()));

    // The numbers are x, y, width and height as shares of the view: the upper panes take 0.28 of
    // the height and the display window the remaining 0.72.
    statusWindow_ = createChildWindow(fromQt(tr("Status Window")), {0.0, 0.0, 0.38, 0.28});
    messagePane_ = createTextPane({0.4, 0.0, 0.58, 0.28});
    // The welcome goes straight to the pane, as `showMessage` would drop it for an inactive
    // record. It is stored too, because a later paint fills the pane from the stored text.
    messageText_ = tr(kWelcome).toStdString();
    messagePane_->setValue(tr(kWelcome));
    displayWindow_ = createChildWindow(fromQt(tr(kDisplayTitle)), {0.0, 0.28, 1.0, 0.72});

    paintEnabled_ = true;
    configurationComplete_ = false;
    buildMenuBar();
}

std::filesystem::path ZARVView::configurationFile() const {
    return ownFiles_.file(OwnFiles::Kind::Configuration).value_or(std::filesystem::path());
}

// `hasDocument_` is set first because `showModified` relies on it. Without a file the modified
// flag is cleared before the title loses its placeholder, since Qt warns about a modified window
// whose title has none.
void ZARVView::showDocument(const std::optional<std::filesystem::path>& file) {
    hasDocument_ = file.has_value();
    if (!file) {
        setWindowModified(false);
        setWindowTitle(toQt(title_));
        return;
    }
    // Qt shows "[*]" as an asterisk while the window is marked modified and as nothing otherwise,
    // so the title need not be rebuilt when the mark changes.
    setWindowTitle(fromPath(file->filename()) + QStringLiteral("[*] \u2014 ") + toQt(title_));
    showModified();
}

void ZARVView::showModified() {
    // Without a file the title has no place for the mark.
    if (hasDocument_)
        setWindowModified(record_.isModified());
}

// The text is stored whole even when the record is inactive; it then appears with the first
// `showMessage` after the record becomes active.
void ZARVView::setMessage(std::string_view text) {
    messageText_ = text;
    showMessage();
}

void ZARVView::showMessage() {
    if (!record_.isActive())
        return;
    // The limit is applied after decoding, so it counts UTF-16 units and not bytes: an "é", two
    // bytes in UTF-8, counts once and is not split.
    messagePane_->setValue(QString::fromStdString(messageText_).left(kMessageShown));
}

void ZARVView::showHint() {
    // `tr` needs a text that ends in a zero, which a `string_view` does not promise. `kHint` views
    // a whole literal, so its `data()` does.
    setMessage(tr(kHint.data()));
}

void ZARVView::redrawStatusPanel() {
    if (!record_.isActive())
        return;
    statusWindow_->erase();
    // This replaces a name given earlier through `setShownCustomerName`: once the panel is
    // redrawn, the record's name counts.
    shownCustomerName_ = record_.customerName();
    const int l = lineHeight_;
    statusWindow_->drawText(4, 6, cut(record_.companyName(), kStatusLineShown));
    statusWindow_->drawText(
        0, l + 12,
        cut(fromQt(tr("  Date:            %1").arg(toQt(record_.date()))), kStatusLineShown));
    statusWindow_->drawText(
        0, 2 * l + 12,
        cut(fromQt(tr("  Customer:    %1").arg(toQt(shownCustomerName_))), kStatusLineShown));
    statusWindow_->drawText(
        0, 3 * l + 12,
        cut(fromQt(tr("  Total Price:  $%1").arg(shownTotal(record_))), kStatusLineShown));
    // The first row below the fixed lines. With a line height of 16, a taxes line stands at 4 * 16
    // + 12 = 76 and the margin at 92; under the 1991 scheme the margin moves up to 76.
    int row = 4;
    // The taxes of 1991 were never shown here; any other scheme's are.
    if (record_.taxScheme().code != k1991Scheme)
        statusWindow_->drawText(
            0, row++ * l + 12,
            cut(fromQt(tr("  Taxes:          %1").arg(shownTaxes(record_))), kStatusLineShown));
    // The shop's own figure, from the catalogue's costs: never on what the customer is given.
    if (const QString margin = shownMargin(marginOf(record_, catalogue_)); !margin.isEmpty())
        statusWindow_->drawText(0, row * l + 12,
                                cut(fromQt(QStringLiteral("  ") + margin), kStatusLineShown));
    showModified();
}

// The start-up step is told last, after the panes have their contents. It hears of each enabled
// paint but acts on the first alone.
bool ZARVView::paint() {
    if (!paintEnabled_)
        return false;
    redrawStatusPanel();
    showMessage();
    startUp_.painted();
    return true;
}

// Installs the bar that `buildMenuBar` made, so that must have run before.
void ZARVView::restoreFrame() {
    keys().bind(Qt::Key_F1, [this] { help_->showHelp(); });
    displayWindow_->setTitle(fromQt(tr(kDisplayTitle)));
    installMenuBar(menuBar_);
}

int ZARVView::queryClose() {
    return files_->quit();
}

void ZARVView::buildMenuBar() {
    // Whatever a command changed shows in the title's unsaved-changes mark afterwards.
    const auto bound = [this](std::function<void()> command) {
        // The returned function outlives this call, so it holds its own copy of `this` and of the
        // command, and nothing local by reference. The inner block ends the catalogue session
        // before the title is renewed.
        return [this, command = std::move(command)] {
            // What start-up reads comes before anything a command does with it.
            startUp_.finish();
            {
                // The component dialogs a command opens complete from the catalogue.
                const CatalogueSession session(*this);
                command();
            }
            showModified();
        };
    };
    const auto dropDown = [&](std::string_view label, MenuItems items) {
        // An empty command must stay empty: wrapped, it would look like a real one and throw
        // `std::bad_function_call` when chosen.
        for (MenuBar::Item& item : items)
            if (item.command)
                item.command = bound(std::move(item.command));
        menuBar_->addDropDown(label, items);
    };
    // Every title and item has a mnemonic of its own within its menu; the texts stay as they are.
    menuBar_ = new MenuBar(this);
    menuBar_->addCommand(QT_TRANSLATE_NOOP("zarv::MenuBar", "&About"),
                         bound([this] { help_->showAbout(); }));
    dropDown(QT_TRANSLATE_NOOP("zarv::MenuBar", "&Setup"), setupItems(*setup_));
    dropDown(QT_TRANSLATE_NOOP("zarv::MenuBar", "&Configure"), configureItems(*configure_));
    dropDown(QT_TRANSLATE_NOOP("zarv::MenuBar", "&UpgradeOption"), upgradeItems(*configure_));
    dropDown(QT_TRANSLATE_NOOP("zarv::MenuBar", "&Report"), reportItems(*report_));
    // SaveQuote keeps the wrapper's order, start-up step first and title mark last, but runs
    // without a catalogue session.
    menuBar_->addCommand(
        QT_TRANSLATE_NOOP("zarv::MenuBar", "Sa&veQuote"),
        [this] {
            startUp_.finish();
            (void)files_->saveQuote();
            showModified();
        },
        QKeySequence(Qt::CTRL | Qt::Key_S));
    menuBar_->addCommand(
        QT_TRANSLATE_NOOP("zarv::MenuBar", "&Quit"),
        [this] {
            queryClose();
            showModified();
        },
        QKeySequence(Qt::CTRL | Qt::Key_Q));
    menuBar_->addCommand(QT_TRANSLATE_NOOP("zarv::MenuBar", "&Help"),
                         bound([this] { help_->showHelp(); }));
    keys().bind(Qt::Key_F1, bound([this] { help_->showHelp(); }));
    installMenuBar(menuBar_);
}

void ZARVView::setShopDetails(ShopDetails shop) {
    shop_ = std::move(shop);
    // The scheme is read from `shop_`, as the parameter has been moved from by now. The redraw
    // then shows the new taxes and total at once.
    record_.setTaxes(shopTaxScheme(shop_), today());
    redrawStatusPanel();
}

// The list is emptied first, so each early return leaves it empty and not out of date. The vector
// object itself stays, so the reference from `catalogue()` remains valid, but references to its
// entries do not.
void ZARVView::reloadCatalogue() {
    catalogue_.clear();
    // A shop without a register simply has no catalogue yet.
    if (!registerIsThere())
        return;
    auto store = openCatalogue(registerPlaceOrEmpty());
    if (!store.ok())
        return;
    if (auto all = (*store)->entries(); all.ok())
        catalogue_ = std::move(*all);
}

} // namespace zarv
