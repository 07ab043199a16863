#pragma once

#include <QCheckBox>

namespace kelvex {

// The dialogs' check box: a click anywhere in its rectangle toggles it, as the template's
// rectangle promises, not only a click on its mark or its text.
class CCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& position) const override;
};

}  // namespace kelvex
