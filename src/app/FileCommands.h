#pragma once

#include <QCoreApplication>

#include "app/OwnFiles.h"
#include "model/Result.h"
#include "platform/Dialog.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zarv {

class Computer;
class ZARVView;

/// SaveQuote and Quit, and the file handling every menu that writes a file shares: the name
/// asked for, the file kept or replaced, another folder offered when one cannot be written.
class FileCommands final {
    // Its texts are the main window's.
    Q_DECLARE_TR_FUNCTIONS(zarv::ZARVView)

public:
    explicit FileCommands(ZARVView& view) : view_(view) {}

    /// Accepted when the configuration was saved; offers to quit once it is.
    Outcome saveQuote();
    /// The quit confirmation; always 1 (the window never closes itself).
    int quit();
    /// With unsaved work, asks whether to save it and saves on Yes, without offering to quit.
    /// True when the caller may go on: nothing was unsaved, the user chose No, or the work was
    /// saved.
    bool offerToSave();

    /// Asks for the name of a file of `kind`, offering `initial`. Empty when the user cancelled,
    /// the name was refused, or an existing file that is not the configuration's own was to be
    /// kept (the message pane says so).
    std::string askFileName(std::string_view initial, OwnFiles::Kind kind);
    /// One file a command writes into the working folder.
    struct FileWrite {
        std::string name;
        OwnFiles::Kind kind;
        QString failure;     ///< what the dealer is told when it was not written
        QString failureNote; ///< what the message pane says then
        std::function<QString(const std::filesystem::path&)> progress; ///< said meanwhile
        std::function<Done(const std::filesystem::path&)> write;
    };
    /// Writes `what` in the working folder. When that fails, tells why and offers another
    /// folder, which becomes the working folder, to write it in, until it is written or the
    /// dealer gives up. Answers the file written; none when given up (the pane says so).
    std::optional<std::filesystem::path> writeSomewhere(const FileWrite& what);
    /// After `failure` (and `reason`, a failure in UTF-8) in writing `name` in the working
    /// folder, asks whether to save it in another folder and lets the dealer choose one, which
    /// becomes the working folder. False when the dealer gave up.
    bool offerAnotherFolder(const QString& failure, const Failure& reason, const QString& name);

private:
    Computer& record() const;
    /// What follows a save that succeeded.
    enum class AfterSave { OfferToQuit, GoOn };
    /// Saves the configuration as SaveQuote does, then does `after`.
    Outcome saveConfiguration(AfterSave after);
    /// Saves on the way to another command, saying so in the message pane.
    Outcome saveWork(AfterSave after);
    /// Whether the file `name` of `kind` may be written in the working folder (see `mayWrite`);
    /// when not, the message pane says it was left as it was.
    bool mayWriteHere(const std::string& name, OwnFiles::Kind kind);
    /// Where a file named `name` (Windows-1252) goes: the working folder.
    std::filesystem::path inWorkingFolder(std::string_view name) const;

    ZARVView& view_;
};

} // namespace zarv
