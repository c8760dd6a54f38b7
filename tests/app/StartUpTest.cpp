#include "Identity.h"
#include "ViewTest.h"
#include "app/Program.h"
#include "app/RegisterPlace.h"
#include "app/ZARVView.h"
#include "model/Computer.h"
#include "persist/ConfigFile.h"
#include "persist/InvoiceRegister.h"
#include "persist/InvoiceService.h"
#include "persist/RegisterMemory.h"
#include "platform/Metrics.h"
#include "platform/Text.h"
#include "support/Environment.h"
#include "support/TempFolder.h"
#include "support/UserPlayer.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <sqlite3.h>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace zarv::test {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kReallySure = "Are you REALLY sure you want to terminate the session?";

class StartUpTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        previous_ = fs::current_path();
        fs::current_path(dir_);
        // A scratch file: the user's own settings are never read or written here.
        settings_ = std::make_unique<QSettings>(QString::fromStdString((dir_ / "settings.ini")),
                                                QSettings::IniFormat);
    }
    void TearDown() override {
        // QSettings writes pending changes when it is destroyed, so it goes while its folder still
        // exists, and the process leaves the folder before the base class cleans up.
        settings_.reset();
        fs::current_path(previous_);
        TempFolderTest::TearDown();
    }

    /// A complete configuration for `customer`, saved as `file`.
    static void save(const fs::path& file, const std::string& customer) {
        // A motherboard and a customer are enough for the view to count the configuration as
        // complete. The price of 1234.5 comes back as $1234.50 in the status window. A failed
        // ASSERT here only returns from this helper, not from the test.
        Computer saved;
        saved.initialize();
        auto board = std::make_unique<MotherBoard>();
        board->initialize();
        board->setExactPrice(1234.5);
        saved.setMotherBoard(std::move(board));
        saved.setCustomerName(customer);
        ASSERT_TRUE(saveToFile(saved, file).ok());
    }

    /// Runs the program on `arguments`, played by `user`; `look` runs on its main view once the
    /// view is up and no box is open, and the program is then quit through Quit. Answers the
    /// exit code.
    int run(const QStringList& arguments, UserPlayer& user, std::function<void(ZARVView&)> look) {
        const CommandLine line = readCommandLine(QStringList{"quorvane"} + arguments);
        EXPECT_FALSE(line.exitCode);
        // The question is added after whatever the caller has scripted, as Quit comes last.
        user.expectBox(" ", kReallySure).pressYes();
        // Scheduled before runProgram, which does not return until the program has ended.
        whenIdle([look = std::move(look)] {
            ZARVView* view = mainView();
            if (!view) {
                ADD_FAILURE() << "no main view";
                // Without a view nothing could press Quit, so the event loop is ended here and the
                // run fails instead of hanging.
                QCoreApplication::exit(2);
                return;
            }
            look(*view);
            view->queryClose();
        });
        return runProgram(line, *settings_);
    }

    // The view belongs to the running program, so it is found among the top-level widgets; hidden
    // ones do not count.
    static ZARVView* mainView() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* view = qobject_cast<ZARVView*>(widget); view && view->isVisible())
                return view;
        return nullptr;
    }

    /// Runs `then` once the event loop runs with no box open and the start-up load is over. A
    /// box's own loop may still run a timer after the box has gone, while its load goes on.
    static void whenIdle(std::function<void()> then) {
        QTimer::singleShot(20, qApp, [then = std::move(then)]() mutable {
            if (QApplication::activeModalWidget() || !mainView() ||
                mainView()->startUp().pending() ||
                mainView()->messageText().starts_with("\nLoading"))
                whenIdle(std::move(then));
            else
                then();
        });
    }

    /// The default register (under XDG_DATA_HOME), holding a Quebec shop's details.
    static void makeShopRegister() {
        ASSERT_TRUE(InvoiceService::create(*defaultRegisterPath(), 1, *defaultMemoryPath()).ok());
        auto reg = InvoiceRegister::open(*defaultRegisterPath());
        ASSERT_TRUE(reg.ok()) << reg.reason();
        ASSERT_TRUE(reg->setShopValues({{"name", "Boutique Inforoute"},
                                        {"phone", "(514) 555-0199"},
                                        {"province", "QC"}})
                        .ok());
    }

    static std::vector<std::string> status(const ZARVView& view) {
        std::vector<std::string> texts;
        for (const auto& line : view.statusWindow()->lines())
            texts.push_back(fromQt(line.text));
        return texts;
    }

    // Lives for the whole test, so a value stored by a run can be read after run() returns.
    std::unique_ptr<QSettings> settings_;

