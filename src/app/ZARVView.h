#pragma once

#include "app/FilePlaces.h"
#include "app/OwnFiles.h"
#include "app/StartUpStep.h"
#include "model/CatalogueEntry.h"
#include "model/Computer.h"
#include "model/ShopDetails.h"
#include "platform/AppView.h"
#include "platform/ChildWindow.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarv {

class ConfigureCommands;
class FileCommands;
class HelpCommands;
class ReportCommands;
class SetupCommands;

/// The main view: status window, message pane, display window and the menu bar, whose commands
/// it hands to one object per menu. It holds the configuration record for the whole run and
/// never releases it, and what every menu shares: the working folder and the recent files, the
/// configuration's own files, the shop's details and the catalogue.
class ZARVView final : public AppView {
    Q_OBJECT
public:
    /// The F1 hint of the message pane.
    static constexpr std::string_view kHint =
        QT_TRANSLATE_NOOP("zarv::ZARVView", "\nHit F1 to get help or examine the menus.");

    /// Creates the view on `record` (hidden) and runs its initialisation; never null.
    static std::unique_ptr<ZARVView> open(std::string_view title, Computer& record);
    ~ZARVView() override;

    /// The commands of each menu.
    SetupCommands& setup() const { return *setup_; }
    ConfigureCommands& configure() const { return *configure_; }
    ReportCommands& report() const { return *report_; }
    /// SaveQuote, Quit and the file handling the other menus share.
    FileCommands& files() const { return *files_; }
    /// About and Help.
    HelpCommands& help() const { return *help_; }

    /// Stores `text` (UTF-8, as the program's texts and the system's reasons are) as the
    /// status message and shows it.
    void setMessage(std::string_view text);
    void setMessage(const QString& text) { setMessage(text.toStdString()); }
    void setMessage(const char* text) { setMessage(std::string_view(text)); }
    /// Puts the status message (at most 1024 characters) into the pane while the record is active.
    void showMessage();
    /// Shows the F1 hint.
    void showHint();
    /// Erases and redraws the status window from the record while the record is active.
    void redrawStatusPanel();
    /// Binds F1, retitles the display window and installs the menu bar again.
    void restoreFrame();
    /// Builds the menu bar, binds F1 and installs the bar.
    void buildMenuBar();
    /// Titles the window after the configuration's file, or the program alone when it has none.
    void showDocument(const std::optional<std::filesystem::path>& file);
    /// Marks the title when the configuration has unsaved changes.
    void showModified();

    /// The working folder and the recent files.
    FilePlaces& places() { return places_; }
    const FilePlaces& places() const { return places_; }
    /// The files that belong to the configuration in hand.
    OwnFiles& ownFiles() { return ownFiles_; }
    /// The file the configuration was loaded from or saved to, empty when it has none.
    std::filesystem::path configurationFile() const;

    /// The catalogue as last read from the register: the costs of the margin, the component
    /// dialogs' completions. Empty when the register has none.
    const std::vector<CatalogueEntry>& catalogue() const { return catalogue_; }
    /// Reads the catalogue again; a register that cannot be read leaves it empty.
    void reloadCatalogue();
    /// Whether the component dialogs' "Keep in catalogue" is marked; kept with the settings.
    bool keepInCatalogue() const { return keepInCatalogue_; }
    void setKeepInCatalogue(bool marked) { keepInCatalogue_ = marked; }

    /// The shop's details as last read or saved; the record charges their taxes from now on.
    void setShopDetails(ShopDetails shop);
    const ShopDetails& shopDetails() const { return shop_; }

    /// What start-up reads once the window is painted; every command runs it first.
    StartUpStep& startUp() { return startUp_; }

    /// The quit confirmation; always 1 (the window never closes itself).
    int queryClose() override;

    Computer& record() const { return record_; }
    ChildWindow* statusWindow() const { return statusWindow_; }
    TextPane* messagePane() const { return messagePane_; }
    ChildWindow* displayWindow() const { return displayWindow_; }
    MenuBar* menuBar() const { return menuBar_; }
    /// The status message, in UTF-8.
    const std::string& messageText() const { return messageText_; }
    /// The customer's name as the status window shows it.
    const std::string& shownCustomerName() const { return shownCustomerName_; }
    /// Whether the configuration was gone through or loaded: its reports are made without asking.
    bool configurationComplete() const { return configurationComplete_; }
    void setConfigurationComplete(bool complete) { configurationComplete_ = complete; }
    /// Shows `name` as the customer's before the status window is drawn again.
    void setShownCustomerName(std::string name) { shownCustomerName_ = std::move(name); }
    int lineHeight() const { return lineHeight_; }
    bool paintEnabled() const { return paintEnabled_; }

protected:
    bool paint() override;

private:
    ZARVView(std::string_view title, Computer& record);
    void initialize();

    Computer& record_;
    std::unique_ptr<SetupCommands> setup_;
    std::unique_ptr<ConfigureCommands> configure_;
    std::unique_ptr<ReportCommands> report_;
    std::unique_ptr<FileCommands> files_;
    std::unique_ptr<HelpCommands> help_;
    ChildWindow* statusWindow_ = nullptr;
    TextPane* messagePane_ = nullptr;
    ChildWindow* displayWindow_ = nullptr;
    bool paintEnabled_ = false;
    int lineHeight_ = 0;
    MenuBar* menuBar_ = nullptr;
    std::string messageText_;
    std::string shownCustomerName_;
    bool configurationComplete_ = false;
    OwnFiles ownFiles_;
    std::string title_;
    FilePlaces places_;
    bool hasDocument_ = false;
    ShopDetails shop_;
    std::vector<CatalogueEntry> catalogue_;
    /// Whether "Keep in catalogue" was marked in the last component dialog.
    bool keepInCatalogue_ = false;
    StartUpStep startUp_;
};

} // namespace zarv
