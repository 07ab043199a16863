// Draws the README's pictures of the window mode on the offscreen platform:
//   main-window.png      the main dialog on a sample working directory
//   about-panel.png      the about panel at its place over the main dialog
//   settings-dialog.png  the settings dialog on the same settings
//   preview-window.png   the preview of a Purge on the sample work directory
//   folder-picker.png    the folder picker opened at the working directory
//   splash.png           the splash shown after a command
//   progress-window.png  the progress window of a long purge
//   progress-preview-computing.png  the same window while the preview is made
//   progress-previewed-run.png      and while the confirmed preview is carried out
// The settings file and the sample work directory (projects/gearbox) are made in the given
// home folder, which stands in for the profile; the user's own settings are never touched.
//
// Usage: kelvex_screenshots <output folder> <home folder>   (tools/screenshots.sh runs it)

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dialogs/IMainDialogWindows.h"
#include "dialogs/PlanPreview.h"
#include "engine/CPurgeEngine.h"
#include "qt/CAboutDialog.h"
#include "qt/CFolderPickerDialog.h"
#include "qt/CMainDialog.h"
#include "qt/CPreviewDialog.h"
#include "qt/CProgressDialog.h"
#include "qt/CSettingsDialog.h"
#include "qt/CSplashDialog.h"
#include "settings/CConfigFile.h"
#include "settings/SettingsLocation.h"
#include "settings/SettingsStartup.h"

