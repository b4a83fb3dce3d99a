// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// A picture that acts as a button: it reports press, release and pointer
// movement, and the main window draws its frames around it. It takes the
// keyboard focus by Tab and is pressed with Space or Enter, so it works
// without a pointer.

#include <QLabel>

namespace ombrix {

class ImageButton : public QLabel {
    Q_OBJECT
public:
    ImageButton(const QString& name, const QString& iconFile, QWidget* parent);

    // A press from the keyboard or a screen reader: the button's command at once.
    void Press();

signals:
    void ButtonDown();
    void ButtonUp(bool inside);
    void Hover();
    void Pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ombrix
