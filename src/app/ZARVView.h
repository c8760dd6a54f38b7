#pragma once

#include "app/OwnFiles.h"
#include "model/CatalogueEntry.h"
#include "model/Computer.h"
#include "platform/AppView.h"
#include "platform/ChildWindow.h"
#include "platform/Dialog.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarv {

struct CatalogueLink;
class ScopedCatalogueLink;

/// The main view: status window, message pane, display window, the menu bar and
/// every menu command. It holds the configuration record for the whole run and
/// never releases it.
class ZARVView final : public AppView {
    Q_OBJECT
public:
    /// The program's title.
    static constexpr std::string_view kTitle = "Quorvane [ZARV]";
    /// The F1 hint of the message pane.
    static constexpr std::string_view kHint = "\nHit F1 to get help or examine the menus.";
    /// The note shown before the quotation goes to the default printer.
    static constexpr std::string_view kPrinterNote =
        "Make sure the right printer is set as the default in your system's printer settings.";

    /// Creates the view on `record` (hidden) and runs its initialisation; never null.
    static std::unique_ptr<ZARVView> open(std::string_view title, Computer& record);

    /// Stores `text` as the status message and shows it.
    void setMessage(std::string_view text);
    /// Puts the status message into the message pane (at most 1024 characters) while the record is
    /// active.
    void showMessage();
    /// Shows the F1 hint.
    void showHint();
    /// Erases and redraws the status window from the record while the record is active.
    void redrawStatusPanel();
    /// Binds F1, retitles the display window and installs the menu bar again.
    void restoreFrame();
    /// Builds the menu bar, binds F1 and installs the bar.
    void buildMenuBar();

    /// The folder files are written to and the file selection opens in.
    const std::filesystem::path& workingFolder() const { return workingFolder_; }
    /// Makes `folder` (made absolute) the working folder.
    void setWorkingFolder(const std::filesystem::path& folder);
    /// Loads `file` into the record as "Load Default" does once a file is chosen: a file that
    /// does not read cleanly is told in one error box and changes nothing.
    void loadFile(const std::filesystem::path& file);

    // Menu commands.
    void showAbout();
    void askCompanyName();
    void askDate();
    void askCustomerName();
    void resetSystem();
    void loadDefault();
    void startConfiguration();
    /// Replaces the parts with those of a part list the dealer pastes in.
    void pastePartList();
    /// Lists, filters, edits, removes and imports the catalogue's entries.
    void showCatalogue();
    /// Lists the customers with their invoices.
    void showCustomers();

    /// The catalogue as last read from the register: the costs of the margin, the component
    /// dialogs' completions. Empty when the register has none.
    const std::vector<CatalogueEntry>& catalogue() const { return catalogue_; }
    /// Reads the catalogue again; a register that cannot be read leaves it empty.
    void reloadCatalogue();
    /// Whether the component dialogs' "Keep in catalogue" is marked; kept with the settings.
    bool keepInCatalogue() const { return keepInCatalogue_; }
    void setKeepInCatalogue(bool marked) { keepInCatalogue_ = marked; }

    /// Offers the catalogue to the component dialogs while it lives, when the register has
    /// one; reads the catalogue again afterwards when a part was kept in it.
    class CatalogueSession final {
    public:
        explicit CatalogueSession(ZARVView& view);
        CatalogueSession(const CatalogueSession&) = delete;
        CatalogueSession& operator=(const CatalogueSession&) = delete;
        ~CatalogueSession();

    private:
        ZARVView& view_;
        std::unique_ptr<CatalogueLink> link_;
        std::unique_ptr<ScopedCatalogueLink> scope_;
        bool kept_ = false;
    };
    void upgradeDiskDrive();
    void upgradeMouse();
    void upgradeModem();
    void upgradePrinter();
    void addOtherUpgrade();
    void reportToScreen();
    void reportToFile();
    void reportToPrinter();
    void reportToInvoice();
    /// Accepted when the configuration was saved.
    Outcome saveQuote();
    /// The quit confirmation; always 1 (the window never closes itself).
    int queryClose() override;
    void showHelp();
    /// Draws the contact text into the display window and waits for Enter.
    void showContactBox();

    Computer& record() const { return record_; }
    ChildWindow* statusWindow() const { return statusWindow_; }
    TextPane* messagePane() const { return messagePane_; }
    ChildWindow* displayWindow() const { return displayWindow_; }
    MenuBar* menuBar() const { return menuBar_; }
    const std::string& messageText() const { return messageText_; }
    const std::string& shownCustomerName() const { return shownCustomerName_; }
    bool configurationComplete() const { return configurationComplete_; }
    int lineHeight() const { return lineHeight_; }
    bool paintEnabled() const { return paintEnabled_; }

protected:
    bool paint() override;

private:
    ZARVView(std::string_view title, Computer& record);
    void initialize();
    /// With unsaved work, asks whether to save it and saves on Yes. True when the caller may
    /// go on: nothing was unsaved, the user chose No, or the work was saved.
    bool offerToSave();
    /// The dialogs of Start Configuration, in order; Cancelled when one stopped the walk.
    Outcome walkConfiguration();
    /// Asks for the name of a file of `kind`, offering `initial`. Empty when the user cancelled,
    /// the name was refused, or an existing file that is not the configuration's own was to be
    /// kept (the message pane says so).
    std::string askFileName(std::string_view initial, OwnFiles::Kind kind);
    /// Where a file named `name` (Windows-1252) goes: the working folder.
    std::filesystem::path inWorkingFolder(std::string_view name) const;
    /// Titles the window after the configuration's file, or the program alone when it has none.
    void showDocument(const std::optional<std::filesystem::path>& file);
    /// Marks the title when the configuration has unsaved changes.
    void showModified();

    Computer& record_;
    ChildWindow* statusWindow_ = nullptr;
    TextPane* messagePane_ = nullptr;
    ChildWindow* displayWindow_ = nullptr;
    bool paintEnabled_ = false;
    int lineHeight_ = 0;
    MenuBar* menuBar_ = nullptr;
    std::string messageText_;
    std::string shownCompanyName_;
    std::string shownDate_;
    std::string shownCustomerName_;
    std::string shownSubtotal_;
    bool configurationComplete_ = false;
    OwnFiles ownFiles_;
    std::string title_;
    std::filesystem::path workingFolder_;
    bool hasDocument_ = false;
    std::vector<CatalogueEntry> catalogue_;
    /// Whether "Keep in catalogue" was marked in the last component dialog.
    bool keepInCatalogue_ = false;
};

} // namespace zarv
