#pragma once

#include "app/OwnFiles.h"
#include "model/CatalogueEntry.h"
#include "model/Computer.h"
#include "model/Result.h"
#include "model/ShopDetails.h"
#include "platform/AppView.h"
#include "platform/ChildWindow.h"
#include "platform/Dialog.h"

#include <cstdint>
#include <filesystem>
#include <functional>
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
    /// How many files "Open Recent" offers.
    static constexpr std::size_t kRecentFiles = 8;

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
    /// After `failure` (and `reason`, in the system's encoding) in writing `name` in the working
    /// folder, asks whether to save it in another folder and lets the dealer choose one, which
    /// becomes the working folder. False when the dealer gave up.
    bool offerAnotherFolder(const std::string& failure, const Failure& reason,
                            const std::string& name);
    /// Loads `file` into the record as "Load Default" does once a file is chosen: a file that
    /// does not read cleanly is told in one error box and changes nothing.
    void loadFile(const std::filesystem::path& file);
    /// The configurations loaded or saved last, newest first, whole paths.
    const std::vector<std::filesystem::path>& recentFiles() const { return recentFiles_; }
    /// Offers `files` (newest first; the first kRecentFiles) under "Open Recent".
    void setRecentFiles(std::vector<std::filesystem::path> files);

    // Menu commands.
    void showAbout();
    void askCompanyName();
    void askDate();
    void askCustomerName();
    void resetSystem();
    void askShopDetails();
    /// "Setup > Shop Database...": where the invoice register is, kept in the settings.
    void askShopDatabase();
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
    /// The printed pages of the quotation in a print preview, which may print them.
    void printPreview();
    void reportToInvoice();
    /// "Invoices...": the window onto the invoice register.
    void reportInvoices();
    /// Accepted when the configuration was saved; offers to quit once it is.
    Outcome saveQuote();
    /// The quit confirmation; always 1 (the window never closes itself).
    int queryClose() override;
    /// Shows the manual in the help window.
    void showHelp();
    /// Draws the contact text into the display window and waits for Enter.
    void showContactBox();

    /// The shop's details as last read or saved; the record charges their taxes from now on.
    void setShopDetails(ShopDetails shop);
    const ShopDetails& shopDetails() const { return shop_; }
    /// The file the configuration was loaded from or saved to, empty when it has none.
    std::filesystem::path configurationFile() const {
        return ownFiles_.file(OwnFiles::Kind::Configuration).value_or(std::filesystem::path());
    }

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
    /// What follows a save that succeeded.
    enum class AfterSave { OfferToQuit, GoOn };
    /// Saves the configuration as SaveQuote does, then does `after`.
    Outcome saveConfiguration(AfterSave after);
    /// Saves on the way to another command, saying so in the message pane.
    Outcome saveWork(AfterSave after);
    /// With unsaved work, asks whether to save it and saves on Yes, without offering to quit.
    /// True when the caller may go on: nothing was unsaved, the user chose No, or the work was
    /// saved.
    bool offerToSave();
    /// The dialogs of Start Configuration, in order; Cancelled when one stopped the walk.
    Outcome walkConfiguration();
    /// Asks for the name of a file of `kind`, offering `initial`. Empty when the user cancelled,
    /// the name was refused, or an existing file that is not the configuration's own was to be
    /// kept (the message pane says so).
    std::string askFileName(std::string_view initial, OwnFiles::Kind kind);
    /// Whether the file `name` of `kind` may be written in the working folder (see `mayWrite`);
    /// when not, the message pane says it was left as it was.
    bool mayWriteHere(const std::string& name, OwnFiles::Kind kind);
    /// One file a command writes into the working folder.
    struct FileWrite {
        std::string name;
        OwnFiles::Kind kind;
        std::string failure;     ///< what the dealer is told when it was not written
        std::string failureNote; ///< what the message pane says then
        std::function<std::string(const std::filesystem::path&)> progress; ///< said meanwhile
        std::function<Done(const std::filesystem::path&)> write;
    };
    /// Writes `what` in the working folder. When that fails, tells why and offers another
    /// folder, which becomes the working folder, to write it in, until it is written or the
    /// dealer gives up. Answers the file written; none when given up (the pane says so).
    std::optional<std::filesystem::path> writeSomewhere(const FileWrite& what);
    /// Where a file named `name` (Windows-1252) goes: the working folder.
    std::filesystem::path inWorkingFolder(std::string_view name) const;
    /// Titles the window after the configuration's file, or the program alone when it has none.
    void showDocument(const std::optional<std::filesystem::path>& file);
    /// Marks the title when the configuration has unsaved changes.
    void showModified();
    /// Puts `file` first among the recent files.
    void rememberRecent(const std::filesystem::path& file);
    /// The items of "Open Recent": one a recent file, or a note that there are none.
    std::vector<MenuBar::Choice> recentChoices();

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
    std::vector<std::filesystem::path> recentFiles_;
    ShopDetails shop_;
    std::vector<CatalogueEntry> catalogue_;
    /// Whether "Keep in catalogue" was marked in the last component dialog.
    bool keepInCatalogue_ = false;
};

} // namespace zarv
