// The native dialogs made from the dialog tables: every control where the table puts it, of
// the kind it names, with the program's font giving the artwork's dialog units; the view the
// dialog logic works through; the registered browser command.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <string>
#include <vector>

#include "dialogs/DialogTemplate.h"
#include "platform/WideText.h"
#include "win/DialogTemplateBytes.h"
#include "win/Win32Dialog.h"
#include "win/Win32LinkLabel.h"

namespace kelvex {
namespace {

// Any template, created and left alone; it counts the changes its controls report.
class PlainDialog final : public Win32Dialog {
public:
    explicit PlainDialog(int templateId) : Win32Dialog(templateId) {}
    std::vector<int> changed;

private:
    bool OnCommand(int id, int code) override {
        if (code == EN_CHANGE || code == LBN_SELCHANGE) changed.push_back(id);
        return false;
    }
};

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return name;
}

// Position and size in pixels, each converted on its own as the dialog manager does.
RECT PixelsOf(HWND dialog, const DluRect& rect) {
    RECT place{rect.x, rect.y, rect.width, rect.height};
    ::MapDialogRect(dialog, &place);
    return {place.left, place.top, place.left + place.right, place.top + place.bottom};
}

class NativeTemplateTest : public ::testing::TestWithParam<int> {};

TEST_P(NativeTemplateTest, EveryControlOfTheTableWhereItSaysInTheArtworksUnits) {
    PlainDialog dialog(GetParam());
    ASSERT_NE(dialog.Create(nullptr), nullptr);
    const HWND window = dialog.Window();
    RECT unit{0, 0, 4, 8};
    ::MapDialogRect(window, &unit);
    EXPECT_EQ(unit.right, kArtworkBaseUnits.cx);
    EXPECT_EQ(unit.bottom, kArtworkBaseUnits.cy);
    RECT client{};
    ::GetClientRect(window, &client);
    const RECT size =
        PixelsOf(window, {0, 0, dialog.Template().rect.width, dialog.Template().rect.height});
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);

    for (const ControlTemplate& control : dialog.Template().controls) {
        if (control.id == kNoControlId) continue;
        const HWND item = dialog.Control(control.id);
        ASSERT_NE(item, nullptr) << control.id;
        EXPECT_EQ(ClassOf(item), NativeStyleOf(control).windowClass) << control.id;
        RECT place{};
        ::GetWindowRect(item, &place);
        ::MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&place), 2);
        const RECT expected = PixelsOf(window, control.rect);
        EXPECT_EQ(place.left, expected.left) << control.id;
        EXPECT_EQ(place.top, expected.top) << control.id;
        // A picture takes its bitmap's size; the up-down control sizes itself.
        if (control.kind != ControlKind::Picture && control.kind != ControlKind::Spin) {
            EXPECT_EQ(place.right, expected.right) << control.id;
            EXPECT_EQ(place.bottom, expected.bottom) << control.id;
        }
        if (control.kind == ControlKind::StaticText || control.kind == ControlKind::PushButton) {
            EXPECT_EQ(dialog.View().Text(control.id), control.text) << control.id;
        }
        const LONG_PTR style = ::GetWindowLongPtrW(item, GWL_STYLE);
        EXPECT_EQ((style & WS_DISABLED) != 0, (control.style & StyleDisabled) != 0) << control.id;
        // The logic owns the order of a list and the wrapping of a number.
        if (control.kind == ControlKind::ListBox) {
            EXPECT_EQ(style & LBS_SORT, 0) << control.id;
        }
        if (control.kind == ControlKind::Spin) {
            EXPECT_EQ(style & (UDS_WRAP | UDS_SETBUDDYINT), 0) << control.id;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Templates, NativeTemplateTest,
                         ::testing::Values(kAboutDialogTemplate, kMainDialogTemplate,
                                           kFolderPickerTemplate, kSettingsDialogTemplate,
                                           kSplashDialogTemplate, kHelpDialogTemplate));

TEST(Win32DialogViewTest, WritesOfTheLogicAreNoUserActionsAndKeepEveryCharacter) {
    PlainDialog main(kMainDialogTemplate);
    ASSERT_NE(main.Create(nullptr), nullptr);
    const std::string text = "C:\\M\xC3\xBCller \xE6\xBC\xA2 \xF0\x9F\x93\x81";  // Müller 漢 📁
    main.View().SetText(1007, text);
    EXPECT_EQ(main.View().Text(1007), text);
    EXPECT_TRUE(main.changed.empty());

    PlainDialog dialog(kSettingsDialogTemplate);
    ASSERT_NE(dialog.Create(nullptr), nullptr);
    IDialogView& view = dialog.View();
    view.SetText(1062, "prt");
    view.SetItems(1056, {"zeta", "Alpha", "beta"}, 1);
    EXPECT_EQ(view.SelectedItem(1056), 1u);
    EXPECT_TRUE(dialog.changed.empty());

    // The list keeps the logic's order: no sorting by the control.
    wchar_t first[16] = {};
    ::SendMessageW(dialog.Control(1056), LB_GETTEXT, 0, reinterpret_cast<LPARAM>(first));
    EXPECT_EQ(std::wstring(first), L"zeta");
    view.SetItems(1056, {"a"}, 5);
    EXPECT_EQ(view.SelectedItem(1056), std::nullopt);

    // A change the user makes does arrive.
    ::SetWindowTextW(dialog.Control(1062), L"typed");
    EXPECT_EQ(dialog.changed, std::vector<int>{1062});

    view.SetChecked(1064, true);
    EXPECT_TRUE(view.Checked(1064));
    view.SetEnabled(1064, false);
    EXPECT_FALSE(::IsWindowEnabled(dialog.Control(1064)));
    view.SetVisible(1086, false);
    EXPECT_FALSE(::IsWindowVisible(dialog.Control(1086)));
}

struct CommandCase {
    const char* name;
    std::wstring command;
    std::wstring line;
};

class CommandForAddressTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandForAddressTest, CutAtThePlaceholderThenABlankAndTheAddress) {
    EXPECT_EQ(CommandForAddress(GetParam().command, L"http://a.example/?q=1"), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandForAddressTest,
    ::testing::Values(CommandCase{"QuotedPlaceholder", L"\"C:\\b\\browser.exe\" -new \"%1\" -tail",
                                  L"\"C:\\b\\browser.exe\" -new  http://a.example/?q=1"},
                      CommandCase{"BarePlaceholder", L"browser.exe %1",
                                  L"browser.exe  http://a.example/?q=1"},
                      CommandCase{"NoPlaceholder", L"browser.exe -private",
                                  L"browser.exe -private http://a.example/?q=1"},
                      CommandCase{"QuotedWinsOverAnEarlierBareOne", L"b.exe %10 \"%1\"",
                                  L"b.exe %10  http://a.example/?q=1"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace kelvex
