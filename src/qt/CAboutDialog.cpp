#include "qt/CAboutDialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include "dialogs/AboutDialogIds.h"
#include "dialogs/AboutTexts.h"
#include "qt/DialogBuilder.h"
#include "qt/DialogColors.h"
#include "qt/DialogUnits.h"
#include "qt/controls/CImageButton.h"
#include "qt/controls/CLinkLabel.h"

namespace kelvex {

const char* const CAboutDialog::kMakerPageUrl = kMakerPageAddress;

CAboutDialog::CAboutDialog(QWidget* owner)
    : QDialog(owner != nullptr ? owner : QApplication::activeWindow()), m_owner(parentWidget()) {
    const DialogTemplate& layout = GetDialogTemplate(kAboutDialogTemplate);
    BuildDialog(*this, layout);
    UsePanelColors(*this);

    m_link = CLinkLabel::Attach(this, AboutDialogIds::kLinkId);
    if (m_link != nullptr) {
        // The dialog's colours win over the link's own, as for every control of the panel.
        m_link->UseParentColors();
        m_link->SetUrl(QString::fromLatin1(kMakerPageUrl));
        m_link->SetUnderline(UnderlineMode::UnderlineAlways);
    }
    if (auto* disclaimer = ControlAs<QPlainTextEdit>(this, AboutDialogIds::kDisclaimerId)) {
        disclaimer->setPlainText(QString::fromLatin1(kWarrantyDisclaimer));
    }
    if (CImageButton* ok = CImageButton::Attach(this, AboutDialogIds::kOkId)) {
        ok->UseTextSetUp();
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }
}

void CAboutDialog::showEvent(QShowEvent* event) {
    // The panel keeps its place over the owner instead of being centred.
    const DluRect& place = GetDialogTemplate(kAboutDialogTemplate).rect;
    const QPoint offset(DluToPixelsX(place.x), DluToPixelsY(place.y));
    move(m_owner != nullptr ? m_owner->mapToGlobal(offset) : offset);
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
