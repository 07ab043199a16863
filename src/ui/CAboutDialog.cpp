/*
 * Builds the about panel from its dialog template and fills its controls: the maker's page link,
 * the disclaimer text and the OK button. Each control is looked up by its template id, and any
 * control the lookup does not find is skipped. When shown, the panel is placed at the template's
 * offset relative to its owner, and the Enter key accepts it just like OK.
 */
#include "ui/CAboutDialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include "ui/DialogBuilder.h"
#include "ui/DialogColors.h"
#include "ui/DialogUnits.h"
#include "ui/controls/CImageButton.h"
#include "ui/controls/CLinkLabel.h"

namespace kelvex {

namespace {

// Control ids of the about template, used to find the controls built by BuildDialog.
constexpr int kLinkId = 1042;
constexpr int kDisclaimerId = 1040;
constexpr int kOkId = 1024;

constexpr char kDisclaimer[] =
    "THIS SOFTWARE IS PROVIDED BY THE COPYRIGHT HOLDERS AND CONTRIBUTORS \"AS IS\" AND ANY "
    "EXPRESS OR IMPLIED WARRANTIES, INCLUDING, BUT NOT LIMITED TO, THE IMPLIED WARRANTIES OF "
    "MERCHANTABILITY AND FITNESS FOR A PARTICULAR PURPOSE ARE DISCLAIMED. IN NO EVENT SHALL THE "
    "COPYRIGHT HOLDER OR CONTRIBUTORS BE LIABLE FOR ANY DIRECT, INDIRECT, INCIDENTAL, SPECIAL, "
    "EXEMPLARY, OR CONSEQUENTIAL DAMAGES (INCLUDING, BUT NOT LIMITED TO, PROCUREMENT OF "
    "SUBSTITUTE GOODS OR SERVICES; LOSS OF USE, DATA, OR PROFITS; OR BUSINESS INTERRUPTION) "
    "HOWEVER CAUSED AND ON ANY THEORY OF LIABILITY, WHETHER IN CONTRACT, STRICT LIABILITY, OR "
    "TORT (INCLUDING NEGLIGENCE OR OTHERWISE) ARISING IN ANY WAY OUT OF THE USE OF THIS "
    "SOFTWARE, EVEN IF ADVISED OF THE POSSIBILITY OF SUCH DAMAGE.";

}  // namespace

const char* const CAboutDialog::kMakerPageUrl =
    "http://www.daltrenmorvik.example/index.php?sit=wm&pro=3&con=7&mod=home";

CAboutDialog::CAboutDialog(QWidget* owner)
    : QDialog(owner != nullptr ? owner : QApplication::activeWindow()), m_owner(parentWidget()) {
    const DialogTemplate& layout = GetDialogTemplate(kAboutDialogTemplate);
    BuildDialog(*this, layout);
    UsePanelColors(*this);

    // Attach yields null when the template has no such control, so the link set-up is skipped.
    m_link = CLinkLabel::Attach(this, kLinkId);
    if (m_link != nullptr) {
        // The dialog's colours win over the link's own, as for every control of the panel.
        m_link->UseParentColors();
        // The address is Latin-1 text, and CMainDialogWindows::OpenMakerPage reuses the same
        // constant.
        m_link->SetUrl(QString::fromLatin1(kMakerPageUrl));
        m_link->SetUnderline(UnderlineMode::UnderlineAlways);
    }
    if (auto* disclaimer = ControlAs<QPlainTextEdit>(this, kDisclaimerId)) {
        disclaimer->setPlainText(QString::fromLatin1(kDisclaimer));
    }
    if (CImageButton* ok = CImageButton::Attach(this, kOkId)) {
        ok->UseTextSetUp();
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }
}

void CAboutDialog::showEvent(QShowEvent* event) {
    // The panel keeps its place over the owner instead of being centred.
    const DluRect& place = GetDialogTemplate(kAboutDialogTemplate).rect;
    // The template's x and y are in dialog units. For example, a template x of 20 becomes
    // DluToPixelsX(20) pixels to the right of the owner's top-left corner.
    const QPoint offset(DluToPixelsX(place.x), DluToPixelsY(place.y));
    // Without an owner, the offset is used as a screen position.
    move(m_owner != nullptr ? m_owner->mapToGlobal(offset) : offset);
    // The move comes before the base handler, so the panel first appears at its place.
    QDialog::showEvent(event);
}

void CAboutDialog::keyPressEvent(QKeyEvent* event) {
    // The OK button is not the default button, yet Enter closes the panel like OK.
    if (IsEnterKey(*event)) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace kelvex
