#pragma once

#include <QGroupBox>

namespace kelvex {

// The dialogs' group box: an etched frame filling its rectangle whose top line runs through
// the middle of the title, the title on a gap in that line near the left end. The controls
// "inside" are its siblings, so it only paints.
class CGroupBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kelvex
