// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#include "guikit/AccessibleInterfaces.h"

#include "guikit/ImageButton.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>

namespace ombrix {

namespace {

// An ImageButton is reported with the Button role.
class ImageButtonInterface : public QAccessibleWidget {
public:
    explicit ImageButtonInterface(ImageButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            // The picture has no caption: its tool tip says what it does.
            const QString name = widget()->accessibleName();
            // An accessible name set on the widget wins; otherwise the tool tip serves as the
            // name.
            return name.isEmpty() ? widget()->toolTip() : name;
        }
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override {
        // Pressing is listed first, ahead of the actions the base widget offers.
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        // A disabled button is not pressed; the request goes to the base class instead.
        if (action == pressAction() && widget()->isEnabled()) {
            static_cast<ImageButton*>(widget())->Press();
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

// Qt may ask again with each base class name of the same object; only the object's own class name
// is answered, and a null answer leaves the object to Qt's other interfaces.
QAccessibleInterface* Interface(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || className != QString::fromLatin1(object->metaObject()->className())) {
        return nullptr; // asked again for a base class: answered at the first
    }
    if (auto* button = qobject_cast<ImageButton*>(widget)) {
        return new ImageButtonInterface(button);
    }
    // A window of dialog type that is not a QDialog is given the Dialog role.
    if (widget->isWindow() && widget->windowType() == Qt::Dialog &&
        qobject_cast<QDialog*>(widget) == nullptr) {
        return new QAccessibleWidget(widget, QAccessible::Dialog);
    }
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces() {
    QAccessible::installFactory(&Interface);
}

} // namespace ombrix
