#include "win/Win32MainDialog.h"

#include <utility>

#include "dialogs/AboutTexts.h"
#include "dialogs/Pictures.h"
#include "dialogs/PlanPreview.h"
#include "platform/WideText.h"
#include "settings/SettingsLocation.h"
#include "win/ArtworkScale.h"
#include "win/Resources.h"
#include "win/Win32LinkLabel.h"
#include "win/Win32PreviewWindow.h"
#include "win/Win32SmallDialogs.h"

namespace kelvex {
namespace {

using Logic = MainDialogLogic;

HICON LoadProgramIcon(int metricX, int metricY) {
    return static_cast<HICON>(
        ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_PROGRAM), IMAGE_ICON,
                     ::GetSystemMetrics(metricX), ::GetSystemMetrics(metricY), 0));
}

// The height of `font`'s character cell in pixels.
int FontCellHeight(HFONT font) {
    const HDC screen = ::GetDC(nullptr);
    const HGDIOBJ previous = ::SelectObject(screen, font);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(screen, &metrics);
    ::SelectObject(screen, previous);
    ::ReleaseDC(nullptr, screen);
    return metrics.tmHeight;
}

}  // namespace

Win32MainDialog::Win32MainDialog(IMessageSink& messages, Win32MainDialogChildren children)
    : Win32Dialog(kMainDialogTemplate),
      m_messages(messages),
      m_children(std::move(children)),
      m_logic(View(), messages, std::string(kSettingsFileName)) {
    m_logic.WatchRunsWith(m_runWatcher);
}

Win32MainDialog::~Win32MainDialog() {
    if (m_bigIcon != nullptr) ::DestroyIcon(m_bigIcon);
    if (m_smallIcon != nullptr) ::DestroyIcon(m_smallIcon);
    if (m_fieldFont != nullptr) ::DeleteObject(m_fieldFont);
}

void Win32MainDialog::OnInitDialog() {
    ::SetWindowTextW(Window(), WidenForDisplay(Logic::Caption()).c_str());
    m_bigIcon = LoadProgramIcon(SM_CXICON, SM_CYICON);
    m_smallIcon = LoadProgramIcon(SM_CXSMICON, SM_CYSMICON);
    ::SendMessageW(Window(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_bigIcon));
    ::SendMessageW(Window(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_smallIcon));
    UseColors(Colors::PanelTexts);
    for (const PictureButton& picture : kMainPictureButtons) {
        UsePictureButton(picture.id, picture.hotBitmap, picture.normalBitmap, kBackgroundBitmap);
    }
    for (const int id : kMainTextButtons) UseTextButton(id);
    UseFieldFont();
    m_logic.SetPlanConfirmation([this](const PlanPreview& preview) {
        Win32PreviewWindow window(preview);
        return window.RunModal(Window());
    });
    m_runWatcher.SetOwner(Window());
    m_logic.Open();
    m_logic.Showing();
}

void Win32MainDialog::UseFieldFont() {
    // The field in the template's face at the font mapper's own height.
    LOGFONTW face{};
    const std::wstring faceName = DialogFontFace(Template());
    faceName.copy(face.lfFaceName, LF_FACESIZE - 1);
    const HFONT natural = ::CreateFontIndirectW(&face);
    // That height is the same number of pixels at every resolution: scaled from 96 DPI.
    face.lfHeight = ScaleToDpi(FontCellHeight(natural), Dpi());
    ::DeleteObject(natural);
    const HFONT previous = m_fieldFont;
    m_fieldFont = ::CreateFontIndirectW(&face);
    ::SendMessageW(Control(Logic::kWorkDirId), WM_SETFONT, reinterpret_cast<WPARAM>(m_fieldFont),
                   TRUE);
    if (previous != nullptr) ::DeleteObject(previous);
}

void Win32MainDialog::OnDpiChanged() { UseFieldFont(); }

bool Win32MainDialog::OnCommand(int id, int code) {
    if (id == Logic::kWorkDirId) {
        // Only the focus moving on to another control of this window commits: another
        // window becoming active, or a message box, is no answer to anything yet.
        if (code == EN_KILLFOCUS && ::IsChild(Window(), ::GetFocus())) {
            m_logic.CommitWorkingDirectory();
        }
        return true;
    }
    switch (id) {
        case IDOK:  // Enter while no button has the focus
            m_logic.CommitWorkingDirectory();
            return true;
        case IDCANCEL:  // Escape and the close box
            // During a run: the run stops between two files first, and reports how far it got.
            m_endAfterRun = m_logic.Running();
            if (m_endAfterRun) {
                m_runWatcher.RequestStop();
                return true;
            }
            m_logic.Ending();
            End(false);
            return true;
        default:
            if (code != BN_CLICKED) return false;
            OnClicked(id);
            return true;
    }
}

void Win32MainDialog::OnClicked(int id) {
    switch (id) {
        case Logic::kBrowseId:
            if (m_children.pickFolder) {
                // The picker offers only existing folders; its choice is taken as it is.
                if (const auto chosen =
                        m_children.pickFolder(Window(), m_logic.WorkingDirectory())) {
                    m_logic.TakeChosenFolder(*chosen);
                }
            }
            break;
        case Logic::kChangeSettingsId:
            m_logic.EditSettings([this](CConfigFile& copy) {
                return m_children.editSettings && m_children.editSettings(Window(), copy);
            });
            break;
        case Logic::kPurgeId:
            m_logic.Purge();
            break;
        case Logic::kDeleteId:
            m_logic.Delete();
            break;
        case Logic::kAboutId: {
            Win32AboutDialog about(m_messages);
            about.RunModal(Window());
            break;
        }
        case Logic::kHelpId: {
            Win32HelpDialog help;
            help.RunModal(nullptr);
            break;
        }
        case Logic::kWebsiteId:
            OpenLink(kMakerPageAddress);  // a failure is not reported
            break;
        case Logic::kExitId:
            // Exit ends the window as it is, without committing the field.
            m_logic.Ending();
            End(true);
            break;
        default:
            break;
    }
    if (std::exchange(m_endAfterRun, false)) OnCommand(IDCANCEL, BN_CLICKED);
}

}  // namespace kelvex