private:
    fs::path previous_;
};

TEST_F(StartUpTest, CommandLineNamesOneFileOrAsksForHelpOrVersion) {
    struct Case {
        QStringList arguments;
        std::optional<int> exitCode;
        std::string textHas;
        std::optional<fs::path> file;
    };
    // A double dash ends the options, so -odd.cfg after it is a file. Two files are an error, as
    // is an unknown option, and both exit with 1.
    const Case cases[] = {
        {{}, std::nullopt, "", std::nullopt},
        {{"ANDERSON.CFG"}, std::nullopt, "", fs::path("ANDERSON.CFG")},
        {{"--", "-odd.cfg"}, std::nullopt, "", fs::path("-odd.cfg")},
        {{"--version"}, 0, "quorvane " + std::string(kVersion) + "\n", std::nullopt},
        {{"-v"}, 0, "quorvane " + std::string(kVersion) + "\n", std::nullopt},
        {{"--help"}, 0, "[FILE.CFG]", std::nullopt},
        {{"-h"}, 0, "--version", std::nullopt},
        {{"--frobnicate"}, 1, "quorvane: Unknown option 'frobnicate'.", std::nullopt},
        {{"A.CFG", "B.CFG"}, 1, "only one FILE.CFG", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CommandLine line = readCommandLine(QStringList{"quorvane"} + c.arguments);
        EXPECT_EQ(line.exitCode, c.exitCode);
        // An empty textHas is found at position 0 of any text, so rows without a text pass here.
        EXPECT_NE(line.text.find(c.textHas), std::string::npos) << line.text;
        EXPECT_EQ(line.file, c.file);
    }
}

TEST_F(StartUpTest, ProgramAnswersVersionAndHelpWithoutADisplay) {
    struct Case {
        QStringList arguments;
        bool display;
        int exitCode;
        QString out, err;
    };
    const QString version = QString::fromStdString("quorvane " + std::string(kVersion) + "\n");
    const Case cases[] = {
        {{"--version"}, false, 0, version, ""},
        {{"-platform", "offscreen", "--version"}, true, 0, version, ""},
        {{"--nonsense"},
         true,
         1,
         "",
         "quorvane: Unknown option 'nonsense'.\nTry 'quorvane --help' for more information.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Settings of the child process would be written below this folder, where the last check
        // of the test would find them.
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString(dir_.string()));
        if (!c.display) {
            // With none of the three set, Qt has no display to connect to, and --version must
            // answer before one is needed.
            for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
                environment.remove(name);
        }
        program.setProcessEnvironment(environment);
        program.start(QUORVANE_PROGRAM, c.arguments);
        // The limit of 30 seconds turns a program that hangs into a failure.
        ASSERT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitCode(), c.exitCode);
        EXPECT_EQ(QString::fromUtf8(program.readAllStandardOutput()), c.out);
        // Qt may warn about the environment first.
        const QString err = QString::fromUtf8(program.readAllStandardError());
        EXPECT_TRUE(c.err.isEmpty() || err.endsWith(c.err)) << err.toStdString();
    }
    QProcess help;
    help.start(QUORVANE_PROGRAM, {"--help"});
    ASSERT_TRUE(help.waitForFinished(30000));
    EXPECT_EQ(help.exitCode(), 0);
    const QString text = QString::fromUtf8(help.readAllStandardOutput());
    for (const char* names : {"[FILE.CFG]", "--help", "--version"})
        EXPECT_TRUE(text.contains(QLatin1String(names))) << names;
    EXPECT_TRUE(fs::is_empty(dir_)) << "no settings were written";
}

