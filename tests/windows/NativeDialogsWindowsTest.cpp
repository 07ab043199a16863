// The native dialogs made from the dialog tables: every control where the table puts it, of
// the kind it names, with the program's font giving the artwork's dialog units, and every text
// inside its control; the view the dialog logic works through; the registered browser command.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <string>
#include <vector>

#include "app/ProgramTexts.h"
#include "dialogs/DialogTemplate.h"
#include "dialogs/StandInFont.h"
#include "platform/windows/WideText.h"
#include "win/DialogTemplateBytes.h"
#include "win/TabbedLines.h"
#include "win/Win32Dialog.h"
#include "win/Win32LinkLabel.h"
#include "win/Win32SmallDialogs.h"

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

// Every template's id.
std::vector<int> AllTemplateIds() {
    std::vector<int> ids;
    for (const DialogTemplate& dialog : AllDialogTemplates()) ids.push_back(dialog.id);
    return ids;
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

INSTANTIATE_TEST_SUITE_P(Templates, NativeTemplateTest, ::testing::ValuesIn(AllTemplateIds()));

// A control's text measured in the control's own font, as the control draws it.
class TextMeasure {
public:
    explicit TextMeasure(HWND control)
        : m_control(control),
          m_context(::GetDC(control)),
          m_previous(::SelectObject(
              m_context, reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)))) {
        ::GetTextMetricsW(m_context, &m_metrics);
    }
    ~TextMeasure() {
        ::SelectObject(m_context, m_previous);
        ::ReleaseDC(m_control, m_context);
    }
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    HDC Context() const { return m_context; }
    const TEXTMETRICW& Metrics() const { return m_metrics; }
    // The rectangle the text takes when it may wrap at `width` pixels (DrawTextW's own
    // measure), or on one line.
    RECT Wrapped(const std::wstring& text, int width, UINT format) const {
        RECT room{0, 0, width, 0};
        ::DrawTextW(m_context, text.c_str(), -1, &room, format | DT_CALCRECT | DT_NOPREFIX);
        return room;
    }
    int LineWidth(const std::wstring& text) const { return Wrapped(text, 0, DT_SINGLELINE).right; }

private:
    HWND m_control;
    HDC m_context;
    HGDIOBJ m_previous;
    TEXTMETRICW m_metrics{};
};

class NativeTextFitTest : public ::testing::TestWithParam<int> {};

TEST_P(NativeTextFitTest, EveryTextOfTheTableFitsItsControlWithoutAnotherLine) {
    PlainDialog dialog(GetParam());
    ASSERT_NE(dialog.Create(nullptr), nullptr);
    for (const ControlTemplate& control : dialog.Template().controls) {
        const std::wstring text = WidenForDisplay(control.text);
        if (text.empty() || control.kind == ControlKind::Edit) continue;
        const HWND item = ::GetDlgItem(dialog.Window(), control.id);
        if (item == nullptr) continue;  // a label that no code addresses shares id -1
        RECT client{};
        ::GetClientRect(item, &client);
        const TextMeasure measure(item);
        const int line = measure.Metrics().tmHeight;
        const std::string name = std::to_string(control.id) + " \"" + control.text + "\"";
        switch (control.kind) {
            case ControlKind::StaticText: {
                // Wrapped at the control's width, every line within its height.
                const RECT taken =
                    measure.Wrapped(text, client.right, DT_WORDBREAK | DT_EXPANDTABS);
                EXPECT_LE(taken.right, client.right) << name;
                EXPECT_LE(taken.bottom, client.bottom) << name;
                break;
            }
            case ControlKind::PushButton:
                // One line inside the one-pixel edge of a lit button.
                EXPECT_LE(measure.LineWidth(text), client.right - 2) << name;
                EXPECT_LE(line, client.bottom) << name;
                break;
            case ControlKind::CheckBox: {
                // One line beside the box; the text is cut where the control ends.
                const int box =
                    ::GetSystemMetrics(SM_CXMENUCHECK) + measure.Metrics().tmAveCharWidth / 2;
                EXPECT_LE(measure.LineWidth(text), client.right - box) << name;
                EXPECT_LE(line, client.bottom) << name;
                break;
            }
            case ControlKind::GroupBox:
                // The title on the frame, between its corners.
                EXPECT_LE(measure.LineWidth(text) + 2 * measure.Metrics().tmAveCharWidth,
                          client.right)
                    << name;
                break;
            default:
                break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Templates, NativeTextFitTest, ::testing::ValuesIn(AllTemplateIds()));

// The longest box: a refused command line's reason above the usage text and /L and /T.
TEST(NativeTextFitTest, TheUsageTextKeepsToItsColumnsInsideTheHelpDialog) {
    for (const char* reason :
         {"", "unknown command 'Purge'; the commands are purge, delete and trail"}) {
        Win32HelpDialog help(reason);
        ASSERT_NE(help.Create(nullptr), nullptr);
        const HWND usage = help.Control(1088);
        RECT client{};
        ::GetClientRect(usage, &client);
        const std::wstring text = WidenForDisplay(help.Text());
        const TextMeasure measure(usage);
        SIZE taken{};
        if ((::GetWindowLongPtrW(usage, GWL_STYLE) & SS_TYPEMASK) == SS_OWNERDRAW) {
            taken = TabbedLinesExtent(measure.Context(), text, kUsageTabStopPixels);
        } else {
            // The static control's own tab stops; no line may wrap.
            const RECT wrapped = measure.Wrapped(text, client.right, DT_WORDBREAK | DT_EXPANDTABS);
            const RECT unwrapped = measure.Wrapped(text, 0, DT_EXPANDTABS);
            EXPECT_EQ(wrapped.bottom, unwrapped.bottom);
            taken = {unwrapped.right, unwrapped.bottom};
        }
        EXPECT_LE(taken.cx, client.right) << reason;
        EXPECT_LE(taken.cy, client.bottom) << reason;
    }
}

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
