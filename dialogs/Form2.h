// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The intro dialog: the loaded conversion's intro text, with a check box
// for the intro option. Shown without waiting; the main window is disabled
// while it is open.

#include "dialogs/DialogServices.h"
#include "dialogs/rules/IntroRules.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

namespace ombrix {

class Form2 : public QWidget {
    Q_OBJECT
public:
    explicit Form2(DialogServices services);

protected:
    void closeEvent(QCloseEvent* event) override;
    // Enter and Escape both press OK, the dialog's only button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    DialogServices s_;
    IntroRules rules_;

    QLabel* text1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* Command1 = nullptr;
};

} // namespace ombrix