TEST_F(StartUpTest, WithoutADisplayTheProgramSaysSoInOneLineAndEnds) {
    save("ANDERSON.CFG", "ANDERSON");
    const std::string before = readText(dir_ / "ANDERSON.CFG");
    for (const QStringList& arguments : {QStringList{}, QStringList{"ANDERSON.CFG"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString((dir_ / "config").string()));
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(name);
        program.setProcessEnvironment(environment);
        program.start(QUORVANE_PROGRAM, arguments);
        ASSERT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "no abort";
        EXPECT_EQ(program.exitCode(), 1);
        EXPECT_EQ(program.readAllStandardOutput(), "");
        EXPECT_EQ(QString::fromUtf8(program.readAllStandardError()), noDisplayMessage());
    }
    EXPECT_EQ(noDisplayMessage().count(QLatin1Char('\n')), 1);
    EXPECT_EQ(readText(dir_ / "ANDERSON.CFG"), before);
    EXPECT_FALSE(fs::exists(dir_ / "config")) << "no settings were written";
}

TEST_F(StartUpTest, FileOnTheCommandLineLoadsAsLoadDefaultDoes) {
    fs::create_directory("quotes");
    save("quotes/ANDERSON.CFG", "ANDERSON");
    UserPlayer user;
    const int code = run({"quotes/ANDERSON.CFG"}, user, [&](ZARVView& view) {
        EXPECT_EQ(view.configurationComplete(), 1);
        EXPECT_EQ(status(view).at(2), "  Customer:    ANDERSON");
        EXPECT_EQ(status(view).at(3), "  Total Price:  $1234.50");
        EXPECT_EQ(view.windowTitle(), QString::fromUtf8("ANDERSON.CFG[*] \u2014 Quorvane [ZARV]"));
        EXPECT_FALSE(view.isWindowModified());
        EXPECT_EQ(view.places().workingFolder(), dir_ / "quotes");
        EXPECT_EQ(view.messageText(), "\nLoaded configuration file:\n   " +
                                          (dir_ / "quotes" / "ANDERSON.CFG").string() + "\n" +
                                          std::string(ZARVView::kHint));
    });
    user.finish();
    EXPECT_EQ(code, 0);
    // The next run starts in the folder of the file loaded last.
    EXPECT_EQ(settings_->value("files/workingFolder").toString().toStdString(),
              (dir_ / "quotes").string());
}

TEST_F(StartUpTest, ShopDetailsHeadTheNewRecordOrTheProgramSaysWhoseTaxesItCharges) {
    // The register goes where this test alone looks, also when an assertion ends it early.
    const ScopedEnvironment data("XDG_DATA_HOME", (dir_ / "data").string());
    UserPlayer user;
    EXPECT_EQ(run({}, user,
                  [&](ZARVView& view) {
                      EXPECT_EQ(view.messageText(),
                                "\nWelcome to ZARV.\n\n Hit F1 to get help or examine the "
                                "menus.\n\n Taxes are those of 1991 (G.S.T. 7 %, P.S.T. 8 %).\n "
                                "Set your province in Setup > Shop Details...");
                      EXPECT_EQ(status(view).at(0), "Velmoria");
                      EXPECT_EQ(status(view).size(), 4u);
                  }),
              0);
    user.finish();
    EXPECT_FALSE(fs::exists(dir_ / "data")) << "reading the details makes no register";

    makeShopRegister();
    UserPlayer again;
    EXPECT_EQ(run({}, again,
                  [&](ZARVView& view) {
                      EXPECT_EQ(view.messageText(),
                                "\nWelcome to ZARV.\n\n Hit F1 to get help or examine the menus.");
                      EXPECT_EQ(status(view).at(0), "Boutique Inforoute");
                      EXPECT_EQ(status(view).at(4),
                                "  Taxes:          G.S.T. 5 % + Q.S.T. 9.975 %");
                      EXPECT_EQ(view.record().telephoneFax(), "Tel: (514) 555-0199");
                      EXPECT_FALSE(view.record().isModified());
                  }),
              0);
    again.finish();
}

/// Counts the files SQLite opens whose name ends in `name`, through a copy of the default file
/// system layer made the default while the spy lives.
class SqliteOpens {
public:
    explicit SqliteOpens(std::string name) : name_(std::move(name)) {
        original_ = sqlite3_vfs_find(nullptr);
        spy_ = *original_;
        spy_.zName = "zarv-test-spy";
        spy_.xOpen = &SqliteOpens::open;
        spy_.pNext = nullptr;
        current_ = this;
        EXPECT_EQ(sqlite3_vfs_register(&spy_, 1), SQLITE_OK);
    }
    ~SqliteOpens() {
        sqlite3_vfs_unregister(&spy_);
        sqlite3_vfs_register(original_, 1);
        current_ = nullptr;
    }
    SqliteOpens(const SqliteOpens&) = delete;
    SqliteOpens& operator=(const SqliteOpens&) = delete;

    int count() const { return count_; }

private:
    static int open(sqlite3_vfs*, sqlite3_filename file, sqlite3_file* out, int flags,
                    int* outFlags) {
        if (file && std::string_view(file).ends_with(current_->name_))
            ++current_->count_;
        return current_->original_->xOpen(current_->original_, file, out, flags, outFlags);
    }

    static inline SqliteOpens* current_ = nullptr;
    std::string name_;
    sqlite3_vfs* original_ = nullptr;
    sqlite3_vfs spy_{};
    int count_ = 0;
};

/// Notes, at the first paint of the main view, what `noted` answers then.
class AtFirstPaint final : public QObject {
public:
    explicit AtFirstPaint(std::function<std::string()> noted) : noted_(std::move(noted)) {
        qApp->installEventFilter(this);
    }
    ~AtFirstPaint() override { qApp->removeEventFilter(this); }
    const std::optional<std::string>& seen() const { return seen_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Paint && qobject_cast<ZARVView*>(watched))
            seen_ = noted_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<std::string()> noted_;
    std::optional<std::string> seen_;
};

TEST_F(StartUpTest, WindowIsPaintedBeforeTheRegisterIsReadAndTheShopDetailsStillArrive) {
    // The register goes where this test alone looks, also when an assertion ends it early.
    const ScopedEnvironment data("XDG_DATA_HOME", (dir_ / "data").string());
    makeShopRegister();
    save("ANDERSON.CFG", "ANDERSON");
    for (const bool withFile : {false, true}) {
        SCOPED_TRACE(withFile ? "a file on the command line" : "a new record");
        const SqliteOpens opens("invoices.sqlite");
        const AtFirstPaint painted([&] {
            ZARVView* view = mainView();
            return std::to_string(opens.count()) + " " +
                   (view ? std::to_string(view->shopDetails().empty()) : "no view");
        });
        UserPlayer user;
        const int code =
            run(withFile ? QStringList{"ANDERSON.CFG"} : QStringList{}, user, [&](ZARVView& view) {
                EXPECT_GT(opens.count(), 0);
                EXPECT_EQ(view.shopDetails().name, "Boutique Inforoute");
                EXPECT_EQ(status(view).at(4), "  Taxes:          G.S.T. 5 % + Q.S.T. 9.975 %");
                EXPECT_FALSE(view.record().isModified());
                if (withFile) {
                    // The file's own heading stays; the shop's is for new records.
                    EXPECT_EQ(status(view).at(0), "Velmoria");
                    EXPECT_EQ(status(view).at(2), "  Customer:    ANDERSON");
                    EXPECT_TRUE(view.configurationComplete());
                } else {
                    EXPECT_EQ(status(view).at(0), "Boutique Inforoute");
                    EXPECT_EQ(view.record().telephoneFax(), "Tel: (514) 555-0199");
                }
            });
        user.finish();
        EXPECT_EQ(code, 0);
        // No register opened, and no details yet, when the window first painted.
        EXPECT_EQ(painted.seen(), "0 1");
    }
}

TEST_F(StartUpTest, StartUpStepRunsOnceWhetherTheWindowPaintsACommandComesOrNeither) {
    Computer record;
    record.initialize();
    struct Case {
        const char* how;
        std::function<void(ZARVView&)> meanwhile;
    };
    const Case cases[] = {
        {"painted", [](ZARVView& view) { view.show(); }},
        {"a command first",
         [](ZARVView& view) {
             // Commands reach the view through its menu, which runs the step first.
             UserPlayer user;
             user.expectInput("Enter current date (Format: DD/MM/YY).").pressCancel();
             menuItem(*view.menuBar(), "Setup", "Set Date")->trigger();
             user.finish();
         }},
        {"never shown", [](ZARVView&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        auto view = ZARVView::open(kProgramTitle, record);
        int runs = 0;
        view->startUp().afterFirstPaint([&runs] { ++runs; });
        EXPECT_TRUE(view->startUp().pending());
        c.meanwhile(*view);
        if (std::string_view(c.how) == "a command first") {
            EXPECT_EQ(runs, 1) << "the step runs before the command";
        }
        // Painted, within moments; never shown, within two seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, 5000));
        QTest::qWait(20);
        EXPECT_EQ(runs, 1);
        EXPECT_FALSE(view->startUp().pending());
    }
}

TEST_F(StartUpTest, KeepInCatalogueIsRememberedFromOneRunToTheNext) {
    settings_->setValue("catalogue/keepInCatalogue", true);
    UserPlayer user;
    const int code = run({}, user, [&](ZARVView& view) {
        EXPECT_TRUE(view.keepInCatalogue());
        view.setKeepInCatalogue(false);
    });
    user.finish();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(settings_->value("catalogue/keepInCatalogue").toBool(), false);
}

TEST_F(StartUpTest, DamagedFileOnTheCommandLineIsToldOnceAndTheProgramRunsEmpty) {
    std::ofstream("NOTES.CFG", std::ios::binary) << "Call Mr. Anderson back.\r\n";
    std::vector<std::string> sentences;
    for (const char* name : {"NOTES.CFG", "GONE.CFG"})
        sentences.push_back(inPlainWords(readConfigFile(name).reason(), name).sentence);
    for (std::size_t i = 0; i < sentences.size(); ++i) {
        SCOPED_TRACE(sentences[i]);
        UserPlayer user;
        user.expectBox("ERROR!", sentences[i])
            .inspect([](QWidget* box) {
                EXPECT_FALSE(qobject_cast<QMessageBox*>(box)->detailedText().isEmpty());
            })
            .pressOk();
        const int code = run({i == 0 ? "NOTES.CFG" : "GONE.CFG"}, user, [&](ZARVView& view) {
            EXPECT_EQ(view.configurationComplete(), 0);
            EXPECT_EQ(status(view).at(2), "  Customer:    ********");
            EXPECT_EQ(view.windowTitle(), "Quorvane [ZARV]");
            EXPECT_EQ(view.places().workingFolder(), dir_);
            EXPECT_EQ(view.messageText(), ZARVView::kHint);
        });
        user.finish();
        EXPECT_EQ(code, 0);
    }
}

TEST_F(StartUpTest, SettingsKeepTheWindowAndTheWorkingFolderBetweenRuns) {
    Computer record;
    record.initialize();
    const QRect placed = [&] {
        auto view = ZARVView::open(kProgramTitle, record);
        return view->frameGeometry();
    }();
    fs::create_directory("quotes");
    const QRect moved(placed.topLeft() + QPoint(40, 30), placed.size() - QSize(200, 100));
    {
        auto view = ZARVView::open(kProgramTitle, record);
        restoreSettings(*view, *settings_); // none yet: the view stays where it opened
        EXPECT_EQ(view->frameGeometry(), placed);
        EXPECT_EQ(view->places().workingFolder(), dir_);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        setOuterGeometry(view.get(), moved);
        QTest::qWait(20);
        view->places().setWorkingFolder(dir_ / "quotes");
        storeSettings(*view, *settings_);
    }
    {
        auto view = ZARVView::open(kProgramTitle, record);
        restoreSettings(*view, *settings_);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        EXPECT_EQ(view->frameGeometry(), moved);
        EXPECT_EQ(view->places().workingFolder(), dir_ / "quotes");
    }
    // A remembered folder that is gone leaves the folder the program was started in.
    fs::remove("quotes");
    auto view = ZARVView::open(kProgramTitle, record);
    restoreSettings(*view, *settings_);
    EXPECT_EQ(view->places().workingFolder(), dir_);
}

TEST_F(StartUpTest, ProgramIsNamedToTheDesktop) {
    setUpApplication();
    EXPECT_EQ(QGuiApplication::desktopFileName(), "org.velmoria.Quorvane");
    EXPECT_EQ(QApplication::applicationVersion().toStdString(), std::string(kVersion));
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    EXPECT_FALSE(QApplication::windowIcon().availableSizes().isEmpty());
    Computer record;
    record.initialize();
    auto view = ZARVView::open(kProgramTitle, record);
    EXPECT_EQ(view->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    // The package installs its desktop entry under the same name, and the entry names the
    // window class X11 gives the program's windows (Qt's class is the application's name), so
    // that docks group the running windows with their launcher.
    const fs::path entry =
        fs::path(ZARV_SOURCE_DIR) / "packaging" / "org.velmoria.Quorvane.desktop";
    ASSERT_TRUE(fs::exists(entry));
    const std::string text = readText(entry);
    EXPECT_NE(text.find("\nStartupWMClass=" + QApplication::applicationName().toStdString() + "\n"),
              std::string::npos);
}

} // namespace
} // namespace zarv::test
