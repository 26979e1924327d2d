// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A modal window that keeps its position and size in its section of the settings file: shown
// with the stored geometry, and saved once on whichever way it closes (a button, the close box,
// Esc), provided it was shown.

#include <QDialog>
#include <string_view>

#include "config/ui/window_geometry.h"

namespace mibrox {

class RememberedDialog : public QDialog {
public:
    RememberedDialog(std::string_view section, QWidget* parent) : QDialog(parent), section_(section) {}

    // Every way of closing ends here.
    void done(int result) override {
        if (!closed_) {
            closed_ = true;
            saveOnClose();
            if (opened_) SaveWindowGeometry(this, section_);
        }
        QDialog::done(result);
    }

protected:
    // Applies the stored geometry and shows the window.
    void showRemembered() {
        RestoreWindowGeometry(this, section_);
        show();
        opened_ = true;
    }

    // What a window keeps besides its geometry, written once as it closes.
    virtual void saveOnClose() {}

private:
    std::string_view section_;
    bool opened_ = false;
    bool closed_ = false;
};

}  // namespace mibrox
