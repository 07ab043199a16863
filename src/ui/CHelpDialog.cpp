/*
 * Builds the usage panel from its template, gives the OK button its text look and wires it to
 * accept, then shows the program's usage text in the label.
 */
#include "ui/CHelpDialog.h"

#include <QLabel>

#include "app/ProgramTexts.h"
#include "ui/DialogBuilder.h"
#include "ui/DialogColors.h"
#include "ui/controls/CImageButton.h"

namespace kelvex {

namespace {

constexpr int kUsageTextId = 1088;

}  // namespace

CHelpDialog::CHelpDialog(QWidget* parent) : QDialog(parent) {
    BuildDialog(*this, GetDialogTemplate(kHelpDialogTemplate));
    UsePanelColors(*this);
    if (CImageButton* ok = CImageButton::Attach(this, kIdOk)) {
        ok->UseTextSetUp();
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }
    if (auto* usage = ControlAs<QLabel>(this, kUsageTextId)) {
        // UsageText() is read as UTF-8, so non-ASCII characters must be UTF-8 encoded.
        usage->setText(QString::fromStdString(UsageText()));
    }
}

}  // namespace kelvex
