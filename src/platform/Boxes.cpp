/*
 * Asks and tells the user things in modal boxes and hands back plain values, with nullopt when a
 * text or path question is cancelled. Message boxes go through runBox, and both text questions
 * through askTyped, which is handed the rule that turns typing into an answer. Each exec() runs
 * with a BusyPeriod::Suspension held around it. runShortOfMemory wraps other work and turns a
 * failed allocation into an alert, or into a line on stderr when even the alert cannot be made.
 */
#include "platform/Boxes.h"

#include <cstdio>
#include <new>

#include "platform/Busy.h"
#include "platform/Metrics.h"
#include "platform/Text.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace zarv {
namespace {

// Notes when the user dismissed a box by Escape or by closing it, which a box with only OK
// takes for OK.
class Dismissal final : public QObject {
public:
    bool dismissed() const { return dismissed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Escape comes as a key press and the window's close button as a Close event, so both are
        // watched. The event is only noted and goes on to close the box as usual.
        if (event->type() == QEvent::Close ||
            (event->type() == QEvent::KeyPress &&
             static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape))
            dismissed_ = true;
        return QObject::eventFilter(watched, event);
    }

private:
    bool dismissed_ = false;
};

QMessageBox::StandardButton runBox(QWidget* owner, QMessageBox::Icon icon, const QString& caption,
                                   const QString& text, QMessageBox::StandardButtons buttons,
                                   const QString& details = {}, Dismissal* dismissal = nullptr) {
    QMessageBox box(icon, caption, text, buttons, owner);
    if (dismissal)
        box.installEventFilter(dismissal);
    // Left to guess, Qt would render a message that looks like markup as rich text; file names and
    // typed text must appear as they are.
    box.setTextFormat(Qt::PlainText);
    if (!details.isEmpty())
        box.setDetailedText(details);
    box.setFont(displayFont());
    // Named on purpose: an unnamed temporary would be gone before exec() starts.
    const BusyPeriod::Suspension answerable;
    // With standard buttons exec() answers the value of the button chosen, so the cast gives it
    // back unchanged.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

void showAlert(QWidget* owner, std::string_view message) {
    showAlert(owner, toQt(message));
}

void showAlert(QWidget* owner, const QString& message) {
    runBox(owner, QMessageBox::Warning,
           QCoreApplication::translate("zarv::Boxes", kAlertCaption.data()), message,
           QMessageBox::Ok);
}

void showNote(QWidget* owner, std::string_view caption, std::string_view message) {
    runBox(owner, QMessageBox::NoIcon, toQt(caption), toQt(message), QMessageBox::Ok);
}

bool showPause(QWidget* owner, std::string_view caption, std::string_view message) {
    Dismissal dismissal;
    runBox(owner, QMessageBox::NoIcon, toQt(caption), toQt(message), QMessageBox::Ok, {},
           &dismissal);
    // runBox answers OK for Escape as well, so its result is dropped and the filter decides.
    return !dismissal.dismissed();
}

void showDetailedError(QWidget* owner, const QString& caption, std::string_view message,
                       std::string_view details) {
    // These two texts are read as UTF-8, not through toQt as in the other boxes. The size is
    // passed along because a string_view need not end in a NUL.
    const auto utf8 = [](std::string_view text) {
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    };
    runBox(owner, QMessageBox::Critical, caption, utf8(message), QMessageBox::Ok, utf8(details));
}

bool askYesNo(QWidget* owner, std::string_view question) {
    return askYesNo(owner, toQt(question));
}

bool askYesNo(QWidget* owner, const QString& question) {
    // Qt takes No for Escape or closing here, as the only button that declines, so a dismissed
    // question counts as no.
    return runBox(owner, QMessageBox::Question, toQt(kQuestionCaption), question,
                  QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

Answer askYesNoCancel(QWidget* owner, std::string_view question) {
    switch (runBox(owner, QMessageBox::Question, toQt(kQuestionCaption), toQt(question),
                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Escape and closing the box choose Cancel too.
    default:
        return Answer::Cancel;
    }
}

namespace {

/// The text input of `askText` and `askSystemText`: `take` turns what was typed into the
/// answer, or says why it cannot be taken.
std::optional<std::string>
askTyped(QWidget* owner, const TextQuestion& question, const QString& offered,
         std::optional<QRect> placement,
         const std::function<Result<std::string, QString>(const QString&)>& take) {
    // The widgets made with new below have the box as parent, directly or through its layout, and
    // are deleted with it on return.
    QDialog box(owner);
    box.setObjectName("textInput");
    box.setFont(displayFont());
    box.setWindowTitle(QString());
    auto* label = new QLabel(toQt(question.prompt), &box);
    label->setObjectName("prompt");
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    auto* field = new QLineEdit(&box);
    field->setObjectName("inputField");
    label->setBuddy(field);
    // The limit shows while typing, so nothing the user typed is dropped unseen. An offered
    // text longer than the limit (a loaded motherboard type) comes back whole when untouched.
    const int limit = std::max<int>(question.maxLength, offered.size());
    // With maxLength 20, an offered text of 27 characters makes the limit 27, and one of 5 leaves
    // it at 20.
    field->setMaxLength(limit);
    field->setText(offered);
    field->selectAll();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &box);
    std::string typed;
    // OK is not tied straight to accept(): a text that `take` refuses brings an alert, and the box
    // stays open with the typing intact for correction.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, [&] {
        auto text = take(field->text().left(limit));
        if (!text) {
            showAlert(&box, text.reason());
            field->setFocus();
            return;
        }
        // Stored before accept() lets exec() return, as the last line of the function hands it on.
        typed = std::move(*text);
        box.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(label);
    layout->addWidget(field);
    layout->addStretch();
    layout->addWidget(buttons);
    if (placement) {
        // Never smaller than its contents need, so the buttons stay whole.
        setOuterGeometry(&box, *placement);
        box.resize(box.size().expandedTo(layout->minimumSize()));
    } else {
        // Only the width is raised, to 50 average characters. At 7 pixels each, a hint of 280 by
        // 120 becomes 350 by 120.
        box.resize(
            box.sizeHint().expandedTo(QSize(label->fontMetrics().averageCharWidth() * 50, 0)));
    }
    field->setFocus();
    const BusyPeriod::Suspension answerable;
    // Cancel, Escape and closing give nullopt; an empty text that `take` accepts is still an
    // answer.
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return typed;
}

} // namespace

std::optional<std::string> askText(QWidget* owner, TextQuestion question, std::string_view initial,
                                   std::optional<QRect> placement) {
    // The lambda may hold `question` by reference, since askTyped has finished with it before this
    // call returns.
    return askTyped(owner, question, toQt(initial), placement,
                    [&question](const QString& text) -> Result<std::string, QString> {
                        auto stored = typedText(text);
                        if (!stored)
                            return Failed{unstorableCharacter(question.field, stored.reason())};
                        return std::move(*stored);
                    });
}

std::optional<std::string> askSystemText(QWidget* owner, TextQuestion question,
                                         std::string_view initial) {
    // The text is in the locale's 8-bit encoding both ways, and this `take` refuses nothing, so OK
    // always closes the box.
    return askTyped(owner, question,
                    QString::fromLocal8Bit(initial.data(), static_cast<qsizetype>(initial.size())),
                    std::nullopt, [](const QString& text) -> Result<std::string, QString> {
                        return text.toLocal8Bit().toStdString();
                    });
}

std::optional<std::filesystem::path> chooseFile(QWidget* owner, std::string_view prompt,
                                                std::string_view pattern,
                                                const std::filesystem::path& folder) {
    const QString start = folder.empty() ? QDir::currentPath() : fromPath(folder);
    QFileDialog box(owner, toQt(prompt), start);
    box.setObjectName("fileSelection");
    // Set before the other properties, as Qt asks for this option, so that they apply to Qt's own
    // dialog.
    box.setOption(QFileDialog::DontUseNativeDialog);
    box.setFileMode(QFileDialog::ExistingFile);
    box.setAcceptMode(QFileDialog::AcceptOpen);
    box.setNameFilter(toQt(pattern));
    // Dealers' files come from DOS and Windows, where names carry any letter case.
    box.setFilter(box.filter() & ~QDir::CaseSensitive);
    const BusyPeriod::Suspension answerable;
    // The second test guards constFirst(), which must not be called on an empty list.
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return std::nullopt;
    return toPath(box.selectedFiles().constFirst());
}

// True means that `work` ran to its end, false that it broke off part-way, so `work` must leave
// its data usable when unwound. Only bad_alloc is answered; since the function is noexcept,
// another exception ends the program.
bool runShortOfMemory(QWidget* owner, const std::function<void()>& work) noexcept {
    try {
        work();
        return true;
    } catch (const std::bad_alloc&) {
    }
    // Unwinding gave back what the work held, which is most often enough for the box.
    try {
        showAlert(owner, QCoreApplication::translate("zarv::Boxes", kOutOfMemory.data()));
    } catch (const std::bad_alloc&) {
        // The alert needs memory itself. Writing a literal to stderr needs none for building the
        // text.
        std::fputs("quorvane: there is not enough memory to finish a command\n", stderr);
    }
    return false;
}

std::optional<std::filesystem::path> chooseFolder(QWidget* owner, const QString& prompt,
                                                  const std::filesystem::path& folder) {
    // The folder that failed may be gone; the dealer starts from what is left of its path.
    std::filesystem::path start = folder;
    // With an error code, is_directory answers false for a path it cannot reach instead of
    // throwing.
    std::error_code unknown;
    // Climbs until a folder exists: for /mnt/disk/offers with only /mnt left, it stops at /mnt. A
    // relative path can run down to empty, which means the home folder below; the last test ends
    // the climb at the root, which is its own parent.
    while (!start.empty() && !std::filesystem::is_directory(start, unknown) &&
           start != start.parent_path())
        start = start.parent_path();
    // As QFileDialog::getExistingDirectory builds it, with a name tests can find it by.
    QFileDialog box(owner, prompt, start.empty() ? QDir::homePath() : fromPath(start));
    box.setObjectName("fileSelection");
    box.setOption(QFileDialog::DontUseNativeDialog);
    box.setOption(QFileDialog::ShowDirsOnly);
    box.setFileMode(QFileDialog::Directory);
    box.setAcceptMode(QFileDialog::AcceptOpen);
    const BusyPeriod::Suspension answerable;
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return std::nullopt;
    return toPath(box.selectedFiles().constFirst());
}

} // namespace zarv
