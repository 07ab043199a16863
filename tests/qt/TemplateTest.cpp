/*
 * Builds each dialog template into a plain QDialog with BuildDialog and checks the result: pixel
 * rectangles of chosen controls, client sizes, captions and a fixed size, that every template
 * control is reachable both by index and by id, control texts, widget kinds and states, edit
 * filters, and the factory hook that replaces a control. BuiltDialog wraps a build so that each
 * check gets a freshly built dialog for one template. Expected rectangles and sizes are in pixels
 * of the built dialog, compared with Qt's geometry and contents rectangles.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <set>
#include <string>

#include "dialogs/DialogTemplate.h"
#include "qt/DialogBuilder.h"
#include "qt/DialogUnits.h"

namespace kelvex {
namespace {

// Where a control must land, in pixels of the dialog's client area.
struct PlacementCase {
    // Template id, passed to GetDialogTemplate.
    int dialog;
    // Control id, looked up with ControlById.
    int control;
    QRect pixels;
};

// Ids are unique only within one template: 1062, 1024 and 1088 appear in several dialogs as
// different controls.
constexpr PlacementCase kPlacements[] = {
    {kMainDialogTemplate, 1009, {242, 132, 38, 37}},
    {kMainDialogTemplate, 1007, {288, 141, 278, 21}},
    {kMainDialogTemplate, 1005, {425, 190, 132, 20}},
    {kMainDialogTemplate, 1062, {249, 210, 308, 156}},
    {kMainDialogTemplate, 1002, {242, 380, 75, 24}},
    {kMainDialogTemplate, 1003, {491, 380, 75, 24}},
    {kMainDialogTemplate, 1046, {15, 260, 78, 39}},
    {kMainDialogTemplate, 1048, {15, 299, 90, 39}},
    {kMainDialogTemplate, 1065, {15, 338, 123, 39}},
    {kMainDialogTemplate, 1075, {15, 377, 78, 39}},
    {kSettingsDialogTemplate, 1083, {30, 39, 24, 28}},
    {kSettingsDialogTemplate, 1059, {54, 37, 17, 28}},
    {kSettingsDialogTemplate, 1060, {83, 52, 134, 15}},
    {kSettingsDialogTemplate, 1056, {207, 182, 54, 135}},
    {kSettingsDialogTemplate, 1062, {336, 182, 53, 21}},
    {kSettingsDialogTemplate, 1089, {30, 416, 156, 13}},
    {kSettingsDialogTemplate, kIdCancel, {18, 559, 93, 24}},
    {kSettingsDialogTemplate, 1024, {275, 559, 123, 24}},
    {kFolderPickerTemplate, 1016, {11, 8, 254, 16}},
    {kFolderPickerTemplate, 1001, {11, 26, 254, 237}},
    {kFolderPickerTemplate, kIdOk, {108, 271, 75, 23}},
    {kFolderPickerTemplate, kIdCancel, {189, 271, 75, 23}},
    {kAboutDialogTemplate, 1088, {0, 0, 326, 33}},
    {kAboutDialogTemplate, 1042, {44, 33, 174, 15}},
    {kAboutDialogTemplate, 1040, {0, 122, 326, 122}},
    {kAboutDialogTemplate, 1024, {236, 252, 90, 24}},
    {kHelpDialogTemplate, kIdOk, {381, 458, 75, 23}},
    {kHelpDialogTemplate, 1088, {11, 11, 446, 447}},
};

// Owns the QDialog by value and builds it in the constructor; operator* and operator-> expose it,
// and &*dialog is the pointer the lookups take.
class BuiltDialog {
public:
    explicit BuiltDialog(int templateId) { BuildDialog(m_dialog, GetDialogTemplate(templateId)); }
    QDialog& operator*() { return m_dialog; }
    QDialog* operator->() { return &m_dialog; }

private:
    QDialog m_dialog;
};

// Each case builds its own dialog, since the same control id can mean different controls in
// different templates.
TEST(TemplateTest, ControlsLandAtTheirPixelRectangles) {
    for (const PlacementCase& c : kPlacements) {
        BuiltDialog dialog(c.dialog);
        QWidget* control = ControlById(&*dialog, c.control);
        ASSERT_NE(control, nullptr) << c.dialog << "/" << c.control;
        EXPECT_EQ(control->geometry(), c.pixels) << c.dialog << "/" << c.control;
    }
}

TEST(TemplateTest, DialogsHaveTheirSizesAndCaptions) {
    struct Case {
        int id;
        QSize client;
        const char* caption;
        int border = 0;  // the thin border's pixels on each side
    };
    // Only the splash has a border: its window is its client size plus one pixel on each side,
    // 402×301 becoming 404×303.
    const Case cases[] = {
        {kAboutDialogTemplate, {326, 276}, ""},
        {kMainDialogTemplate, {602, 440}, ""},
        {kFolderPickerTemplate, {275, 306}, "Select directory"},
        {kSettingsDialogTemplate, {416, 600}, "kElvex 3.1 - Settings"},
        {kSplashDialogTemplate, {402, 301}, "", 1},
        {kHelpDialogTemplate, {467, 492}, "Daltren Morvik Purge Tool 2 - Help"},
        {kProgressDialogTemplate, {375, 109}, ""},
    };
    for (const Case& c : cases) {
        BuiltDialog dialog(c.id);
        EXPECT_EQ(dialog->contentsRect().size(), c.client) << c.id;
        EXPECT_EQ(dialog->size(), c.client + QSize(2 * c.border, 2 * c.border)) << c.id;
        // Equal minimum and maximum sizes are what keeps the window from being resized.
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()) << c.id << " must not resize";
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.caption)) << c.id;
    }
}

// Every control, including those without an id, must be found by its index; those with an id must
// be unique within the template and found by id as well, named "control" plus the id, e.g.
// control1088.
TEST(TemplateTest, EveryControlIsBuiltAndFoundByIdOrIndex) {
    for (const DialogTemplate& dialogTemplate : AllDialogTemplates()) {
        const int id = dialogTemplate.id;
        BuiltDialog dialog(id);
        std::set<int> seen;
        for (int index = 0; index < static_cast<int>(dialogTemplate.controls.size()); ++index) {
            const ControlTemplate& control = dialogTemplate.controls[index];
            QWidget* byIndex = ControlByTemplateIndex(&*dialog, index);
            ASSERT_NE(byIndex, nullptr) << id << " index " << index;
            EXPECT_EQ(ControlId(byIndex), control.id);
            if (control.id == kNoControlId) continue;
            // insert reports false in second when the id was already seen in this template.
            EXPECT_TRUE(seen.insert(control.id).second) << id << ": id used twice " << control.id;
            EXPECT_EQ(ControlById(&*dialog, control.id), byIndex);
            EXPECT_EQ(byIndex->objectName(), QStringLiteral("control%1").arg(control.id));
        }
        // An id the test expects no template to use must give nullptr.
        EXPECT_EQ(ControlById(&*dialog, 4242), nullptr);
    }
}

TEST(TemplateTest, TextsAreTheProgramsOwn) {
    BuiltDialog settings(kSettingsDialogTemplate);
    EXPECT_EQ(ControlAs<QCheckBox>(&*settings, 1060)->text(), "Rename last version to .");
    EXPECT_EQ(ControlAs<QCheckBox>(&*settings, 1067)->text(), "txt.");
    EXPECT_EQ(ControlAs<QLabel>(&*settings, 1086)->text(), "Skipping days-to-keep check");
    EXPECT_EQ(ControlAs<QGroupBox>(&*settings, 1090)->title(),
              "Add Kelvex to the file manager's folder menu");
    EXPECT_EQ(ControlAs<QCheckBox>(&*settings, 1089)->text(), "Add/remove menu entry");
    EXPECT_EQ(ControlAs<QAbstractButton>(&*settings, 1046)->text(), "Save settings");
    EXPECT_EQ(ControlAs<QCheckBox>(&*settings, 1091)->text(),
              "Show the files before removing them");
    EXPECT_EQ(ControlAs<QCheckBox>(&*settings, 1092)->text(),
              "Move files to the trash instead of deleting them");

    BuiltDialog main(kMainDialogTemplate);
    // The group box at index 3 is reached by template index.
    EXPECT_EQ(qobject_cast<QGroupBox*>(ControlByTemplateIndex(&*main, 3))->title(),
              "Current settings");
    EXPECT_EQ(ControlAs<QAbstractButton>(&*main, 1005)->text(), "Change settings");

    BuiltDialog about(kAboutDialogTemplate);
    EXPECT_EQ(ControlAs<QLabel>(&*about, 1088)->text(),
              "Daltren Morvik Purge Tool is an initiative of Daltren Morvik.\n"
              "For more information and updates visit:");

    BuiltDialog picker(kFolderPickerTemplate);
    EXPECT_EQ(ControlAs<QLabel>(&*picker, 1016)->text(), "Blar blar blar...");
}

// The frame's top line runs through the title, so controls placed just below a group's top
// edge lie inside its frame, as the templates were drawn.
TEST(TemplateTest, GroupBoxTitlesSitOnTheFrameLine) {
    BuiltDialog settings(kSettingsDialogTemplate);
    // The settings template's control at index 0, grabbed on its own, is the group box whose frame
    // is inspected.
    const QImage image = ControlByTemplateIndex(&*settings, 0)->grab().toImage();
    // Gray below 190 catches the light frame line; below 100 catches only the darker letter ink.
    const auto dark = [&](int x, int y, int below) { return qGray(image.pixel(x, y)) < below; };
    int line = -1;
    // Scans down 10 pixels in from the right edge, clear of the title, for the first row darker
    // than 190: the frame's top line.
    for (int y = 0; y < image.height() && line < 0; ++y) {
        if (dark(image.width() - 10, y, 190)) line = y;
    }
    // Requiring a row above 0 leaves room above the line for the upper part of the title.
    ASSERT_GT(line, 0) << "no frame line";
    // Letters of the title, left of its end and clear of the frame's left edge.
    const auto inkBetween = [&](int top, int bottom) {
        for (int y = top; y <= bottom; ++y) {
            // x from 4 to 99 keeps clear of the frame's left edge and covers the start of the
            // title.
            for (int x = 4; x < 100; ++x) {
                if (dark(x, y, 100)) return true;
            }
        }
        return false;
    };
    // Ink both above the line and within four rows below it shows the title straddling the frame
    // line.
    EXPECT_TRUE(inkBetween(0, line - 1));
    EXPECT_TRUE(inkBetween(line + 1, line + 4));
}

TEST(TemplateTest, KindsAndStylesBecomeWidgetsAndStates) {
    BuiltDialog settings(kSettingsDialogTemplate);
    EXPECT_NE(ControlAs<QSpinBox>(&*settings, 1059), nullptr);
    auto* masks = ControlAs<QListWidget>(&*settings, 1056);
    ASSERT_NE(masks, nullptr);
    EXPECT_TRUE(masks->isSortingEnabled());
    // 1089 starts disabled.
    EXPECT_FALSE(ControlById(&*settings, 1089)->isEnabled());
    // 1046 takes focus only by click, while 1024 also takes it by tab.
    EXPECT_EQ(ControlById(&*settings, 1046)->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(ControlById(&*settings, 1024)->focusPolicy(), Qt::StrongFocus);

    BuiltDialog picker(kFolderPickerTemplate);
    EXPECT_NE(ControlAs<QTreeWidget>(&*picker, 1001), nullptr);
    auto* ok = ControlAs<QPushButton>(&*picker, kIdOk);
    ASSERT_NE(ok, nullptr);
    // The picker's OK starts as the default button yet disabled.
    EXPECT_TRUE(ok->isDefault());
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_FALSE(ControlAs<QPushButton>(&*picker, kIdCancel)->autoDefault());

    BuiltDialog about(kAboutDialogTemplate);
    auto* disclaimer = ControlAs<QPlainTextEdit>(&*about, 1040);
    ASSERT_NE(disclaimer, nullptr);
    EXPECT_TRUE(disclaimer->isReadOnly());
}

TEST(TemplateTest, EditStylesFilterWhatIsTypedAndSet) {
    BuiltDialog settings(kSettingsDialogTemplate);
    auto* mask = ControlAs<QLineEdit>(&*settings, 1062);
    // setText and insert both pass through the field's lowercasing filter.
    mask->setText("*.PRT");
    EXPECT_EQ(mask->text(), "*.prt");
    mask->clear();
    mask->insert("Asm.*");
    EXPECT_EQ(mask->text(), "asm.*");

    auto* versions = ControlAs<QLineEdit>(&*settings, 1083);
    // Each piece is typed on its own; only digits survive, so "1", "x", "-", "2" leave "12".
    for (const char* typed : {"1", "x", "-", "2"}) versions->insert(typed);
    EXPECT_EQ(versions->text(), "12");

    // A Linux path is case-sensitive: the working-directory field keeps what it is given.
    BuiltDialog main(kMainDialogTemplate);
    auto* directory = ControlAs<QLineEdit>(&*main, 1007);
    directory->setText("/home/Ann/Models");
    EXPECT_EQ(directory->text(), "/home/Ann/Models");
}

TEST(TemplateTest, FactoryReplacesControlsById) {
    QDialog dialog;
    QCheckBox* madeByFactory = nullptr;
    BuildDialog(dialog, GetDialogTemplate(kHelpDialogTemplate),
                [&](const ControlTemplate& control, QWidget* parent) -> QWidget* {
                    if (control.id != kIdOk) return nullptr;
                    madeByFactory = new QCheckBox(parent);
                    return madeByFactory;
                });
    ASSERT_NE(madeByFactory, nullptr);
    EXPECT_EQ(ControlById(&dialog, kIdOk), madeByFactory);
    // The builder still applies the template's text and geometry to the factory's widget.
    EXPECT_EQ(madeByFactory->text(), "OK");
    EXPECT_EQ(madeByFactory->geometry(), QRect(381, 458, 75, 23));
    // Controls the factory declines are built as usual.
    EXPECT_NE(ControlAs<QLabel>(&dialog, 1088), nullptr);
}

}  // namespace
}  // namespace kelvex
