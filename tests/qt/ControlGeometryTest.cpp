#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "dialogs/IMainDialogWindows.h"
#include "qt/CAboutDialog.h"
#include "qt/CFolderPickerDialog.h"
#include "qt/CHelpDialog.h"
#include "qt/CMainDialog.h"
#include "qt/CProgressDialog.h"
#include "qt/CSettingsDialog.h"
#include "qt/CSplashDialog.h"
#include "qt/DialogBuilder.h"
#include "qt/DialogUnits.h"
#include "qt/controls/CLinkLabel.h"
#include "settings/CConfigFile.h"
#include "settings/SettingsStartup.h"
#include "support/RecordingMessageSink.h"
#include "support/ScopedVariable.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

class NoWindows final : public IMainDialogWindows {
public:
    std::optional<std::string> PickFolder(const void*, const std::string&) override {
        return std::nullopt;
    }
    bool EditSettings(const void* /*owner*/, CConfigFile&) override { return false; }
    bool ConfirmPlan(const void*, const PlanPreview&) override { return false; }
    void ShowAbout(const void*) override {}
    void ShowHelp() override {}
    void OpenMakerPage() override {}
};

// What the dialogs need around them: a profile folder of their own for the main dialog's
// settings file, a settings store for the settings dialog, and no real message boxes.
struct Surroundings {
    testing::TempTree profile;
    testing::ScopedVariable profileVariable{"USERPROFILE", profile.Root().c_str()};
    testing::RecordingMessageSink messages;
    NoWindows windows;
    CConfigFile settings = CConfigFile::AtPath(profile.Path("settings.conf"));
};

struct DialogCase {
    int templateId;
    std::function<std::unique_ptr<QDialog>(Surroundings&)> make;
};

const DialogCase kDialogs[] = {
    {kMainDialogTemplate,
     [](Surroundings& s) { return std::make_unique<CMainDialog>(s.messages, s.windows); }},
    {kSettingsDialogTemplate,
     [](Surroundings& s) {
         ResetToDefaults(s.settings);
         auto dialog = std::make_unique<CSettingsDialog>(nullptr, &s.messages);
         dialog->SetShellEntryAccess({[] { return false; }, {}, {}, [] { return false; }});
         dialog->SetConfig(&s.settings);
         return dialog;
     }},
    {kFolderPickerTemplate,
     [](Surroundings&) {
         return std::make_unique<CFolderPickerDialog>(nullptr,
                                                      [] { return std::vector<MountPoint>{}; });
     }},
    {kAboutDialogTemplate, [](Surroundings&) { return std::make_unique<CAboutDialog>(); }},
    {kSplashDialogTemplate,
     [](Surroundings&) { return std::make_unique<CSplashDialog>(std::chrono::minutes(1)); }},
    {kHelpDialogTemplate, [](Surroundings&) { return std::make_unique<CHelpDialog>(); }},
    {kProgressDialogTemplate,
     [](Surroundings&) {
         return std::make_unique<CProgressDialog>(nullptr, RunKind::Purge, [] {});
     }},
};

// Asks a button whether a press at `point` hits it: the test the toolkit makes before a
// press counts. hitButton is protected; a pointer to it, named through a subclass, is not.
bool TakesClickAt(const QAbstractButton& button, QPoint point) {
    struct Probe : QAbstractButton {
        using QAbstractButton::hitButton;
    };
    constexpr auto hitButton = &Probe::hitButton;
    return (button.*hitButton)(point);
}

// Every control of every dialog lies on exactly the rectangle of its template, and a button or
// check box takes a click anywhere in it, out to its last pixel, as the template promises.
// The one exception is the link label, which fits itself to its text from the template's
// top-left corner.
TEST(ControlGeometry, EveryControlOfEveryDialogHasItsTemplateRectangle) {
    for (const DialogCase& dialogCase : kDialogs) {
        Surroundings surroundings;
        const std::unique_ptr<QDialog> dialog = dialogCase.make(surroundings);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get())) << dialogCase.templateId;

        const DialogTemplate& layout = GetDialogTemplate(dialogCase.templateId);
        for (int index = 0; index < static_cast<int>(layout.controls.size()); ++index) {
            const ControlTemplate& control = layout.controls[index];
            const QString where = QStringLiteral("dialog %1, control %2 (\"%3\")")
                                      .arg(dialogCase.templateId)
                                      .arg(control.id)
                                      .arg(QString::fromUtf8(control.text));
            const QWidget* widget = ControlByTemplateIndex(dialog.get(), index);
            ASSERT_NE(widget, nullptr) << where.toStdString();
            const QRect expected = DluToPixels(control.rect);

            if (qobject_cast<const CLinkLabel*>(widget) != nullptr) {
                EXPECT_EQ(widget->pos(), expected.topLeft()) << where.toStdString();
                continue;
            }
            const QPoint client = dialog->contentsRect().topLeft();
            EXPECT_EQ(widget->geometry().translated(-client), expected) << where.toStdString();

            if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
                const QRect area = button->rect();
                for (const QPoint corner :
                     {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight()}) {
                    EXPECT_TRUE(TakesClickAt(*button, corner))
                        << where.toStdString() << " at " << corner.x() << "," << corner.y();
                }
            }
        }
    }
}

}  // namespace
}  // namespace kelvex
