#pragma once

#include <QDialog>
#include <functional>

#include "dialogs/ProgressWindowLogic.h"
#include "dialogs/WindowRunWatcher.h"
#include "qt/QtDialogView.h"

namespace kelvex {

// The window of a long Purge or Delete, or of the making of its preview: its figures, the
// folder it is in, how far it is when it knows its total, and a Cancel button. ProgressWindowLogic
// decides what it shows; closing it or pressing Escape cancels as the button does, and only the end
// of the run closes it.
class CProgressDialog : public QDialog, public IProgressWindow {
    Q_OBJECT

public:
    // `onCancel` is called once, when the user asks the run to stop.
    CProgressDialog(QWidget* owner, RunKind kind, std::function<void()> onCancel,
                    RunEffect effect = RunEffect::Remove);

    void Update(const ProgressFigures& figures) override { m_logic.Update(figures); }

protected:
    void reject() override { m_logic.Cancel(); }

private:
    QtDialogView m_view{*this};
    ProgressWindowLogic m_logic;
};

}  // namespace kelvex