namespace kelvex {
namespace {

class SilentMessages : public IMessageSink {
public:
    void ShowMessage(const MessageRequest& /*message*/) override {}
};

// The main dialog's own dialogs are pictured on their own; here they never open.
class NoWindows : public IMainDialogWindows {
public:
    std::optional<std::string> PickFolder(const void* /*owner*/,
                                          const std::string& /*path*/) override {
        return std::nullopt;
    }
    bool EditSettings(const void* /*owner*/, CConfigFile& /*settings*/) override { return false; }
    bool ConfirmPlan(const void* /*owner*/, const PlanPreview& /*preview*/) override {
        return false;
    }
    void ShowAbout(const void* /*owner*/) override {}
    void ShowHelp() override {}
    void OpenMakerPage() override {}
};

// A settings file as a user might keep it: three versions, a week of days, a few side files.
void WriteSampleSettings(const std::string& workDirectory) {
    CConfigFile config{std::string(kSettingsFileName)};
    ResetToDefaults(config);
    config.SetValue("general", "path", workDirectory);
    config.SetValue("purge", "versions", "3");
    config.SetValue("purge", "days", "7");
    config.SetValue("delete", "bom", "yes");
    config.SetValue("delete", "log", "yes");
    config.SetValue("delete", "out", "yes");
    config.SetValue("custom", "count", "1");
    config.SetValue("custom", "mask0", "*.tmp");
    config.SetValue("safety", "preview", "1");
    config.Save();
}

// Saved versions of a few models, a day apart, with sizes as such models have.
void WriteSampleVersions(const QString& work) {
    struct Model {
        const char* name;
        int versions;
        qint64 size;
    };
    const QDateTime first(QDate(2026, 11, 2), QTime(9, 14));
    for (const Model& model :
         {Model{"gearbox.asm", 6, 48'311}, Model{"housing/housing.prt", 9, 612'004},
          Model{"housing/cover.prt", 4, 201'550}, Model{"shafts/shaft.prt", 7, 95'120},
          Model{"drawings/gearbox.drw", 5, 1'284'992}}) {
        for (int version = 1; version <= model.versions; ++version) {
            QFile file(work +
                       QStringLiteral("/%1.%2").arg(QString::fromLatin1(model.name)).arg(version));
            if (!file.open(QIODevice::WriteOnly)) continue;
            file.resize(model.size + version * 1'733);
            file.setFileTime(first.addDays(version * 2).addSecs(version * 2'341),
                             QFileDevice::FileModificationTime);
        }
    }
}

bool Save(const QPixmap& picture, const QDir& output, const char* name) {
    const QString path = output.filePath(QString::fromLatin1(name));
    const bool saved = picture.save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

bool Save(QWidget& window, const QDir& output, const char* name) {
    window.show();
    QApplication::processEvents();
    const bool saved = Save(window.grab(), output, name);
    window.hide();
    return saved;
}

// The about panel where it opens: over the main dialog, which shows around it.
bool SaveAboutOver(QWidget& mainDialog, const QDir& output, const char* name) {
    mainDialog.show();
    CAboutDialog about(&mainDialog);
    about.show();
    QApplication::processEvents();
    QPixmap picture = mainDialog.grab();
    QPainter painter(&picture);
    painter.drawPixmap(about.pos() - mainDialog.mapToGlobal(QPoint(0, 0)), about.grab());
    painter.end();
    about.hide();
    mainDialog.hide();
    return Save(picture, output, name);
}

int Run(const QDir& output, const QString& home) {
    qputenv("USERPROFILE", home.toUtf8());
    const QString work = home + QStringLiteral("/projects/gearbox");
    for (const char* part : {"/drawings", "/housing", "/shafts"}) {
        QDir().mkpath(work + QString::fromLatin1(part));
    }
    WriteSampleSettings(work.toStdString());

    SilentMessages messages;
    NoWindows windows;
    bool saved = true;

    CMainDialog mainDialog(messages, windows);
    saved &= Save(mainDialog, output, "main-window.png");
    saved &= SaveAboutOver(mainDialog, output, "about-panel.png");

    CConfigFile settings(mainDialog.Config());
    CSettingsDialog settingsDialog(nullptr, &messages);
    settingsDialog.SetConfig(&settings);
    saved &= Save(settingsDialog, output, "settings-dialog.png");

    // Purge as the sample settings have it (three versions, a week), into the subdirectories.
    WriteSampleVersions(work);
    Plan plan;
    CPurgeEngine engine;
    engine.options.preview = &plan;
    engine.PurgeDirectory(work.toStdString(), 3, 7, false, "1", true);
    const PlanPreview preview(plan, work.toStdString(), PlanPreview::Purpose::Remove);
    CPreviewDialog previewWindow(preview);
    saved &= Save(previewWindow, output, "preview-window.png");

    CFolderPickerDialog picker;
    picker.SetInitialPath(work.toStdString());
    saved &= Save(picker, output, "folder-picker.png");

    CProgressDialog progress(nullptr, RunKind::Purge, [] {});
    progress.Update({48, 1234, std::nullopt,
                     "housing/castings/spring revision/left-hand cover assemblies/old drawings"});
    saved &= Save(progress, output, "progress-window.png");

    // The sample preview's figures, as its run shows them part way.
    CProgressDialog computing(
        nullptr, RunKind::Purge, [] {}, RunEffect::List);
    computing.Update({5, static_cast<int>(plan.size()) / 2, std::nullopt,
                      plan.empty() ? std::string() : plan.back().directory});
    saved &= Save(computing, output, "progress-preview-computing.png");
    ProgressFigures halfway;
    halfway.filesTotal = static_cast<int>(preview.FileCount());
    halfway.bytesTotal = preview.TotalBytes();
    halfway.bytesFreed = 0;
    for (const PlannedAction& action : plan) {
        if (halfway.filesRemoved * 5 >= *halfway.filesTotal * 2) break;
        if (action.IsRename()) continue;
        ++halfway.filesRemoved;
        *halfway.bytesFreed += action.facts.size;
        halfway.directory = action.directory;
    }
    CProgressDialog applying(
        nullptr, RunKind::Purge, [] {}, RunEffect::Remove);
    applying.Update(halfway);
    saved &= Save(applying, output, "progress-previewed-run.png");

    CSplashDialog splash;
    saved &= Save(splash, output, "splash.png");
    return saved ? 0 : 1;
}

}  // namespace
}  // namespace kelvex

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "Usage: %s <output folder> <home folder>\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QDir output(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(output.path())) return 1;
    return kelvex::Run(output, QString::fromLocal8Bit(argv[2]));
}
