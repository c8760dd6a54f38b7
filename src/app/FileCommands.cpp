/*
 * Saves configurations, writes files for other commands and asks the questions that go with
 * quitting. A save takes its name from askFileName(), which also settles whether an existing file
 * may be replaced, passes it to writeSomewhere(), which tries folder after folder until the write
 * succeeds or the dealer gives up, and then records the file as own and recent. saveQuote(),
 * quit() and offerToSave() share that path through saveConfiguration(), and AfterSave decides
 * whether it ends by offering to quit. The working folder belongs to the view, so one chosen after
 * a failure also holds for later commands.
 */
#include "app/FileCommands.h"

#include "app/FileName.h"
#include "app/ZARVView.h"
#include "persist/ConfigFile.h"
#include "platform/Boxes.h"
#include "platform/Busy.h"
#include "platform/Text.h"

#include <optional>

namespace zarv {

namespace {

constexpr const char* fileNamePrompt =
    QT_TRANSLATE_NOOP("zarv::ZARVView", "Enter a file name (max 8 characters).");

/// The extension of each kind of file, and what the message pane says when an existing file
/// was kept instead.
struct FileKind {
    std::string_view extension;
    const char* notWritten;
};

// Indexed by the numeric value of OwnFiles::Kind, so the rows must stay in the order of that enum.
constexpr FileKind fileKinds[] = {
    {".CFG", QT_TRANSLATE_NOOP("zarv::ZARVView", "the configuration was not saved.")},
    {".REP", QT_TRANSLATE_NOOP("zarv::ZARVView", "the report was not written.")},
    {".PDF", QT_TRANSLATE_NOOP("zarv::ZARVView", "the printout was not saved.")},
};

} // namespace

Computer& FileCommands::record() const {
    return view_.record();
}

// Joined afresh at each call, so the same name gives a new path once the working folder has
// changed.
std::filesystem::path FileCommands::inWorkingFolder(std::string_view name) const {
    return view_.places().workingFolder() / pathFrom1252(name);
}

std::string FileCommands::askFileName(std::string_view initial, OwnFiles::Kind kind) {
    const FileKind& file = fileKinds[static_cast<std::size_t>(kind)];
    // The box offers, and takes, only as much of a name as is written.
    const auto typed = askText(
        view_.displayWindow(),
        {fromQt(tr(fileNamePrompt)), fromQt(tr("File name")), static_cast<int>(kFileStemChars)},
        fileStemFor(initial));
    if (!typed)
        return {};
    // Typing "smith" for a configuration gives "SMITH.CFG" here; the extension comes from the kind
    // of file.
    auto name = fileNameFor(*typed, file.extension);
    if (!name) {
        showAlert(&view_, toQt(name.reason()));
        return {};
    }
    // mayWriteHere() has already put its note in the message pane, so the empty name is enough for
    // the caller to stop.
    if (!mayWriteHere(*name, kind))
        return {};
    return std::move(name).value();
}

bool FileCommands::mayWriteHere(const std::string& name, OwnFiles::Kind kind) {
    // Only a configuration says whose it is.
    std::optional<std::string_view> customer;
    if (kind == OwnFiles::Kind::Configuration)
        customer = record().customerName();
    if (mayWrite(&view_, view_.ownFiles(), kind, inWorkingFolder(name), toQt(name), customer))
        return true;
    // Both texts go into one arg() call, so a "%2" inside the file name is not taken for the
    // second placeholder.
    view_.setMessage(
        tr("\n%1 was left as it was; %2")
            .arg(toQt(name), tr(fileKinds[static_cast<std::size_t>(kind)].notWritten)));
    return false;
}

std::optional<std::filesystem::path> FileCommands::writeSomewhere(const FileWrite& what) {
    for (;;) {
        // Worked out again on each pass, because offerAnotherFolder() changes the working folder
        // between passes.
        const std::filesystem::path file = inWorkingFolder(what.name);
        view_.setMessage(what.progress(file));
        Done written;
        {
            // The inner block ends the busy period before any question box opens.
            const BusyPeriod busy(&view_);
            written = what.write(file);
        }
        if (written)
            return file;
        if (!offerAnotherFolder(what.failure, written.reason(), toQt(what.name))) {
            view_.setMessage(u'\n' + what.failureNote);
            return std::nullopt;
        }
        // The consent given for the first folder does not cover the new one, which may hold
        // another file of the same name. A refusal here leaves the pane with the note of
        // mayWriteHere() instead of failureNote.
        if (!mayWriteHere(what.name, what.kind))
            return std::nullopt;
    }
}

bool FileCommands::offerAnotherFolder(const QString& failure, const Failure& reason,
                                      const QString& name) {
    // A folder that is gone or cannot be written is no dead end: the work goes elsewhere.
    if (!askYesNo(&view_, failure + u'\n' + toQt(reason) +
                              tr("\n\nDo you want to save it in another folder?")))
        return false;
    const auto folder = chooseFolder(&view_, tr("Choose a folder to save %1 in").arg(name),
                                     view_.places().workingFolder());
    if (!folder)
        return false;
    // Set before the retry, since inWorkingFolder() reads it to form the next path.
    view_.places().setWorkingFolder(*folder);
    return true;
}

Outcome FileCommands::saveQuote() {
    return saveConfiguration(AfterSave::OfferToQuit);
}

Outcome FileCommands::saveConfiguration(AfterSave after) {
    // Checked before a name is asked for, so an incomplete configuration never gets as far as the
    // file.
    if (!view_.configurationComplete()) {
        showAlert(&view_, tr("Configuration not complete. Please select 'Configure'."));
        return Outcome::Cancelled;
    }
    const std::string name = askFileName(record().customerName(), OwnFiles::Kind::Configuration);
    if (name.empty())
        return Outcome::Cancelled;
    const auto saved = writeSomewhere(
        {name, OwnFiles::Kind::Configuration,
         tr("The configuration was not saved to %1.").arg(toQt(name)),
         tr("The configuration was not saved."),
         [](const std::filesystem::path& file) {
             return tr("Saving current configuration and price to file:\n\t%1.\n\nThis "
                       "operation may take a few minutes.  Please wait ...")
                 .arg(fromPath(file));
         },
         [this](const std::filesystem::path& file) { return saveToFile(record(), file); }});
    if (!saved)
        return Outcome::Cancelled;
    const std::filesystem::path& file = *saved;
    // Reached only with a file that was written. The path comes from writeSomewhere(), so it is
    // right even when the folder changed on the way.
    view_.ownFiles().remember(OwnFiles::Kind::Configuration, file, OwnFiles::Origin::Written,
                              record().customerName());
    view_.places().rememberRecent(file);
    view_.showDocument(file);
    // With GoOn the question is never asked. No and Cancel both mean staying, and the save counts
    // as Accepted whatever the answer.
    const bool quit = after == AfterSave::OfferToQuit &&
                      askYesNoCancel(view_.displayWindow(),
                                     fromQt(tr("Do you want to quit now?"))) == Answer::Yes;
    view_.setMessage(tr("\nSaved configuration file:\n   %1\n").arg(fromPath(file)) +
                     tr(ZARVView::kHint.data()));
    if (quit) {
        record().close();
        view_.postQuit(0);
    }
    return Outcome::Accepted;
}

Outcome FileCommands::saveWork(AfterSave after) {
    const std::string saving = tr("Saving current configuration ...").toStdString();
    view_.setMessage(saving);
    const Outcome saved = saveConfiguration(after);
    // The text is still there only if the save stopped before saying anything, as when the name
    // was cancelled; then the hint replaces it. Any later message, such as the saved path, is left
    // to be read.
    if (view_.messageText() == saving)
        view_.showHint();
    return saved;
}

bool FileCommands::offerToSave() {
    if (!record().isModified())
        return true;
    const Answer answer =
        askYesNoCancel(view_.displayWindow(), fromQt(tr("Do you want to save your work?")));
    // No lets the caller go on without saving, while Cancel stops it.
    if (answer != Answer::Yes)
        return answer == Answer::No;
    // Going on after a save that did not happen would lose the work the user asked to keep.
    return saveWork(AfterSave::GoOn) == Outcome::Accepted;
}

int FileCommands::quit() {
    if (record().isModified()) {
        switch (
            askYesNoCancel(view_.displayWindow(), fromQt(tr("Do you want to save your work?")))) {
        case Answer::Cancel:
            return 1;
        case Answer::No:
            break;
        case Answer::Yes:
            // The save asks whether to quit now, and that answer is the one that counts.
            (void)saveWork(AfterSave::OfferToQuit);
            // Returning keeps the closing steps below from running a second time when the save has
            // already closed the record and posted the quit, and from running at all when the user
            // chose to stay.
            return 1;
        }
    } else if (askYesNoCancel(
                   view_.displayWindow(),
                   fromQt(tr("Are you REALLY sure you want to terminate the session?"))) !=
               Answer::Yes) {
        return 1;
    }
    // Reached by No to saving changed work, or by Yes to ending a session with nothing unsaved.
    record().close();
    view_.postQuit(0);
    return 1;
}

} // namespace zarv
