#pragma once

#include <QWidget>

#include <span>
#include <string_view>
#include <typeinfo>

class QListWidget;
class QTextBrowser;

namespace zarv {

/// The section of the manual F1 opens in one kind of dialog.
struct HelpTopic {
    const std::type_info* dialog;
    const char* heading;
};

/// The program's manual in a window of its own: a list of its sections beside the text.
///
/// Each top-level window has at most one, reused by every F1; one opened from a modal dialog
/// belongs to that dialog, so that it can be read and scrolled while the dialog waits.
class HelpWindow final : public QWidget {
    Q_OBJECT
public:
    /// The manual (Markdown, UTF-8) and the sections dialogs open; both must outlive the run.
    static void setManual(std::string_view markdown, std::span<const HelpTopic> topics);
    /// Shows the manual over `owner`'s window at the section headed `heading` (its start when
    /// empty or unknown).
    static HelpWindow* showSection(QWidget* owner, std::string_view heading = {});
    /// Shows the manual at the section of `dialog`'s kind.
    static HelpWindow* showFor(QWidget* dialog);

    /// The heading the window was last sent to (the title at the manual's start) while it is in
    /// view; empty otherwise.
    QString shownHeading() const;
    QTextBrowser* browser() const { return browser_; }
    QListWidget* contents() const { return contents_; }

private:
    explicit HelpWindow(QWidget* parent);
    void goTo(const QString& heading);

    QTextBrowser* browser_ = nullptr;
    QListWidget* contents_ = nullptr;
};

} // namespace zarv
