#include "app/ZARVView.h"

#include "platform/Boxes.h"
#include "platform/Metrics.h"

#include <string>

namespace zarv {
namespace {

constexpr std::string_view kWelcome =
    "\nWelcome to ZARV.\n\n Hit F1 to get help or examine the menus.";
constexpr std::string_view kDisplayTitle = "Display Window";
constexpr std::size_t kMessageShown = 1024;
constexpr std::size_t kStatusLineShown = 200;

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

ZARVView::ZARVView(std::string_view title, Computer& record) : AppView(title), record_(record) {}

void ZARVView::initialize() {
    paintEnabled_ = false;
    configurationComplete_ = false;
    shownCompanyName_ = record_.companyName();
    shownDate_ = record_.date();
    shownCustomerName_ = record_.customerName();
    shownSubtotal_ = record_.subtotalText();
    lineHeight_ = displayFontMetrics().height;

    placeOuter(mainViewPlacement(screenSize()));

    statusWindow_ = createChildWindow("Status Window", {0.0, 0.0, 0.38, 0.28});
    messagePane_ = createTextPane({0.4, 0.0, 0.58, 0.28});
    messageText_ = kWelcome;
    messagePane_->setValue(messageText_);
    displayWindow_ = createChildWindow(kDisplayTitle, {0.0, 0.28, 1.0, 0.72});

    paintEnabled_ = true;
    configurationComplete_ = false;
    buildMenuBar();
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
    const auto bound = [this](Command command) { return [this, command] { (this->*command)(); }; };
    const auto dropDown = [&](std::string_view label,
                              std::initializer_list<std::pair<std::string_view, Command>> items) {
        std::vector<MenuBar::Item> entries;
        for (const auto& [text, command] : items)
            entries.push_back({text, bound(command)});
        menuBar_->addDropDown(label, entries);
    };

    menuBar_ = new MenuBar(this);
    menuBar_->addCommand("About", bound(&ZARVView::showAbout));
    dropDown("Setup", {{"Set Company Name", &ZARVView::askCompanyName},
                       {"Set Date", &ZARVView::askDate},
                       {"Set Customer Name", &ZARVView::askCustomerName},
                       {"Reset System", &ZARVView::resetSystem}});
    dropDown("Configure", {{"Load Default", &ZARVView::loadDefault},
                           {"Start Configuration", &ZARVView::startConfiguration}});
    dropDown("UpgradeOption", {{"DiskDrive", &ZARVView::upgradeDiskDrive},
                               {"Mouse", &ZARVView::upgradeMouse},
                               {"Modem", &ZARVView::upgradeModem},
                               {"Printer", &ZARVView::upgradePrinter},
                               {"Other Upgrade", &ZARVView::addOtherUpgrade}});
    dropDown("Report", {{"To Screen", &ZARVView::reportToScreen},
                        {"To Report File", &ZARVView::reportToFile},
                        {"To Printer", &ZARVView::reportToPrinter},
                        {"To Invoice", &ZARVView::reportToInvoice}});
    menuBar_->addCommand("SaveQuote", [this] { (void)saveQuote(); });
    menuBar_->addCommand("Quit", [this] { queryClose(); });
    menuBar_->addCommand("Help", bound(&ZARVView::showHelp));
    keys().bind(Qt::Key_F1, bound(&ZARVView::showHelp));
    installMenuBar(menuBar_);
}

} // namespace zarv
